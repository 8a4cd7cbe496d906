/*
 * Manages a list of colour ranges that grows and shrinks between two limits. Groups are numbered
 * from 0 without gaps, and a group's index in _groups matches the number in its window name,
 * because new groups go to the end and those behind a deleted one are renumbered. The count
 * changes through the add button, through a delete button by way of a queued request, or from
 * outside through SetDynamicValue; each path ends in Notify, which reports the count. Reaching the
 * minimum hides the delete buttons, since no group may go then.
 */
#include "classic/panels/VariableSliderPanel.h"

#include <algorithm>

#include "classic/controls/ParamType.h"
#include "classic/controls/Separator.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/VarSliderGroup.h"
#include "classic/params/DynamicParametersCommon.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

#include "classic/panels/art/VariableSliderPanel.xpm"

namespace {

// Also lies below the last group, where it separates the group from the add button's row.
constexpr int kGroupGap = 9;

}  // namespace

wxBEGIN_EVENT_TABLE(VariableSliderPanel, wxPanel)
    EVT_BUTTON(VariableSliderPanel::kAddButtonId, VariableSliderPanel::OnAdd)
        EVT_COMMAND(VariableSliderPanel::kDeleteRequestId, wxEVT_COMMAND_ENTER,
                    VariableSliderPanel::OnDelete) wxEND_EVENT_TABLE()

            VariableSliderPanel::VariableSliderPanel(
                wxWindow* parent, int id, int minGroups, int startGroups, int maxGroups,
                int sliderMin, int sliderDefault, int sliderMax, const wxString& unit,
                const stExtColourInfo* colours, int colourCount, const stExtColourInfo* newColour,
                wxEvtHandler* owner, Method method, Hash_IntString* idNames,
                DynamicParametersCommon* params, const wxString& name, bool colourDisabled,
                const wxPoint& pos, const wxSize& size, const VarSliderForm& form) {
    Init();
    Create(parent, id, minGroups, startGroups, maxGroups, sliderMin, sliderDefault, sliderMax, unit,
           colours, colourCount, newColour, owner, method, idNames, params, name, colourDisabled,
           pos, size, form);
}

// Only the pointers are dropped; the groups are child windows, which wx deletes with the panel.
VariableSliderPanel::~VariableSliderPanel() {
    _groups.clear();
}

void VariableSliderPanel::Init() {
    _groupSizer = nullptr;
    _minGroups = _maxGroups = _sliderMin = _sliderDefault = _sliderMax = -1;
    _unit.clear();
    _owner = nullptr;
    _ownerMethod = nullptr;
    _idNames = nullptr;
    _params = nullptr;
    _colourDisabled = false;
    _newColour = stExtColourInfo{};
}

