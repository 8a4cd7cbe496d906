/*
 * Supplies the default behaviour of the window and holds the one variant in use for the whole
 * program. The window calls DialogVariant() at the points where the applications differ, and the
 * methods here mostly call straight back into the dialog they are given. UseDialogVariant has to
 * run before the window is built, or the construction steps will have used the default.
 */
#include "plugin/keswick/host_dialog/VUZUzazDialogVariant.h"

#include "classic/panels/PreviewChannelList.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

namespace {

// Returns a reference to the pointer itself so that UseDialogVariant can replace it. The local
// statics are created on first use, which avoids depending on initialisation order between source
// files.
const VUZUzazDialogVariant*& Current() {
    static const VUZUzazDialogVariant output;
    static const VUZUzazDialogVariant* variant = &output;
    return variant;
}

}  // namespace

int VUZUzazDialogVariant::ChannelModeType() const {
    return PreviewChannelList::ChannelsSoftproofEffect;
}

wxWindow* VUZUzazDialogVariant::CreateFilterPanel(VUZUzazDialog& dialog, wxWindow* parent) const {
    return dialog.CreateOutputSharpeningPanel(parent);
}

int VUZUzazDialogVariant::PanelMinWidth(const wxString& language) const {
    return vuzuzaz::OutputPanelMinWidth(language);
}

void VUZUzazDialogVariant::ControlPanelCreated(VUZUzazDialog& dialog) const {
    dialog.InitOSPresetManager(true);
}

void VUZUzazDialogVariant::AddPoint(VUZUzazDialog& dialog, const wxString&,
                                    const wxPoint& pos) const {
    dialog.AddSharpeningCP(pos);
}

wxString VUZUzazDialogVariant::PictureInfo(const VUZUzazDialog& dialog) const {
    wxSize size;
    dialog.GetPictureInformation(nullptr, nullptr, nullptr, &size);
    return dialog.GetPrintingSizeInfo(size);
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

// Only the address is kept, so the variant must outlive every later DialogVariant() call.
void UseDialogVariant(const VUZUzazDialogVariant& variant) {
    Current() = &variant;
}
