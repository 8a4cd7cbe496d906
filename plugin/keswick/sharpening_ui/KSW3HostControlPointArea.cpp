/*
 * Shows the preview's control points as rows of a list box and keeps the selection of both in
 * step. Preview events come in through HandlePreviewObjectUpdate, which rebuilds the rows or only
 * copies the selected states; a click in the list goes the other way through OnSelectItem.
 * `_selecting` links the two paths and keeps a selection made from the list from being echoed back
 * into it. The object list is fetched through Objects() for each operation and read-locked while
 * it is walked. The enabled state of the list box tells real rows from the placeholder row.
 */
#include "plugin/keswick/sharpening_ui/KSW3HostControlPointArea.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Slider.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/TextualButton.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/art/KSW3HostControlPointArea.xpm"
#include "plugin/keswick/widgets/ListBox.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace {

const wxColour kTextColour(157, 157, 157);
const wxColour kListBackground(51, 51, 51);
const char kPointsKey[] = "@VUZUzaz.FilterArea.SelectiveControls.ControlPoints.";
// One string serves as window name, store key and id table entry of the slider, so the three
// cannot drift apart.
const char kEntireImage[] = "KSW_3_0.RawPresharpening.BaseEffectSlider";

// Takes the part after the prefix's final dot, such as "EntireImageSlider.Label".
wxString PointsText(const char* rest) {
    return Translation::GetString(wxString(kPointsKey) + rest);
}

}  // namespace

KSW3HostControlPointArea::KSW3HostControlPointArea(
    wxWindow* parent, int id, wxEvtHandler* target, Method method, Hash_IntString* idNames,
    DynamicParametersHostZUZ* params, const wxPoint& position, const wxSize& size, long style,
    const wxString& name, PreviewChildObjectList** lists, unsigned long listIndex)
    : wxPanel(parent, id, position, size, style, name),
      _params(params),
      _lists(lists),
      _listIndex(listIndex),
      _target(target),
      _method(method),
      _idNames(idNames) {
    // Init must run first, because CreateContents puts `_emptyText` into the new list.
    Init();
    CreateContents();
    // The add buttons are reported and bound here, under the names CreateContents gave them; the
    // two text buttons are reported while they are created.
    for (BigIconicButton* button : {_addFull, _addNone}) {
        Report(button, button->GetName(), wxEVT_COMMAND_BUTTON_CLICKED);
        SetDynamicControl(button, button->GetName());
    }
    // The slider shows 100 unless the store supplies another value. The value is set before Report
    // connects the event, so this first change does not go through that connection.
    long value = 100;
    _params->GetIntParam(kEntireImage, &value);
    _entireImage->SetValue(int(value), true, true);
    _params->SetParamControl(kEntireImage, _entireImage, false);
    Report(_entireImage, kEntireImage, wxEVT_COMMAND_SLIDER_UPDATED);
}

// The placeholder text gets its count of 0 once and for good, while `_rowFormat` keeps its
// placeholders for RowText to fill in per row.
void KSW3HostControlPointArea::Init() {
    _rowFormat = Translation::GetString("@VUZUzaz.Toolbar.ControlPointsCtrl.Info.Item");
    _emptyText = Translation::GetString("@VUZUzaz.Toolbar.ControlPointsCtrl.Info.Label");
    _emptyText.Replace("%d", "0");
}

// Target and handler may be null, in which case only the name is entered; the id table itself is
// required.
void KSW3HostControlPointArea::Report(wxWindow* window, const wxString& name, wxEventType type) {
    (*_idNames)[window->GetId()] = name;
    if (_target && _method) {
        GetEventHandler()->Connect(window->GetId(), type, _method, nullptr, _target);
    }
}

// A stored value is shown on the button. With none, the store receives false and the button's
// state is left as it is.
void KSW3HostControlPointArea::SetDynamicControl(BaseButton* button, const wxString& name) {
    bool held = false;
    if (_params->GetBoolParam(name, &held)) {
        button->SetState(held);
    } else {
        _params->SetBoolParam(name, false, false);
    }
    _params->SetParamControl(name, button, false);
}

