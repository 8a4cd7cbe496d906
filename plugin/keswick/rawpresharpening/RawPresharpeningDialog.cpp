#include "plugin/keswick/rawpresharpening/RawPresharpeningDialog.h"

#include <wx/tooltip.h>

#include "classic/panels/PreviewChannelList.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningSettingsDialog.h"

int RawPresharpeningDialog::ChannelModeType() const {
    return PreviewChannelList::ChannelsSharpenedEffect;
}

int RawPresharpeningDialog::PanelMinWidth(const wxString& language) const {
    const wxString code = language.Lower();
    return code == "fr" || code == "it" ? 300 : 270;
}

void RawPresharpeningDialog::Install(VUZUzazDialog& dialog) const {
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
    auto* settings = new rawpresharpening::SettingsDialog(&dialog);
    SetModalOpen(dialog, true);
    settings->ShowModal();
    wxToolTip::Enable(true);
    settings->Destroy();
    SetModalOpen(dialog, false);
}
