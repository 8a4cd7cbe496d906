/*
 * Switches effect, inking and slider set of the selected filter's control points. The handle in
 * the parameter store holds these states, so each change reads a point's handle, alters one field
 * and writes the whole handle back. Effect and inking changes end in one new filtering after the
 * last point is written, while a change of slider set only redraws.
 */
#include "classic/panels/ScrollPanel.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/dialog/ControlPointRecord.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

void VUZUzazDialog::ToggleAllControlPoints(wxCommandEvent&) {
    const std::vector<PreviewChildGenericControlPoint*> points =
        getAllControlPoints(m_selectedFilter);
    // Settled over all points before any is written, so a mixed set ends up uniform: active flags
    // 1, 0, 1 all become 0, and the next call sets all to 1.
    bool anyActive = false;
    for (PreviewChildGenericControlPoint* point : points) {
        anyActive =
            anyActive ||
            m_params->GetVelmHandleParam(HandleName(m_selectedFilter, point->GetNr())).active == 1;
    }
    for (PreviewChildGenericControlPoint* point : points) {
        const wxString name = HandleName(m_selectedFilter, point->GetNr());
        lumoVelmHandle handle = m_params->GetVelmHandleParam(name);
        handle.active = anyActive ? 0 : 1;
        m_params->SetVelmHandleParam(name, &handle, false);
    }
    ParamChange();
}

// Does not filter the views itself; the caller does so once after the whole group is switched.
void VUZUzazDialog::ToggleInkingOfCP(PreviewChildGenericControlPoint* point, bool effect) {
    const wxString name = HandleName(m_selectedFilter, point->GetNr());
    lumoVelmHandle handle = m_params->GetVelmHandleParam(name);
    int32_t& flag = effect ? handle.active : handle.handle.inking;
    flag = flag == 0 ? 1 : 0;
    m_params->SetVelmHandleParam(name, &handle, false);
}

void VUZUzazDialog::HandleToggleInking(int number, bool effect) {
    PreviewChildGenericControlPoint* point =
        ControlPointFromNr(ObjectListOf(m_selectedFilter), number);
    if (!point) {
        return;
    }
    ToggleInkingOfCP(point, effect);
    // Each flag is inverted on its own, not copied from the head: head 1 and member 0 become 0 and
    // 1.
    for (PreviewChildGenericControlPoint* member :
         getControlPointsChildren(m_selectedFilter, point)) {
        ToggleInkingOfCP(member, effect);
    }
    ParamChange();
}

void VUZUzazDialog::HandleAllInking(bool on) {
    for (PreviewChildGenericControlPoint* point : getAllControlPoints(m_selectedFilter)) {
        const wxString name = HandleName(m_selectedFilter, point->GetNr());
        lumoVelmHandle handle = m_params->GetVelmHandleParam(name);
        handle.handle.inking = on ? 1 : 0;
        m_params->SetVelmHandleParam(name, &handle, false);
    }
    ParamChange();
}

void VUZUzazDialog::HandleToggleAdvancedState(int mode) {
    for (PreviewChildGenericControlPoint* point : getAllControlPoints(m_selectedFilter)) {
        const wxString name = HandleName(m_selectedFilter, point->GetNr());
        lumoVelmHandle handle = m_params->GetVelmHandleParam(name);
        // With another mode the point's own state stands, and only the stored kind is brought in
        // line with it.
        if (mode == 0 || mode == 1) {
            point->SetAdvancedState(mode == 1);
        }
        // Kind 4 shows the full slider set, kind 3 the short one.
        handle.kind = point->GetAdvancedState() ? 4 : 3;
        m_params->SetVelmHandleParam(name, &handle, false);
    }
    m_cpArea->UpdateDetailsdisplay(wxString());
    if (m_preview) {
        m_preview->Refresh(true, nullptr);
    }
    m_controlPanel->UpdateVirtualSize();
}

void VUZUzazDialog::ToggleExpandCollapse(wxCommandEvent&) {
    CPDetailsdisplay* details = m_cpArea->GetDetailsDisplay();
    // This is the state to change to: if all sliders show now, it is false, so the details
    // collapse and each point gets mode 0, kind 3.
    const bool expanded = !details->ShowsAllSliders();
    details->setCollapsedExpanded(expanded ? 1 : 0);
    HandleToggleAdvancedState(expanded ? 1 : 0);
}

}  // namespace pellow
