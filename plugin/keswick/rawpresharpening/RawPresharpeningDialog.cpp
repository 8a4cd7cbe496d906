/*
 * Adapts the shared main window to raw pre-sharpening. The variant keeps no state: choices go to
 * the dialog or its parameter store. Install connects the display list and the settings button to
 * the two static handlers.
 */
#include "plugin/keswick/rawpresharpening/RawPresharpeningDialog.h"

#include <wx/tooltip.h>

#include "classic/panels/PictureInfo.h"
#include "classic/panels/PreviewChannelList.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningSettingsDialog.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelRawPresharpening.h"

int RawPresharpeningDialog::ChannelModeType() const {
    return PreviewChannelList::ChannelsSharpenedEffect;
}

wxWindow* RawPresharpeningDialog::CreateFilterPanel(VUZUzazDialog& dialog, wxWindow* parent) const {
    return dialog.CreateRawPresharpeningPanel(parent);
}

// Case is ignored but the code must match whole: "FR" gives 300, "fr_CA" 270.
int RawPresharpeningDialog::PanelMinWidth(const wxString& language) const {
    const wxString code = language.Lower();
    return code == "fr" || code == "it" ? 300 : 270;
}

void RawPresharpeningDialog::ControlPanelCreated(VUZUzazDialog& dialog) const {
    dialog.GetRawPanel()->Init(true);
}

void RawPresharpeningDialog::AddPoint(VUZUzazDialog& dialog, const wxString& tool,
                                      const wxPoint& pos) const {
    // Prefixes are compared, so a tool name may carry a suffix. "CP100" does not begin with "CP0",
    // so the two tests cannot both match; other tools add no point.
    if (tool.StartsWith("KSW_3_0.controlpoint.BtnAddSelectionCP100")) {
        dialog.AddSelectionCP(dialog.GetSelectedFilter(), pos, 100);
    } else if (tool.StartsWith("KSW_3_0.controlpoint.BtnAddSelectionCP0")) {
        dialog.AddSelectionCP(dialog.GetSelectedFilter(), pos, 0);
    }
}

wxString RawPresharpeningDialog::PictureInfo(const VUZUzazDialog& dialog) const {
    wxString iso, model;
    wxSize size;
    // An unknown ISO speed leaves the string empty, and the line then omits it, as in "(24.0MP,
    // Camera X)".
    dialog.GetPictureInformation(nullptr, &iso, &model, &size);
    return PrepareFileInfo(iso, model, size);
}

void RawPresharpeningDialog::Install(VUZUzazDialog& dialog) const {
    // The handlers run after Install has returned, so they hold a copy of this pointer; being
    // bound to the window itself, they go away with it.
    VUZUzazDialog* window = &dialog;
    dialog.Bind(
        wxEVT_COMBOBOX, [window](wxCommandEvent& event) { SelectDisplay(*window, event.GetInt()); },
        vuzuzaz::IdPreviewControlPanel);
    dialog.Bind(
        wxEVT_BUTTON, [window](wxCommandEvent&) { ShowSettings(*window); }, vuzuzaz::IdSettings);
}

void RawPresharpeningDialog::SelectDisplay(VUZUzazDialog& dialog, int index) {
    if (DynamicParametersHostZUZ* parameters = Parameters(dialog)) {
        parameters->SetIntParam("KSW_3_0.RawPresharpening.Inking", index, false);
    }
    ParamChange(dialog);
}

void RawPresharpeningDialog::ShowSettings(VUZUzazDialog& dialog) {
    wxToolTip::Enable(false);
    // ShowModal only hides the dialog when it closes, so it is destroyed explicitly below. Its
    // result is not needed, since the dialog stores the settings itself on OK.
    auto* settings = new rawpresharpening::SettingsDialog(&dialog);
    SetModalOpen(dialog, true);
    settings->ShowModal();
    wxToolTip::Enable(true);
    settings->Destroy();
    SetModalOpen(dialog, false);
}
