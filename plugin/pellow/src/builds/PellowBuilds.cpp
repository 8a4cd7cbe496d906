/*
 * Switches the shared classic controls to the variants Pellow 2 uses and fills in the product's
 * names and values in the constants store. One function does it all through static setters; it
 * creates no control and reports no result. The choices therefore live in the control classes and
 * hold for the whole process, not for one window or dialog, so anything else that uses these
 * controls in the same process gets them too.
 */
#include "plugin/pellow/src/builds/PellowBuilds.h"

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

void UsePellowBuilds() {
    CheckBox::SetLabelInOwnFont(true);
    BitmapHelper::SetRoundedAlphaMasks(true);
    DialogButton::SetLeftCapMasked(true);
    DialogButtonPanel::SetEditorRow(true);
    MessageDialogEditing::SetCharHookKeys(true);
    InstrumentationScreen::SetEscapeByCharHook(true);
    ComboBox::SetStandAloneForm(true);
    ComboBoxPopup::SetAnnouncesEveryHighlight(true);
    CPListbox::SetGroupedRows(true);
    FoldPanelButton::SetKeepsUnusedMouse(true);
    ChoicebookPanel::SetCaptionInPanelFont(true);
    RadioButtonGroup::SetClicksWhileDisabled(true);
    RadioButtonGroup::SetTallLabelsAndPassedFocus(true);
    Slider::SetCharacterKeys(true);
    ScrollBar::SetQueuesEveryScroll(true);
    ScrollPanel::SetContentAtMinimumWidth(true);
    PromoScreen::SetKeysByCharHook(true);
    Twirler::SetTogglesWithoutContentLayout(true);
    BasePluginConstantsStore::SetProjectName("pellow");
    // These five strings are told apart by position alone, so their order must match what
    // SetProductValues expects.
    BasePluginConstantsStore::SetProductValues(
        {"PLW", "orvane-plw", "/Corvia/Pellow 2/", "Pellow2.cfg", "/help/plw2"});
    TextualButton::SetDefaultName("TxtBtn");
    TextCtrl::SetKeepsNoMaxSize(true);
    TextCtrl::SetFocusOnPress(true);
}
