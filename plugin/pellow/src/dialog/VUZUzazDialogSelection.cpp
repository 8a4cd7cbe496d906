/*
 * Tracks which control points are selected and derives the rest of the window's state from that.
 * Selection flags live in the overlay objects themselves, so the queries walk a filter's list each
 * time and keep no copy. After a change of selection, DecideSelectionDependentStates has to run:
 * it sets the group buttons and the global or selective state, reparents split groups, and then
 * settles which point is super-selected. HandleSelectAllCtrlPoints calls it itself, whereas
 * DeselectAllControlPoints leaves that to its caller.
 */
#include <set>

#include <wx/confbase.h>

#include "classic/panels/BaseButton.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/dialog/ControlPointRecord.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/preview/PreviewControlPanel.h"

namespace pellow {

namespace {

void ClearSuperSelection(PreviewChildGenericControlPoint* point) {
    point->superSelected = false;
    point->superSelectedElement = PreviewChildGenericControlPoint::kElementPoint;
}

void GiveSuperSelection(PreviewChildGenericControlPoint* point) {
    point->superSelected = true;
    point->superSelectedElement = PreviewChildGenericControlPoint::kElementPoint;
}

}  // namespace

// A list can hold overlays of other classes, which the cast filters out. The result keeps list
// order, is empty for a filter without a list, and does not own the points.
std::vector<PreviewChildGenericControlPoint*> VUZUzazDialog::getAllControlPoints(
    const wxString& filterId) {
    std::vector<PreviewChildGenericControlPoint*> points;
    if (PreviewChildObjectList* list = ObjectListOf(filterId)) {
        for (PreviewChildObject* object : *list) {
            if (auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object)) {
                points.push_back(point);
            }
        }
    }
    return points;
}

std::vector<PreviewChildGenericControlPoint*> VUZUzazDialog::getSelectedControlPoints(
    const wxString& filterId) {
    std::vector<PreviewChildGenericControlPoint*> selected;
    for (PreviewChildGenericControlPoint* point : getAllControlPoints(filterId)) {
        if (point->IsSelected()) {
            selected.push_back(point);
        }
    }
    return selected;
}

// DecideSelectionDependentStates leaves at most one such point, so the first match is enough; null
// means there is none.
PreviewChildGenericControlPoint* VUZUzazDialog::getSuperSelectedControlPoint() {
    for (PreviewChildGenericControlPoint* point : getAllControlPoints(m_selectedFilter)) {
        if (point->superSelected) {
            return point;
        }
    }
    return nullptr;
}

// Ends the active overlay tool and returns to the default tool and mouse mode before selecting.
// The selection covers all overlays in the filter's list, not just control points.
void VUZUzazDialog::HandleSelectAllCtrlPoints() {
    if (!m_activeToolParam.empty()) {
        m_params->SetBoolParam(m_activeToolParam, false, true);
        m_activeToolParam.clear();
    }
    m_previewControlPanel->SelectTool();
    if (m_navigator) {
        m_navigator->SetMouseModeStd();
    }
    if (PreviewChildObjectList* list = ObjectListOf(m_selectedFilter)) {
        for (PreviewChildObject* object : *list) {
            object->Select(true);
        }
    }
    if (m_preview) {
        m_preview->Refresh(true, nullptr);
    }
    DecideSelectionDependentStates();
}

// Covers the lists of all filters, not just the selected one, and skips empty slots.
void VUZUzazDialog::DeselectAllControlPoints() {
    for (unsigned long i = 0; i < m_childObjectListCount; ++i) {
        if (m_childObjectLists[i]) {
            for (PreviewChildObject* object : *m_childObjectLists[i]) {
                object->Deselect();
            }
        }
    }
}

void VUZUzazDialog::SetCPAutoHide(bool autoHide) {
    if (PreviewChildObjectList* list = ObjectListOf(m_selectedFilter)) {
        for (PreviewChildObject* object : *list) {
            object->SetAutoHide(autoHide);
        }
    }
}

// Handles selected members whose leader is not selected or cannot be found. The loop runs over a
// copied vector, but membership and leader are read anew for each point, so the effect of an
// earlier ReparentOneGroup call is taken into account.
void VUZUzazDialog::ReparentAllCPGroups() {
    PreviewChildObjectList* list = ObjectListOf(m_selectedFilter);
    for (PreviewChildGenericControlPoint* point : getSelectedControlPoints(m_selectedFilter)) {
        if (!point->IsGroupMember()) {
            continue;
        }
        PreviewChildGenericControlPoint* head = ControlPointFromNr(list, point->GetGroupLeader());
        if (!head || !head->IsSelected()) {
            ReparentOneGroup(point);
        }
    }
}

