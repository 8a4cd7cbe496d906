/*
 * Sets process-wide options of the shared classic classes through their static setters, creating
 * no preview, control or dialog itself. The same image bitmap maker goes to the preview tiles and
 * to the bitmap helper, so both build bitmaps from images in one way.
 */
#include "plugin/keswick/builds/SharpeningBuilds.h"

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/CPListbox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/MessageDialog.h"
#include "classic/preview/PreviewSeparator.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"
#include "plugin/keswick/builds/ColorManagedBitmap.h"

void UseSharpeningBuilds() {
    // The declared pointer types pick the CreateColorManagedBitmap overload each variable holds.
    const PreviewTile::BlankBitmapMaker blank = CreateColorManagedBitmap;
    const PreviewTile::ImageBitmapMaker fromImage = CreateColorManagedBitmap;
    PreviewTile::SetBitmapMakers(blank, fromImage);
    BitmapHelper::SetImageBitmapMaker(fromImage);
    PreviewSeparator::SetFallingCandidatesBeyondEdges(true);
    Preview::SetRedrawAllWhileSplit(true);
    Preview::SetPlainBitmapHelper(true);
    BasePluginConstantsStore::SetProjectName("keswick");
    ComboBoxPopup::SetAnnouncesSteps(true);
    CPListbox::SetSizesAsPercentages(true);
    MessageDialogEditing::SetStandardTextEntry(true);
    TextCtrl::SetKeepsNoMaxSize(true);
}
