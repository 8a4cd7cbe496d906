/*
 * Holds the window texts as pairs of key and English text and packs them into one named set. The
 * application's names in PellowLocalisation.cpp point to that set, and PellowApp passes them to
 * the shell. A text is asked for by the set's name and its key joined with a dot, as ProcessImages
 * does with "@VUZUzaz.Processing.SingleImage.Progress".
 */
#include <iterator>

#include "plugin/pellow/src/app/PellowLocalisation.h"

// The texts are English; no language has texts of its own yet, so each carries these.

namespace {

// The keys are looked up as strings, so renaming one here without its users still compiles but
// leaves them asking for a key that is gone. The marks %f, %n, %t and %c are placeholders and must
// survive a change of wording: with 2 for %c and 5 for %t, "Processing Image %c of %t" reads
// "Processing Image 2 of 5". The array has no stated length, so a row can be added freely.
const BuiltInText kWindowTexts[] = {
    {"WarningsErrors.LoadFailed.General", "The file %f could not be opened."},
    {"WarningsErrors.LoadFailed.Memory",
     "The file %f could not be opened because the file is too big or there was not enough "
     "memory to process the file."},
    {"WarningsErrors.LoadFailed.Access",
     "The file %f could not be opened because it does not exist or access to it was denied."},
    {"WarningsErrors.LoadFailed.FileFormat",
     "The file %f could not be opened because its file format is not supported."},
    {"WarningsErrors.LoadFailed.ColorMode",
     "The file %f could not be opened because the color mode is not supported. Please check the "
     "color mode of the image, and ensure it is an RGB (8 or 16-bit), Grayscale or CMYK file."},
    {"WarningsErrors.LoadFailed.Transparency",
     "The file %f could not be opened because it contains transparency information."},
    {"WarningsErrors.LoadFailed.GeneralMulti", "The following files could not be opened:%n%f"},
    {"WarningsErrors.FileWriteProtected",
     "The file %f cannot be written. Please make sure that the file is not write protected and "
     "that you have sufficient access rights for that file."},
    {"WarningsErrors.FileWriteFailed",
     "An error occured while writing the file %f. Pellow 2 will try to restore the original "
     "file."},
    {"ImageLoading.Message", "Loading image..."},
    {"WarningsErrors.NoFilterModule",
     "Pellow 2 cannot start: its filter module could not be loaded. Please reinstall Pellow 2."},
    {"DialogButtons.OK.Label", "OK"},
    {"DialogButtons.OK.Tooltip", "Click to apply the filter to the image"},
    {"DialogButtons.SingleOK.Label", "SAVE"},
    {"DialogButtons.MultiOK.Label", "SAVE %t"},
    {"DialogButtons.MultiOK.Tooltip", "Click to apply the filter to %t images"},
    {"DialogButtons.Cancel.Label", "CANCEL"},
    {"DialogButtons.Cancel.Tooltip", "Close without applying the filter"},
    {"DialogButtons.Brush.Label", "BRUSH"},
    {"DialogButtons.Brush.Tooltip", "Click to apply the filter selectively to the image"},
    {"DialogButtons.Help.Label", "HELP"},
    {"DialogButtons.Help.Tooltip", "Get help for Pellow 2"},
    {"DialogButtons.Settings.Label", "SETTINGS"},
    {"DialogButtons.Settings.Tooltip", "Access the Settings window"},
    {"DialogButtons.Previous.Label", "PREVIOUS"},
    {"DialogButtons.Previous.Tooltip", "Click here to edit the previous image"},
    {"DialogButtons.Next.Label", "NEXT"},
    {"DialogButtons.Next.Tooltip", "Click here to edit the next image"},
    {"CtrlPanel.View.Loupe.Title", "LOUPE"},
    {"CtrlPanel.View.Navigator.Title", "NAVIGATOR"},
    {"Menu.About", "About Pellow 2"},
    {"Menu.Help", "Pellow 2 Help"},
    {"DialogButtons.ImageNrInfo", "%c of %t Images"},
    {"Processing.Retry.Label", "Retry"},
    {"Processing.Skip.Label", "Skip"},
    {"Processing.SingleImage.Progress", "Processing image"},
    {"Processing.MultipleImages.InitialText", "Processing %t images"},
    {"Processing.MultipleImages.Progress", "Processing Image %c of %t"},
};

}  // namespace

namespace pellow {

// The row count is taken from the array at compile time, which works only while kWindowTexts is a
// true array and not a pointer. The set refers to the rows without copying them; both last for the
// whole run. The header's extern declaration gives this constant external linkage, which a const
// at namespace scope would otherwise lack.
const BuiltInTextSet kWindowTextSet = {"@VUZUzaz", kWindowTexts, std::size(kWindowTexts), false};

}  // namespace pellow
