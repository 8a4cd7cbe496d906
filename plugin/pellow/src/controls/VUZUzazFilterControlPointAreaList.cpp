// The control-point area's list section: the twirl-down list box with its Duplicate and Delete
// buttons, kept in step with the control points of the object list in both directions.
#include <wx/panel.h>
#include <wx/sizer.h>

#include "classic/controls/CPListbox.h"
#include "classic/panels/TextualButton.h"
#include "classic/panels/Twirler.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"
#include "plugin/pellow/src/app/ParameterNames.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/CPDetailsdisplay.h"
#include "plugin/pellow/src/controls/VUZUzazFilterControlPointArea.h"

namespace {

const wxColour kListForeground(157, 157, 157, 255);
const wxColour kListBackground(51, 51, 51, 255);
const wxString kInkingName = "Inking";
const wxString kDuplicateName = "BtnDuplicateControlPoints";
const wxString kDeleteName = "BtnDeleteControlPoint";

wxPanel* NewListPanel(wxWindow* parent) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxNO_BORDER, "panel");
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    return panel;
}

// The size column shows the point's relative radius in whole percent, at least 1.
int SizePercent(const PreviewChildGenericControlPoint& point) {
    // Adding 0.5 before the cut rounds to the nearest percent: 0.256 gives 26.1 and so 26, while
    // 0.254 gives 25.9 and so 25. A tiny radius such as 0.002 gives 0.7 and is raised to 1.
    const double percent = point.GetRelRadius() * 100.0 + 0.5;
    return percent < 1.0 ? 1 : static_cast<int>(percent);
}

}  // namespace

// Wires the button like the toolbar ones, with a run-time id, clicks caught at the parent and an
// entry in the id map, but binds it to no parameter.
TextualButton* VUZUzazFilterControlPointArea::CreateListButton(wxWindow* parent,
                                                               const char* labelKey,
                                                               const char* toolTipKey,
                                                               const wxString& name) {
    const int id = wxNewId();
    auto* button = new TextualButton(parent, id, Translation::GetString(labelKey),
                                     Translation::GetString(toolTipKey), TextualButton::TxtBtnStd);
    button->SetName(name);
    button->SetEventString(name);
    if (eventHandler && eventFunction && GetParent()) {
        GetParent()->GetEventHandler()->Connect(id, wxEVT_COMMAND_BUTTON_CLICKED, eventFunction,
                                                nullptr, eventHandler);
    }
    if (idMap) {
        (*idMap)[id] = prefix + "." + name;
    }
    return button;
}

void VUZUzazFilterControlPointArea::CreateCPList() {
    cpListTwirler = new Twirler(this, wxID_ANY, 15);
    wxPanel* outer = NewListPanel(cpListTwirler);
    outer->GetSizer()->AddSpacer(8);
    wxPanel* inner = NewListPanel(outer);
    wxSizer* innerSizer = inner->GetSizer();

    const int listId = wxNewId();
    // The extended style lets several rows be selected at once, which the handling of groups and
    // of common slider values builds on.
    cpListbox = new CPListbox(inner, listId, wxDefaultPosition, wxSize(200, 0), wxArrayString(),
                              wxNO_BORDER | wxLB_EXTENDED, wxDefaultValidator, "CPListbox");
    if (eventHandler && eventFunction) {
        // These two kinds of event go to the host's handler directly. The id is entered in the map
        // just when that handler is connected.
        for (wxEventType type : {wxEVT_COMMAND_CHECKBOX_CLICKED, wxEVT_COMMAND_ENTER}) {
            eventHandler->Connect(listId, type, eventFunction, nullptr, eventHandler);
        }
        if (idMap) {
            (*idMap)[listId] = prefix + "." + kInkingName;
        }
    }
    // Selection is handled by the area itself: the event climbs from the list box through the
    // panels and the twirler to here. OnSelectItem does not skip it, so it goes no further up.
    Connect(listId, wxEVT_COMMAND_LISTBOX_SELECTED,
            wxCommandEventHandler(VUZUzazFilterControlPointArea::OnSelectItem));
    cpListbox->SetName("ControlPointsListBox");
    cpListbox->SetForegroundColour(kListForeground);
    cpListbox->SetBackgroundColour(kListBackground);
    // Stays disabled until UpdateListBoxData finds something to list.
    cpListbox->Enable(false);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->AddSpacer(15);
    listRow->Add(cpListbox, 1, wxEXPAND, 0);
    listRow->AddSpacer(15);
    innerSizer->Add(listRow, 1, wxEXPAND);
    innerSizer->AddSpacer(4);

    duplicateButton =
        CreateListButton(inner, "@VUZUzaz.Toolbar.DuplicateButton.Label",
                         "@VUZUzaz.Toolbar.DuplicateButton.Tooltip_Mac", kDuplicateName);
    deleteButton = CreateListButton(inner, "@VUZUzaz.Toolbar.DeleteButton.Label",
                                    "@VUZUzaz.Toolbar.DeleteButton.Tooltip", kDeleteName);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddSpacer(15);
    buttonRow->Add(duplicateButton, 0, 0);
    // The stretching space puts Delete at the right; a horizontal row takes no horizontal
    // alignment.
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(deleteButton, 0, 0);
    buttonRow->AddSpacer(15);
    auto* buttonBlock = new wxBoxSizer(wxVERTICAL);
    buttonBlock->AddSpacer(6);
    buttonBlock->Add(buttonRow, 0, wxEXPAND);
    buttonBlock->AddSpacer(6);
    innerSizer->Add(buttonBlock, 0, wxEXPAND);
    // Both buttons act on selected rows, and a new list has none.
    deleteButton->Enable(false);
    duplicateButton->Enable(false);

    outer->GetSizer()->Add(inner, 0, wxEXPAND);
    outer->GetSizer()->AddSpacer(4);
    cpListTwirler->SetContent(Translation::GetString("@VUZUzaz.Toolbar.ControlPointList.Title"),
                              outer, nullptr, false, false, true);
    mainSizer->Add(cpListTwirler, 0, wxEXPAND, 0);
}