void KSW3HostControlPointArea::CreateContents() {
    auto addButton = [&](const char* const* picture, const char* tip, const char* name) {
        auto* button =
            new BigIconicButton(this, int(wxNewId()), picture, picture, OSControlPointDisabled_xpm,
                                PointsText(tip), BigIconicButton::IconicBtnGrey);
        // Both add buttons carry the same event string, so it is the name that tells them apart.
        button->SetName(name);
        button->SetToggle(true);
        button->SetEventString("controlpoint");
        return button;
    };
    _addFull = addButton(OSEffectControlPoint_xpm, "AddFullOpacityVelmButton.Tooltip",
                         "KSW_3_0.controlpoint.BtnAddSelectionCP100");
    _addNone = addButton(OSBlockControlPoint_xpm, "AddNoOpacityVelmButton.Tooltip",
                         "KSW_3_0.controlpoint.BtnAddSelectionCP0");
    _entireImageLabel = new wxStaticText(this, wxID_ANY, PointsText("EntireImageSlider.Label"));
    _entireImageLabel->SetForegroundColour(kTextColour);
    _entireImageLabel->SetFont(ArialFont(GetFont(), 13));
    _entireImage = new Slider(this, int(wxNewId()), 0, 100, 100, wxDefaultPosition, wxDefaultSize,
                              "no effect", "%", Slider::StyleTwoRows, false, 7, 1);
    _entireImage->SetName(kEntireImage);
    _entireImage->SetMinMaxDescription(true, "0%", "100%");

    auto* listPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                  wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    // The list starts with the placeholder row, the same state UpdateListBoxData produces when
    // there are no points.
    wxArrayString empty;
    empty.Add(_emptyText);
    _list = new ListBox(listPanel, int(wxNewId()), wxDefaultPosition, wxSize(200, 200), empty,
                        wxLB_EXTENDED | wxBORDER_NONE, wxDefaultValidator, "listBox");
    _list->SetName("ControlPointsListBox");
    _list->SetForegroundColour(kTextColour);
    _list->SetBackgroundColour(kListBackground);
    // Disabled means that the row is only the placeholder; EnableButtonsBySelection relies on
    // this.
    _list->Enable(false);
    // Row selection is handled by this page itself and is not reported to the target.
    Connect(_list->GetId(), wxEVT_COMMAND_LISTBOX_SELECTED,
            wxCommandEventHandler(KSW3HostControlPointArea::OnSelectItem));
    // Builds both text keys from one word: "Delete" gives "DeleteButton.Label" and
    // "DeleteButton.Tooltip". The buttons start disabled, since nothing is selected yet.
    auto textButton = [&](const char* word, const char* name) {
        auto* button = new TextualButton(
            listPanel, int(wxNewId()), PointsText((wxString(word) + "Button.Label").c_str()),
            PointsText((wxString(word) + "Button.Tooltip").c_str()), TextualButton::TxtBtnStd);
        button->SetName(name);
        button->SetEventString(name);
        button->Enable(false);
        Report(button, name, wxEVT_COMMAND_BUTTON_CLICKED);
        return button;
    };
    _duplicate = textButton("Duplicate", "KSW_3_0.BtnDuplicateControlPoint");
    _delete = textButton("Delete", "KSW_3_0.BtnDeleteControlPoint");

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(20, 20, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(_addNone, 0, wxLEFT, 24);
    buttons->AddStretchSpacer(1);
    buttons->Add(_addFull, 0, wxRIGHT, 22);
    // This row is the only item with a proportion of 1, so spare height goes here and the list
    // panel keeps its own height.
    page->Add(buttons, 1, wxEXPAND);
    page->Add(8, 8, 0);
    page->Add(4, 4, 0);
    page->Add(_entireImageLabel, 0, wxEXPAND | wxLEFT, 24);
    page->Add(_entireImage, 0, wxEXPAND | wxLEFT | wxRIGHT, 19);
    page->Add(8, 8, 0);
    page->Add(listPanel, 0, wxEXPAND);
    page->Add(4, 4, 0);

    // The list and the text buttons are children of `listPanel` and so need a sizer of their own.
    // Its margins of 24 and 22 repeat those of the add buttons above, which lines up the edges.
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(24, 24, 0);
    listRow->Add(_list, 1, wxEXPAND);
    listRow->Add(22, 22, 0);
    column->Add(listRow, 1, wxEXPAND);
    column->Add(4, 4, 0);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(24, 24, 0);
    buttonRow->Add(_duplicate, 0);
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(_delete, 0);
    buttonRow->Add(22, 22, 0);
    column->Add(buttonRow, 0, wxEXPAND);
    column->Add(4, 4, 0);
    listPanel->SetSizer(column);
    SetSizer(page);
}

// Arranges the children at once whenever the size is set, rather than waiting for a size event.
void KSW3HostControlPointArea::DoSetSize(int x, int y, int width, int height, int flags) {
    wxPanel::DoSetSize(x, y, width, height, flags);
    Layout();
}

// Reads the slot anew on each call, so a list exchanged by the owner is picked up. The result may
// be null, and callers have to check it.
PreviewChildObjectList* KSW3HostControlPointArea::Objects() const {
    return _lists ? _lists[_listIndex] : nullptr;
}

// Fills the translated format by replacing text, so the placeholders may stand in any order. With
// a format such as "Control Point %d - %0.f%%", row 0 and opacity 100 give "Control Point 1 -
// 100%". Opacities are rounded to whole numbers, so 49.6 shows as 50.
wxString KSW3HostControlPointArea::RowText(int row, double opacity) const {
    wxString text = _rowFormat;
    text.Replace("%d", wxString::Format("%d", row + 1));
    text.Replace("%0.f", wxString::Format("%0.f", opacity));
    text.Replace("%%", "%");
    return text;
}

void KSW3HostControlPointArea::EnableButtonsBySelection() {
    wxArrayInt selected;
    // The enabled test comes first so that a selected placeholder row does not count as a point.
    const bool any = _list->IsEnabled() && _list->GetSelections(selected) > 0;
    _duplicate->Enable(any);
    _delete->Enable(any);
}

void KSW3HostControlPointArea::HandlePreviewObjectUpdate(PreviewChildObjectList*,
                                                         PreviewChildEvent* event,
                                                         PreviewChildObject* object,
                                                         const wxRect&) {
    // Skips the object that OnSelectItem is selecting at this moment. Otherwise, with rows 0 and 1
    // picked, the event for point 0 could run UpdateSelectedStates while point 1 is still
    // unselected, clear row 1 and lose the user's choice. The test for a null object matters
    // because `_selecting` is normally null too, and such an event must not be dropped.
    if (!event || (object && object == _selecting)) {
        return;
    }
    // Freeze and Thaw must stay paired, so the switch has no early return.
    _list->Freeze();
    switch (event->GetType()) {
        case PreviewChildEvent::EventChanged:
        case PreviewChildEvent::EventAdded:
        case PreviewChildEvent::EventRemoved:
        // A changed value also needs new rows, because the opacity is part of the row text.
        case PreviewChildEvent::EventValue:
            UpdateListBoxData();
            break;
        case PreviewChildEvent::EventSelected:
        case PreviewChildEvent::EventDeselected:
            UpdateSelectedStates();
            break;
        default:
            break;
    }
    _list->Thaw();
}

void KSW3HostControlPointArea::UpdateListBoxData() {
    PreviewChildObjectList* objects = Objects();
    if (!objects) {
        return;
    }
    // The lock is held until the loop is done; do not return between here and the unlock.
    objects->ReadLockObjectList();
    _list->Clear();
    if (objects->GetCount() == 0) {
        _list->Append(_emptyText);
        _list->Enable(false);
    } else {
        int row = 0;
        for (PreviewChildObject* object : *objects) {
            auto* point = dynamic_cast<PreviewChildGenericControlPoint*>(object);
            // Rows are numbered by position in the object list. An object that is not a generic
            // control point still takes a row, with opacity 0, so that positions keep matching.
            const int n = _list->Append(RowText(row++, point ? point->GetParam("opacity") : 0.0));
            if (object->IsSelected()) {
                _list->Select(n);
            }
        }
        _list->Enable(true);
    }
    _entireImage->Enable(true);
    objects->ReadUnlockObjectList();
    // Has to follow the Enable calls above, because it reads the list's enabled state.
    EnableButtonsBySelection();
    Layout();
    Refresh();
}

void KSW3HostControlPointArea::UpdateSelectedStates() {
    PreviewChildObjectList* objects = Objects();
    if (!objects) {
        return;
    }
    objects->ReadLockObjectList();
    int row = 0;
    for (PreviewChildObject* object : *objects) {
        // Stops when there are more objects than rows, as can happen before the rows have been
        // rebuilt.
        if (row >= _list->GetCount()) {
            break;
        }
        if (object->IsSelected()) {
            _list->Select(row);
        } else {
            _list->Deselect(row);
        }
        ++row;
    }
    objects->ReadUnlockObjectList();
    EnableButtonsBySelection();
    Layout();
    Refresh();
}

void KSW3HostControlPointArea::OnSelectItem(wxCommandEvent&) {
    PreviewChildObjectList* objects = Objects();
    if (!objects) {
        return;
    }
    objects->ReadLockObjectList();
    for (PreviewChildObject* object : *objects) {
        // Set before Select, so that an update raised by that call is recognised and skipped in
        // HandlePreviewObjectUpdate.
        _selecting = object;
        const auto* point = dynamic_cast<const ControlPoint*>(object);
        // The point's own number is used as a zero-based row, which requires the numbers to follow
        // the list order used for the rows. An object that is no control point gets -1 and is
        // deselected.
        const int row = point ? point->GetNr() : -1;
        object->Select(row >= 0 && row < _list->GetCount() && _list->IsSelected(row));
    }
    // Cleared after the loop so that later events for the last object are handled again.
    _selecting = nullptr;
    objects->ReadUnlockObjectList();
    EnableButtonsBySelection();
}
