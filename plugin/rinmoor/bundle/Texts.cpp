/*
 * Holds two localisation documents as XML strings, one with the product's warning texts and one
 * for the shared controls. Key elements nest by name, and the innermost one carries a language
 * element with the text; en:us is the one region given.
 */
#include "plugin/rinmoor/bundle/Texts.h"

// Adjacent literals join without a separator, so a sentence broken over several source lines keeps
// its space at the end of each piece.
const char kBuiltInProductTexts[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<localization>\n"
    " <key name=\"WarningsErrors\">\n"
    "  <key name=\"ErrorCreateLayer\">\n"
    "   <language regioncode=\"en:us\">Rinmoor 2 was not able to apply the noise reduction to "
    "a separate layer. The noise reduction effect will be applied to the active layer. If you "
    "would like to apply Rinmoor 2 to a separate layer or selectively, please check to make "
    "sure your application supports the Lumo Stenway and that you are not working in a "
    "limited functionality mode, such as the Quick Fix mode of Adobe Photoshop "
    "Elements.</language>\n"
    "  </key>\n"
    "  <key name=\"TitleWarning\">\n"
    "   <language regioncode=\"en:us\">Warning</language>\n"
    "  </key>\n"
    " </key>\n"
    "</localization>\n";

const char kBuiltInControlTexts[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<localization>\n"
    " <key name=\"DialogButtons\">\n"
    "  <key name=\"NotAgain\">\n"
    "   <key name=\"Label\">\n"
    "    <language regioncode=\"en:us\">Don't show this message again</language>\n"
    "   </key>\n"
    "  </key>\n"
    " </key>\n"
    "</localization>\n";