void VUZUzazDialog::DecideSelectionDependentStates() {
    PreviewChildObjectList* list = ObjectListOf(m_selectedFilter);
    const std::vector<PreviewChildGenericControlPoint*> selected =
        getSelectedControlPoints(m_selectedFilter);
    // A set, so that several selected members of one group count as one group.
    std::set<PreviewChildGenericControlPoint*> heads;
    int ungrouped = 0;
    for (PreviewChildGenericControlPoint* point : selected) {
        if (point->IsGroupHead()) {
            heads.insert(point);
        } else if (point->IsGroupMember()) {
            if (PreviewChildGenericControlPoint* head =
                    ControlPointFromNr(list, point->GetGroupLeader())) {
                heads.insert(head);
            }
        } else {
            ++ungrouped;
        }
    }
    // Grouping needs at least two selected points, one of them ungrouped, and no more than one
    // group among them. Member 3 of leader 2 plus a lone point 5 qualifies; two points of the same
    // group do not, because nothing new would join.
    m_groupingAllowed = selected.size() > 1 && heads.size() < 2 && ungrouped > 0;
    m_cpArea->GetGroupButton()->Enable(m_groupingAllowed);
    m_cpArea->GetUngroupButton()->Enable(!heads.empty());

    // Get(false) does not create a configuration object on demand. Without one, or with the value
    // 0, the state follows the selection; any other value leaves it alone.
    const wxConfigBase* config = wxConfigBase::Get(false);
    if (!config || config->ReadLong("GlobalSelectiveAuto", 0L) == 0) {
        m_params->SetIntParam(
            FullName(FullName(m_selectedFilter, NAME_DETAILS_SECTION), "DetailsGlobalSelective"),
            selected.empty() ? 0L : 1L, false);
        // The display takes the opposite sense of the parameter: true here means global, that is,
        // nothing selected.
        m_cpArea->GetDetailsDisplay()->setGlobalSelectiveState(selected.empty());
        UpdateControlPointArea();
    }
    // Placed before the super-selection step, so that the leaders looked up below are those after
    // reparenting.
    ReparentAllCPGroups();

    const std::vector<PreviewChildGenericControlPoint*> all = getAllControlPoints(m_selectedFilter);
    std::vector<PreviewChildGenericControlPoint*> super;
    for (PreviewChildGenericControlPoint* point : all) {
        if (point->superSelected) {
            super.push_back(point);
        }
    }
    // With a selection, the super-selected point must be single, selected and not a group member;
    // if it already is, nothing changes. Without a selection there is none.
    if (selected.empty()) {
        for (PreviewChildGenericControlPoint* point : super) {
            ClearSuperSelection(point);
        }
    } else if (super.size() != 1 || !super[0]->IsSelected() || super[0]->IsGroupMember()) {
        // A lone super-selected member passes the role to its leader if that is selected: member 3
        // gives way to leader 2.
        PreviewChildGenericControlPoint* head =
            super.size() == 1 && super[0]->IsGroupMember()
                ? ControlPointFromNr(list, super[0]->GetGroupLeader())
                : nullptr;
        if (head && head->IsSelected()) {
            ClearSuperSelection(super[0]);
            GiveSuperSelection(head);
        } else {
            // Several points may carry the flag here, so all are cleared before the first selected
            // non-member in list order receives it. If only members are selected, none does.
            for (PreviewChildGenericControlPoint* point : all) {
                ClearSuperSelection(point);
            }
            for (PreviewChildGenericControlPoint* point : all) {
                if (point->IsSelected() && !point->IsGroupMember()) {
                    GiveSuperSelection(point);
                    break;
                }
            }
        }
    }
    for (PreviewChildGenericControlPoint* point : all) {
        if (point->IsGroupMember()) {
            PreviewChildGenericControlPoint* head =
                ControlPointFromNr(list, point->GetGroupLeader());
            // A leader that cannot be found counts as not selected.
            point->showAsGroupMember = head && head->IsSelected();
        }
    }
}

}  // namespace pellow