bool VariableSliderPanel::Create(wxWindow* parent, int id, int minGroups, int startGroups,
                                 int maxGroups, int sliderMin, int sliderDefault, int sliderMax,
                                 const wxString& unit, const stExtColourInfo* colours,
                                 int colourCount, const stExtColourInfo* newColour,
                                 wxEvtHandler* owner, Method method, Hash_IntString* idNames,
                                 DynamicParametersCommon* params, const wxString& name,
                                 bool colourDisabled, const wxPoint& pos, const wxSize& size,
                                 const VarSliderForm& form) {
    _form = &form;
    if (!wxPanel::Create(parent, id, pos, size, wxTAB_TRAVERSAL | wxBORDER_NONE, name)) {
        return false;
    }
    // Limits in the wrong order collapse onto the smaller one: a minimum of 5 with a maximum of 3
    // gives 3 and 3. Negative limits become 0.
    _minGroups = std::max(0, std::min(minGroups, maxGroups));
    _maxGroups = std::max(_minGroups, maxGroups);
    long stored = 0;
    // A stored count takes precedence over startGroups, but stays within the limits: a stored 12
    // with limits 1 and 8 starts 8 groups.
    const long start =
        std::clamp<long>(params->GetIntParam(form.countParameter, &stored) ? stored : startGroups,
                         _minGroups, _maxGroups);
    _sliderMin = std::max(0, std::min(sliderMin, sliderMax));
    _sliderMax = std::max(sliderMax, _sliderMin);
    _sliderDefault = std::clamp(sliderDefault, _sliderMin, _sliderMax);

    _unit = unit;
    _owner = owner;
    _ownerMethod = method;
    _idNames = idNames;
    _params = params;
    _colourDisabled = colourDisabled;
    // This sizer and the fields above must be set before the first AppendSliderGroup, which reads
    // them.
    _groupSizer = new wxBoxSizer(wxVERTICAL);
    if (newColour != nullptr) {
        _newColour = *newColour;
    } else {
        _newColour = stExtColourInfo{{127, 127, 127, 0}, {127, 127, 127, 0}, 0};
    }

    // Groups beyond the supplied colours get the new-group colour. Either is a fallback, since a
    // group prefers the colour stored under its name.
    for (int i = 0; i < start; ++i) {
        AppendSliderGroup(colours != nullptr && i < colourCount ? &colours[i] : &_newColour);
    }
    if (start == _minGroups) {
        ShowDeleteButtons(false);
    }

    auto* line = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark);
    auto* add = new IconicButton(this, kAddButtonId, BtnPlus_xpm, BtnPlusHover_xpm, BtnPlusDown_xpm,
                                 nullptr, Translation::GetString(form.addToolTipKey));
    // Same width as the separator behind each group's delete button, so that the plus and minus
    // buttons stand equally far from the right edge.
    auto* tail = new Separator(this, wxID_ANY, wxHORIZONTAL, Separator::StyleDark,
                               wxDefaultPosition, wxSize(20, 2));
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(line, 1, wxALIGN_CENTER_VERTICAL, 0);
    bottom->Add(add, 0, wxLEFT | wxRIGHT, 2);
    bottom->Add(tail, 0, wxALIGN_CENTER_VERTICAL, 0);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(_groupSizer, 0, wxEXPAND, 0);
    column->Add(bottom, 0, wxEXPAND, 0);
    SetSizer(column);
    return true;
}

VarSliderGroup* VariableSliderPanel::GetGroup(int nr) const {
    return nr >= 0 && nr < GetCount() ? _groups[nr] : nullptr;
}

// At the maximum nothing happens, so callers may ask for more groups than fit. The number is the
// current count, which keeps the numbering free of gaps.
void VariableSliderPanel::AppendSliderGroup(const stExtColourInfo* colour) {
    if (GetCount() >= _maxGroups) {
        return;
    }
    const int nr = GetCount();
    stExtColourInfo start = colour != nullptr ? *colour : _newColour;
    auto* group = new VarSliderGroup(this, wxID_ANY, nr, _sliderMin, _sliderDefault, _sliderMax,
                                     _unit, _owner, _ownerMethod, _idNames, _params,
                                     wxString::Format("%s.%d", GetName(), nr), &start, true,
                                     _colourDisabled, *_form);
    _groupSizer->Add(group, 0, wxEXPAND | wxBOTTOM, kGroupGap);
    _groups.push_back(group);
    if (group->GetDeleteButtonID() != -1) {
        // The click is caught here and not in the group, because deleting changes the panel's list
        // and the numbers of other groups.
        Connect(group->GetDeleteButtonID(), wxEVT_COMMAND_BUTTON_CLICKED,
                wxCommandEventHandler(VariableSliderPanel::OnDeleteClicked));
    }
}

// The order matters. The id is read for Disconnect while the button exists, and the pointer leaves
// _groups before the window dies, so no loop can meet a dead group. The group releases its
// parameter names before the next one takes them over. Renumbering then runs upwards: after
// deleting 1 of 0 to 3, group 2 becomes 1 first, then 3 becomes 2, each reading its values before
// they are overwritten.
void VariableSliderPanel::DeleteSliderGroup(int nr) {
    if (GetCount() <= _minGroups || nr < 0 || nr >= GetCount()) {
        return;
    }
    VarSliderGroup* group = _groups[nr];
    Disconnect(group->GetDeleteButtonID(), wxEVT_COMMAND_BUTTON_CLICKED);
    _groups.erase(_groups.begin() + nr);
    delete group;
    for (int j = nr; j < GetCount(); ++j) {
        _groups[j]->SetNr(j);
    }
}

void VariableSliderPanel::ShowDeleteButtons(bool show) {
    for (VarSliderGroup* group : _groups) {
        group->ShowDeleteButton(show);
    }
}

// The event passes through this panel's own event table first, with the same type as the delete
// request, so the panel's id must differ from kDeleteRequestId or OnDelete would run again.
// Handlers have finished when this returns.
void VariableSliderPanel::Notify() {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, GetId());
    event.SetEventObject(this);
    event.SetInt(GetCount());
    GetEventHandler()->ProcessEvent(event);
}

