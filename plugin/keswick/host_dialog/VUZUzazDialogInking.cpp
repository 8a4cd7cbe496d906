// The control points' effect and inking switches from the point list, and what acts on every
// on-image point at once: select all, show or hide all, auto-hide.
#include "classic/controls/DynamicControlInterface.h"
#include "classic/controls/ParamType.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/host_dialog/VUZUzazDialog.h"
#include "plugin/keswick/host_dialog/VUZUzazDialogLayout.h"

using vuzuzaz::HandleName;

void VUZUzazDialog::HandleToggleInking(int index, bool effect) {
    if (index >= 0 && size_t(index) < GetPointList()->GetCount()) {
        // A missing flag counts as the list shows it: inking on, effect off.
        const wxString field =
            HandleName(selectedFilter, index, effect ? "EffectActive" : "Inking");
        long value = effect ? 0 : 1;
        parameters->GetIntParam(field, &value);
        parameters->SetIntParam(field, value == 0 ? 1 : 0, false);
    }
    ParamChange(true);
}

void VUZUzazDialog::HandleAllInking(bool on) {
    const long count = long(GetPointList()->GetCount());
    for (long i = 0; i < count; ++i) {
        parameters->SetIntParam(HandleName(selectedFilter, i, "Inking"), on ? 1 : 0, false);
    }
    ParamChange(true);
}

void VUZUzazDialog::HandleEnableCPListboxInkings(bool enable) {
    if (DynamicControlInterface* list =
            parameters->GetParamControl(selectedFilter + ".CPListBox")) {
        const bool disable = !enable;
        list->SetDynamicValue("disableInkings", ParamTypeBool, &disable);
    }
}

void VUZUzazDialog::HandleSelectAllCtrlPoints() {
    for (PreviewChildObject* object : *GetPointList()) {
        object->Select(true);
    }
    ParamChange(true);
}

void VUZUzazDialog::ShowAllControlPoints(bool show) {
    for (PreviewChildObject* object : *GetPointList()) {
        object->Show(show);
    }
}

void VUZUzazDialog::SetCPAutoHide(bool hide) {
    for (PreviewChildObject* object : *GetPointList()) {
        object->SetAutoHide(hide);
    }
}