void VUZUzazFilterControlPointArea::OpenCPList() {
    cpListTwirler->SetState(true);
}

// Uses two indexes: the stored row addresses the list box, the number addresses the parameters.
// Point 3, for example, reads its colour from the parameter ending in "[3]". The row has to exist
// already, so UpdateListBoxData appends it and stores its index first.
void VUZUzazFilterControlPointArea::UpdateListBoxDataOfCP(PreviewChildGenericControlPoint* point) {
    const int row = static_cast<int>(point->GetRow());
    const int number = point->GetNr();
    // A point whose handle is missing shows its effect on and its inking off, as a new one.
    lumoVelmHandle handle{};
    handle.active = 1;
    // Stays the null colour when there is no store to read from.
    wxColour colour = wxNullColour;
    if (paramStore) {
        paramStore->GetVelmHandleParam(pellow::HandleName(prefix, number), &handle);
        paramStore->GetColorParam(
            prefix + "." + NAME_CONTROLPOINT_USERCOLOR + wxString::Format("[%d]", number), &colour);
    }
    cpListbox->SetSizeValue(row, SizePercent(*point));
    cpListbox->SetColorValue(row, colour);
    cpListbox->SetInkingValue(row, handle.handle.inking != 0);
    cpListbox->SetEffectValue(row, handle.active != 0);
    cpListbox->SetIsSubValue(row, point->IsGroupMember());
    cpListbox->SetIsParentValue(row, point->IsGroupHead());
    // Sets the row both ways, so a selection left from an earlier state is cleared too.
    if (point->IsSelected()) {
        cpListbox->Select(row);
    } else {
        cpListbox->Deselect(row);
    }
}

// Works under one read lock from counting the objects to filling the last row, so the list cannot
// change between the two. If there is no list or the lock is not obtained, the count is 0 and the
// box ends up empty and disabled.
void VUZUzazFilterControlPointArea::UpdateListBoxData() {
    const bool locked = objectList && objectList->ReadLockObjectList();
    const size_t count = locked ? objectList->GetCount() : 0;
    cpListbox->Clear();
    // A count of 0 also keeps the loop from touching a null or unlocked object list.
    if (count != 0) {
        for (PreviewChildObject* object : *objectList) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            if (!point) {
                continue;
            }
            // The index must be stored before the next call, which looks up the row through the
            // point.
            point->SetRow(static_cast<unsigned>(cpListbox->AppendItem()));
            UpdateListBoxDataOfCP(point);
        }
        // Done once after the last row instead of for each row.
        cpListbox->CalcGeometry();
    }
    cpListbox->Enable(count != 0);
    if (locked) {
        objectList->ReadUnlockObjectList();
    }

    // The rows were rebuilt with the points' own selection, so counting them now tells what is
    // selected.
    wxArrayInt selected;
    const bool anySelected = cpListbox->GetSelections(selected) != 0;
    deleteButton->Enable(anySelected);
    duplicateButton->Enable(anySelected);
    const long selective = paramStore
                               ? paramStore->GetIntParam(prefix + "." + NAME_DETAILS_SECTION +
                                                         ".DetailsGlobalSelective")
                               : 0;
    // Global sliders do not depend on points and stay usable without a selection; selective ones
    // need at least one selected row.
    detailsDisplay->Enable(selective == 0 || anySelected);
    Layout();
    Refresh(true, nullptr);
}

// Reads the rows, not the points, so callers bring the two in step first.
void VUZUzazFilterControlPointArea::EnableBySelectedRows() {
    wxArrayInt selected;
    const bool anySelected = cpListbox->GetSelections(selected) != 0;
    deleteButton->Enable(anySelected);
    duplicateButton->Enable(anySelected);
    detailsDisplay->Enable(anySelected);
}