void VariableSliderPanel::OnAdd(wxCommandEvent&) {
    AppendSliderGroup(&_newColour);
    // Leaving the minimum makes deleting possible again: with a minimum of 1, the second group
    // brings back the buttons of both.
    if (GetCount() == _minGroups + 1 && GetCount() > 0) {
        ShowDeleteButtons(true);
    }
    Notify();
    Layout();
    if (!_groups.empty()) {
        _groups.back()->Layout();
    }
}

// Gets the number from the button's map entry: "matrix.3" gives 3. An id without an entry, or a
// name not ending in a number, is ignored.
void VariableSliderPanel::OnDeleteClicked(wxCommandEvent& event) {
    const auto entry = _idNames->find(event.GetId());
    if (entry == _idNames->end()) {
        return;
    }
    const wxString& name = entry->second;
    long nr = 0;
    if (!name.AfterLast('.').ToLong(&nr, 10)) {
        return;
    }
    wxCommandEvent request(wxEVT_COMMAND_ENTER, kDeleteRequestId);
    request.SetInt(static_cast<int>(nr));
    // Queued instead of handled at once, because deleting the group here would destroy the button
    // whose click is still being processed.
    GetEventHandler()->AddPendingEvent(request);
}

// Runs from the event queue, after the click has been dealt with. A number out of range deletes
// nothing, yet the count is still reported.
void VariableSliderPanel::OnDelete(wxCommandEvent& event) {
    DeleteSliderGroup(event.GetInt());
    if (GetCount() == _minGroups && GetCount() > 0) {
        ShowDeleteButtons(false);
    }
    Notify();
}

// A bool whose name ends in "EnableColour" switches the colour slider of the groups; an integer,
// whatever its name, is the wanted group count. The value must point to a bool or a long
// accordingly.
void VariableSliderPanel::SetDynamicValue(const wxString& name, int type, const void* value) {
    if (value == nullptr) {
        return;
    }
    if (type == ParamTypeBool && name.EndsWith("EnableColour")) {
        if (_form->colourSwitchSlider < 0) {
            return;
        }
        const bool on = *static_cast<const bool*>(value);
        if (on == !_colourDisabled) {
            return;
        }
        // Kept for groups appended later, which take their initial state from it.
        _colourDisabled = !on;
        for (VarSliderGroup* group : _groups) {
            group->EnableColour(on);
        }
    } else if (type == ParamTypeInt) {
        const long wanted = *static_cast<const long*>(value);
        const int count = GetCount();
        // An unchanged count ends here without a Notify, so a handler that sets the same count
        // again causes no loop.
        if (wanted == count) {
            return;
        }
        if (wanted < count) {
            // Deleting from the end needs no renumbering: from 5 groups to 2, numbers 4, 3 and 2
            // go. DeleteSliderGroup itself stops at the minimum.
            for (long i = count - 1; i >= std::max(wanted, 0L); --i) {
                DeleteSliderGroup(static_cast<int>(i));
            }
            if (GetCount() == _minGroups) {
                ShowDeleteButtons(false);
            }
        } else {
            // Only bounds the loop; AppendSliderGroup enforces the limit. With 3 groups, 100
            // wanted and a maximum of 8, it runs 8 times and the last 3 calls do nothing.
            const long adds = std::min<long>(wanted - count, _maxGroups);
            for (long i = 0; i < adds; ++i) {
                AppendSliderGroup(&_newColour);
            }
            if (count == _minGroups) {
                ShowDeleteButtons(true);
            }
        }
        Notify();
    }
}

// Reports the count for any name, through a pointer that must refer to a long; other types are
// refused and leave the value untouched.
bool VariableSliderPanel::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeInt || value == nullptr) {
        return false;
    }
    *static_cast<long*>(value) = GetCount();
    return true;
}

void VariableSliderPanel::DynamicControlEnable(bool enable) {
    Enable(enable);
}

// The panel's layout comes first because it gives the groups their sizes, within which each then
// arranges its own controls. While the window is being created _groups is still empty, so the loop
// does nothing.
void VariableSliderPanel::DoSetSize(int x, int y, int width, int height, int flags) {
    wxPanel::DoSetSize(x, y, width, height, flags);
    Layout();
    for (VarSliderGroup* group : _groups) {
        group->Layout();
        group->Refresh(true);
    }
}
