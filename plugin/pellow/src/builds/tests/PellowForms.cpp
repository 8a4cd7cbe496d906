/*
 * Passes each shared control the constant that selects its common form and gives the constants
 * store the common project name and product values. The switches are static, so they belong to the
 * whole test program and not to one control; a value left behind by one test would reach the next.
 */
#include "plugin/pellow/src/builds/tests/PellowForms.h"

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/CPListbox.h"
#include "classic/controls/ComboBox.h"
#include "classic/controls/ComboBoxPopup.h"
#include "classic/controls/ScrollBar.h"
#include "classic/controls/Slider.h"
#include "classic/controls/TextCtrl.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/DialogButton.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanelButton.h"
#include "classic/panels/InstrumentationScreen.h"
#include "classic/panels/MessageDialogOf.h"
#include "classic/panels/PromoScreen.h"
#include "classic/panels/RadioButtonBar.h"
#include "classic/panels/ScrollPanel.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "common/libs/stdlib-classic/plugin_common/base/BasePluginConstantsStore.h"

namespace pellow_builds_test {

// Since it passes nothing but constants, it can run in the middle of a test, to build a common
// control beside a Pellow one, and again in TearDown. A switch that UsePellowBuilds turns on needs
// its counterpart here.
void UseCommonForms() {
    CheckBox::SetLabelInOwnFont(false);
    BitmapHelper::SetRoundedAlphaMasks(false);
    DialogButton::SetLeftCapMasked(false);
    DialogButtonPanel::SetEditorRow(false);
    MessageDialogEditing::SetCharHookKeys(false);
    InstrumentationScreen::SetEscapeByCharHook(false);
    ComboBox::SetStandAloneForm(false);
    ComboBoxPopup::SetAnnouncesEveryHighlight(false);
    CPListbox::SetGroupedRows(false);
    FoldPanelButton::SetKeepsUnusedMouse(false);
    ChoicebookPanel::SetCaptionInPanelFont(false);
    RadioButtonGroup::SetClicksWhileDisabled(false);
    RadioButtonGroup::SetTallLabelsAndPassedFocus(false);
    Slider::SetCharacterKeys(false);
    ScrollBar::SetQueuesEveryScroll(false);
    ScrollPanel::SetContentAtMinimumWidth(false);
    PromoScreen::SetKeysByCharHook(false);
    Twirler::SetTogglesWithoutContentLayout(false);
    BasePluginConstantsStore::SetProjectName("rinmoor");
    // The strings go by position: abbreviation, report id, user files path, settings file name and
    // help path.
    BasePluginConstantsStore::SetProductValues(
        {"RMR", "orvane-rmr", "/Corvia/Rinmoor 2/", "Rinmoor2.cfg", "/help/rmr2"});
    TextualButton::SetDefaultName("button");
    TextCtrl::SetKeepsNoMaxSize(false);
    TextCtrl::SetFocusOnPress(false);
}

}  // namespace pellow_builds_test
