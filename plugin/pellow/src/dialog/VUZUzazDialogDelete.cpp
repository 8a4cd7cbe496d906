/*
 * Removes control points and keeps their records in step: the count and numbered parameters in the
 * store, the overlays in a filter's object list, and the group head numbers held by both. A
 * deletion first hands the group to a new head, then drops the point from list and store, and last
 * closes the gap in the numbers. Panel size and selection states are refreshed after that, once
 * the numbers agree again.
 */
#include <vector>

#include <wx/log.h>

#include "classic/panels/ScrollPanel.h"
#include "classic/params/PrefixedParams.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"
#include "plugin/pellow/src/dialog/ControlPointRecord.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

PreviewChildObjectList* VUZUzazDialog::ObjectListOf(const wxString& filterId) const {
    // A negative index turns into a huge size_t here, so the one comparison below rejects it as
    // well and yields null.
    const size_t k = size_t(m_dllHandler->GetStaticIndx(filterId));
    return k < m_childObjectListCount ? m_childObjectLists[k] : nullptr;
}

std::vector<PreviewChildGenericControlPoint*> VUZUzazDialog::getControlPointsChildren(
    const wxString& filterId, PreviewChildGenericControlPoint* head) {
    std::vector<PreviewChildGenericControlPoint*> members;
    PreviewChildObjectList* list = ObjectListOf(filterId);
    if (!list || !head || !head->IsGroupHead()) {
        return members;
    }
    for (PreviewChildObject* object : *list) {
        auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
        // Membership is only a number match, so the result is right only while overlay numbers and
        // leader numbers are in step.
        if (point && point != head && point->GetGroupLeader() == head->GetNr()) {
            members.push_back(point);
        }
    }
    return members;
}

void VUZUzazDialog::ReparentOneGroup(PreviewChildGenericControlPoint* point) {
    if (!point || !point->IsGroupMember()) {
        return;
    }
    PreviewChildGenericControlPoint* oldHead =
        ControlPointFromNr(ObjectListOf(m_selectedFilter), point->GetGroupLeader());
    // The new head is itself among these members, so the loop below gives it its own number as
    // parent. With no old head found the group is empty and no parent changes.
    std::vector<PreviewChildGenericControlPoint*> group =
        getControlPointsChildren(m_selectedFilter, oldHead);
    if (oldHead) {
        group.push_back(oldHead);
    }
    for (PreviewChildGenericControlPoint* member : group) {
        m_params->SetIntParam(
            FullName(HandleName(m_selectedFilter, member->GetNr()), NAME_CONTROLPOINT_PARENTCP),
            long(point->GetNr()), false);
        member->SetGroupLeader(point->GetNr());
    }
    m_cpArea->UpdateListBoxData();
}

bool VUZUzazDialog::DeleteLumoVelm(const wxString& filterId, int n) {
    const wxString countName = FullName(filterId, NAME_CONTROLPOINT_COUNT);
    long count = 0;
    if (!m_params->GetIntParam(countName, &count) || n < 0 || n >= count) {
        return false;
    }
    auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(
        m_params->GetParamControl(HandleName(filterId, n)));
    PreviewChildObjectList* list = ObjectListOf(filterId);
    if (!point || !list) {
        return false;
    }
    if (point->GetNr() != n) {
        // The store and the overlays disagree: deleting either would lose the other's point.
        wxLogWarning("Control point %d of %s is shown by overlay %d; it is not deleted.", n,
                     filterId, point->GetNr());
        return false;
    }
    const std::vector<PreviewChildGenericControlPoint*> members =
        getControlPointsChildren(filterId, point);
    // This must come before the removal, while the old head can still be found by its number. With
    // head 1 and members 3 and 4, all three now name 3 as their head.
    if (!members.empty()) {
        ReparentOneGroup(members.front());
    }
    // Unlinked before it is freed, so the list does not keep a dangling pointer.
    list->Delete(point);
    DeleteCPParams(filterId, n);
    delete point;
    m_params->SetIntParam(countName, count - 1, false);
    // Ascending order keeps each target name free: with count 5 and n = 2, point 3 moves into the
    // emptied 2, then 4 into 3.
    for (int i = n + 1; i < count; ++i) {
        RenameCPParams(filterId, i, i - 1);
    }
    for (int i = 0; i < count - 1; ++i) {
        const wxString parentName = FullName(HandleName(filterId, i), NAME_CONTROLPOINT_PARENTCP);
        long parent = 0;
        m_params->GetIntParam(parentName, &parent);
        // Head numbers shift like the points: after deleting 1, a parent of 3 becomes 2. A missing
        // parameter reads as 0, which is not above n, so none is created.
        if (parent > n) {
            m_params->SetIntParam(parentName, parent - 1, false);
        }
    }
    // The overlays get the same shift in memory as the store, since later lookups compare the two
    // numbers.
    for (PreviewChildObject* object : *list) {
        if (auto* other = dynamic_cast<PreviewChildGenericControlPoint*>(object)) {
            if (other->GetNr() > n) {
                other->SetNr(other->GetNr() - 1);
            }
            if (other->GetGroupLeader() > n) {
                other->SetGroupLeader(other->GetGroupLeader() - 1);
            }
        }
    }
    m_controlPanel->UpdateVirtualSize();
    DecideSelectionDependentStates();
    return true;
}

void VUZUzazDialog::DeleteCPParams(const wxString& filterId, int n) {
    DeleteParamsBelow(m_params, HandleName(filterId, n));
}

void VUZUzazDialog::RenameCPParams(const wxString& filterId, int from, int to) {
    RenameParamsBelow(m_params, HandleName(filterId, from), HandleName(filterId, to));
}

void VUZUzazDialog::DeleteAllControlPoints(const wxString& filterId) {
    PreviewChildObjectList* list = ObjectListOf(filterId);
    while (list && !list->IsEmpty()) {
        // The first entry is fetched anew on each pass, because deleting from the list would upset
        // a running iterator. Overlays that are not control points are freed too, but have no
        // parameters to remove here.
        PreviewChildObject* object = *list->begin();
        list->Delete(object);
        if (auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object)) {
            DeleteCPParams(filterId, point->GetNr());
        }
        delete object;
    }
    m_controlPanel->UpdateVirtualSize();
    DecideSelectionDependentStates();
}

}  // namespace pellow
