#pragma once

// Puts back the common forms of the shared classes that selecting the
// applications' builds changes, so that each test starts from them.

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/CPListbox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/MessageDialog.h"
#include "classic/preview/PreviewSeparator.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewTile.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"

namespace keswick_builds_test {

inline void UseCommonForms() {
    PreviewTile::SetBitmapMakers(nullptr, nullptr);
    BitmapHelper::SetImageBitmapMaker(nullptr);
    PreviewSeparator::SetFallingCandidatesBeyondEdges(false);
    Preview::SetRedrawAllWhileSplit(false);
    Preview::SetPlainBitmapHelper(false);
    BasePluginConstantsStore::SetProjectName("rinmoor");
    ComboBoxPopup::SetAnnouncesSteps(false);
    CPListbox::SetSizesAsPercentages(false);
    MessageDialogEditing::SetStandardTextEntry(false);
    TextCtrl::SetKeepsNoMaxSize(false);
}

}  // namespace keswick_builds_test
