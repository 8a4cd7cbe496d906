#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"

#include "classic/panels/PreviewChannelList.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

namespace {

const VUZUzazDialogVariant*& Current() {
    static const VUZUzazDialogVariant output;
    static const VUZUzazDialogVariant* variant = &output;
    return variant;
}

}  // namespace

int VUZUzazDialogVariant::ChannelModeType() const {
    return PreviewChannelList::ChannelsSoftproofEffect;
}

int VUZUzazDialogVariant::PanelMinWidth(const wxString& language) const {
    return vuzuzaz::OutputPanelMinWidth(language);
}

void VUZUzazDialogVariant::ControlPanelCreated(VUZUzazDialog& dialog) const {
    dialog.InitOSPresetManager(true);
}

DynamicParametersHostZUZ* VUZUzazDialogVariant::Parameters(VUZUzazDialog& dialog) {
    return dialog.parameters;
}

void VUZUzazDialogVariant::ParamChange(VUZUzazDialog& dialog) {
    dialog.ParamChange(true);
}

void VUZUzazDialogVariant::SetModalOpen(VUZUzazDialog& dialog, bool open) {
    dialog.modalOpen = open;
}

const VUZUzazDialogVariant& DialogVariant() {
    return *Current();
}

void UseDialogVariant(const VUZUzazDialogVariant& variant) {
    Current() = &variant;
}