// Carries the user's selection from the rows to the points, the opposite way to
// UpdateSelectedStates, then refreshes the sliders for the new selection.
void VUZUzazFilterControlPointArea::OnSelectItem(wxCommandEvent&) {
    if (objectList && objectList->ReadLockObjectList()) {
        for (PreviewChildObject* object : *objectList) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            if (!point) {
                continue;
            }
            // Selecting a point sends a notification back to this area. If it were not ignored,
            // UpdateSelectedStates would copy the points' half-changed selection onto the rows:
            // with rows 1 and 2 chosen, row 2 would be cleared while point 1 was being handled.
            updatingObject = point;
            // A group goes as a whole: selected when any of its rows is. A member whose head is
            // not found follows the head's row alone.
            bool select = cpListbox->IsSelected(point->GetNr());
            if (point->GetGroupLeader() != -1) {
                // With points 2, 4 and 5 grouped under head 2, choosing row 4 alone makes the
                // result true for each of the three.
                const int head = point->GetGroupLeader();
                select = cpListbox->IsSelected(head);
                for (PreviewChildGenericControlPoint* other :
                     getControlPointsChildren(getControlPointfromNr(head))) {
                    select = select || cpListbox->IsSelected(other->GetNr());
                }
            }
            point->Select(select);
        }
        // Cleared before the lock is released, so that later changes to the last point are noticed
        // again.
        updatingObject = nullptr;
        objectList->ReadUnlockObjectList();
    }
    // Called after the unlock because this and the next call take the read lock themselves. The
    // empty name exempts no slider from the comparison.
    UpdateBCSAllDisplay();
    UpdateDetailsdisplay(wxString());
    EnableBySelectedRows();
}

void VUZUzazFilterControlPointArea::UpdateSelectedStates() {
    if (objectList && objectList->ReadLockObjectList()) {
        int row = 0;
        for (PreviewChildObject* object : *objectList) {
            // The object list may hold more entries than the box has rows, for instance when a
            // point was added and the rows are not yet rebuilt; the surplus is left out.
            if (row >= static_cast<int>(cpListbox->GetCount())) {
                break;
            }
            if (object->IsSelected()) {
                cpListbox->Select(row);
            } else {
                cpListbox->Deselect(row);
            }
            ++row;
        }
        objectList->ReadUnlockObjectList();
    }
    // Runs after the unlock, since it locks the list again.
    UpdateBCSAllDisplay();
    EnableBySelectedRows();
    Layout();
    Refresh(true, nullptr);
}

// Turns notifications from the object list into the smallest fitting refresh. Rows are not added
// or removed here; that is the work of UpdateListBoxData.
void VUZUzazFilterControlPointArea::PreviewObjectUpdate(PreviewChildObjectList*,
                                                        PreviewChildEvent* event,
                                                        PreviewChildObject* object, const wxRect&) {
    // Returning before Freeze keeps Freeze and Thaw paired; a return placed between them would
    // leave the list box frozen.
    if (object == updatingObject || !event) {
        return;
    }
    cpListbox->Freeze();
    switch (event->GetType()) {
        case PreviewChildEvent::EventFinished:
            UpdateBCSAllDisplay();
            break;
        case PreviewChildEvent::EventAdded:
        case PreviewChildEvent::EventRemoved:
            UpdateDetailsdisplay(wxString());
            break;
        case PreviewChildEvent::EventSelected:
        case PreviewChildEvent::EventDeselected:
            // Rows first, then values: this call settles which rows are selected and which
            // controls are enabled, and the next one fills the sliders from the selected points.
            UpdateSelectedStates();
            UpdateDetailsdisplay(wxString());
            break;
        case PreviewChildEvent::EventValue:
            if (auto* value = dynamic_cast<PreviewChildEventUpdateVal*>(event)) {
                // Passing the changed name keeps that slider valid while the selected points still
                // differ in it.
                UpdateDetailsdisplay(value->GetParamName());
            }
            break;
        default:
            break;
    }
    cpListbox->Thaw();
}

double VUZUzazFilterControlPointArea::GetCPValue(PreviewChildGenericControlPoint* point,
                                                 wxString name) {
    if (point->IsGroupMember()) {
        // If the head cannot be found, the member's own value is used instead.
        if (PreviewChildGenericControlPoint* head =
                getControlPointfromNr(point->GetGroupLeader())) {
            return head->GetParam(name);
        }
    }
    return point->GetParam(name);
}

std::list<PreviewChildGenericControlPoint*> VUZUzazFilterControlPointArea::getControlPointsChildren(
    PreviewChildGenericControlPoint* head) {
    std::list<PreviewChildGenericControlPoint*> group;
    // Null is accepted, so a look-up by number can be passed in directly, as OnSelectItem does;
    // its result is then simply an empty group.
    if (!head || !head->IsGroupHead() || !objectList) {
        return group;
    }
    for (PreviewChildObject* object : *objectList) {
        auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
        // The head is included because its group leader is its own number.
        if (point && point->GetGroupLeader() == head->GetNr()) {
            group.push_back(point);
        }
    }
    return group;
}

// Searches from the start on each call, so OnSelectItem walks the list again for each grouped
// point.
PreviewChildGenericControlPoint* VUZUzazFilterControlPointArea::getControlPointfromNr(int number) {
    if (!objectList) {
        return nullptr;
    }
    for (PreviewChildObject* object : *objectList) {
        auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
        if (point && point->GetNr() == number) {
            return point;
        }
    }
    return nullptr;
}
