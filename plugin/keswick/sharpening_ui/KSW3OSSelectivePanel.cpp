// The output-sharpening panel's selective section: the method choice with its control-point
// page (add button, point list, duplicate and delete) and colour-range page, and the point
// list kept in step with the on-image points.
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

#include "classic/controls/ArialFont.h"
#include "classic/controls/CPListbox.h"
#include "classic/controls/Separator.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/Notebook.h"
#include "classic/panels/TextualButton.h"
#include "classic/params/ControlPoint.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/sharpening_ui/KSW3FilterPanelOutputSharpening.h"
#include "plugin/keswick/sharpening_ui/KSW3VariableSliderPanel.h"
#include "plugin/keswick/sharpening_ui/art/KSW3OSAddPoint.xpm"
#include "plugin/keswick/widgets/IconicComboBox.h"

namespace {

const char kSelectiveKey[] = "@VUZUzaz.FilterArea.SelectiveControls.";
const wxColour kLabelColour(173, 173, 173);

wxString SelectiveText(const char* rest) {
    return Translation::GetString(wxString(kSelectiveKey) + rest);
}

// A point's size as the list shows it: its relative radius in whole percent, at least 1.
int SizePercent(const PreviewChildObject* object) {
    // The cast gives null for a null object and for any object that is not a control point; both
    // answer 1, as does a point without a positive maximum radius.
    const auto* point = dynamic_cast<const ControlPoint*>(object);
    if (!point || point->GetMaxRadius() <= 0) {
        return 1;
    }
    // Adding 0.5 before the floor rounds to the nearest percent: 0.256 gives 26, and 0.002 gives
    // 0, which is raised to 1.
    return std::max(1, int(std::floor(point->GetRelRadius() * 100.0 + 0.5)));
}

}  // namespace

// Builds the section from the inside out: the control-point page, the colour-range page, then the
// method choice that picks between them. Each wx parent owns its children, so only the list and
// the two buttons that later methods need are kept as members.
wxPanel* KSW3FilterPanelOutputSharpening::CreateSelectivePanel() {
    auto* content = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const wxString methodName = ParamName("method");
    auto* method = new IconicComboBox(content, int(wxNewId()), wxString(), wxArrayString(),
                                      ComboBox::SchemeShadowed, false, methodName);
    auto* notebook = new Notebook(content, method, int(wxNewId()));

    auto* points = new wxPanel(notebook, wxID_ANY);
    auto* pointSizer = new wxBoxSizer(wxVERTICAL);
    auto* add = new BigIconicButton(
        points, int(wxNewId()), OSAddControlPoint_xpm, OSAddControlPoint_xpm, OSAddControlPoint_xpm,
        SelectiveText("ControlPoints.AddCPButton.Tooltip"), BigIconicButton::IconicBtnGrey);
    add->SetToggle(true);
    add->SetEventString("controlpoint");
    add->SetName("KSW_3_0.controlpoint.BtnAddSelectionCP100");
    // This Bind takes a window id, a parameter name and an event type, so it is not the one from
    // wxEvtHandler. The name ties the control to its entry in _params.
    Bind(add->GetId(), add->GetName(), wxEVT_COMMAND_BUTTON_CLICKED);
    // The button shows its parameter held down while the add tool is armed: a boolean, made
    // before the binding would make it an integer that no boolean write reaches.
    bool held = false;
    if (_params->GetBoolParam(add->GetName(), &held)) {
        add->SetState(held);
    } else {
        _params->SetBoolParam(add->GetName(), false, false);
    }
    _params->SetParamControl(add->GetName(), add, false);
    auto* addLabel =
        new wxStaticText(points, wxID_ANY, SelectiveText("ControlPoints.AddCPButton.Label"));
    addLabel->SetFont(ArialFont(_font, 13));
    addLabel->SetForegroundColour(kLabelColour);

    _cpList = new CPListbox(points, int(wxNewId()), wxDefaultPosition, wxSize(200, -1),
                            wxLB_EXTENDED | wxBORDER_NONE, wxDefaultValidator, "CPListBox", false,
                            false, true);
    _cpList->SetName(ParamName("CPListBox"));
    for (wxEventType type :
         {wxEVT_COMMAND_CHECKBOX_CLICKED, wxEVT_COMMAND_BUTTON_CLICKED, wxEVT_COMMAND_ENTER}) {
        Bind(_cpList->GetId(), _cpList->GetName(), type);
    }
    _params->SetParamControl(_cpList->GetName(), _cpList, false);
    // Selection takes its own path: OnSelectItem passes it on to the on-image points, while the
    // three event types above are bound under the list's parameter name.
    Connect(_cpList->GetId(), wxEVT_COMMAND_LISTBOX_SELECTED,
            wxCommandEventHandler(KSW3FilterPanelOutputSharpening::OnSelectItem));

    // Makes one button of the pair. The word completes the translation keys, so "Duplicate" reads
    // ControlPoints.DuplicateButton.Label and its tooltip.
    auto button = [&](const char* word, const char* name) {
        auto* b = new TextualButton(
            points, int(wxNewId()),
            SelectiveText((wxString("ControlPoints.") + word + "Button.Label").c_str()),
            SelectiveText((wxString("ControlPoints.") + word + "Button.Tooltip").c_str()),
            TextualButton::TxtBtnStd);
        b->SetName(name);
        // Both buttons start disabled and wait for SetDuplicateDeleteButton.
        b->Enable(false);
        Bind(b->GetId(), name, wxEVT_COMMAND_BUTTON_CLICKED);
        return b;
    };
    _duplicateButton = button("Duplicate", "KSW_3_0.BtnDuplicateControlPoint");
    _deleteButton = button("Delete", "KSW_3_0.BtnDeleteControlPoint");
    auto* separator = new Separator(points, wxID_ANY, wxHORIZONTAL, Separator::StyleDark,
                                    wxDefaultPosition, wxDefaultSize, 0, "separator");

    auto* addRow = new wxBoxSizer(wxHORIZONTAL);
    addRow->Add(add, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 15);
    addRow->Add(addLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 15);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(_duplicateButton, 0, wxLEFT, 15);
    buttons->AddStretchSpacer(1);
    buttons->Add(_deleteButton, 0, wxRIGHT, 15);
    pointSizer->Add(addRow, 0, wxTOP | wxBOTTOM, 20);
    pointSizer->Add(_cpList, 0, wxEXPAND);
    pointSizer->Add(separator, 0, wxEXPAND | wxTOP | wxBOTTOM, 10);
    pointSizer->Add(buttons, 0, wxEXPAND | wxBOTTOM, 10);
    points->SetSizer(pointSizer);

    auto* ranges = new wxPanel(notebook, wxID_ANY);
    auto* rangeSizer = new wxBoxSizer(wxVERTICAL);
    const wxString rangesName = ParamName("ColorRangesPanel");
    // The result of the read is not checked; 3 is the count if the read leaves the variable alone.
    long count = 3;
    _params->GetIntParam(rangesName + ".NrOfColours", &count);
    auto* rangePanel = new KSW3VariableSliderPanel(
        ranges, int(wxNewId()), 2, int(count), 100, 0, 100, 200, "%", nullptr, 0, nullptr, _handler,
        _method, _idNames, _params, rangesName, "OutputSharpening");
    Bind(rangePanel->GetId(), rangesName + ".NrOfColours", wxEVT_COMMAND_ENTER);
    rangeSizer->Add(rangePanel, 0, wxEXPAND | wxTOP, 15);
    ranges->SetSizer(rangeSizer);

    // The order of the pages matters: the stored method is used as the page index below, 0 for
    // control points and 1 for colour ranges.
    notebook->AddPage(points, SelectiveText("ControlPoints.title"), false);
    notebook->AddPage(ranges, SelectiveText("ColorRanges.title"), false);

    long chosen = 0;
    // A missing value or one without a page, such as 2, becomes 0. The result is written back
    // before the combo box is tied to the parameter, so both start from a valid choice.
    if (!_params->GetIntParam(methodName, &chosen) || (chosen != 0 && chosen != 1)) {
        chosen = 0;
    }
    _params->SetIntParam(methodName, chosen, false);
    Bind(method->GetId(), methodName, wxEVT_COMMAND_COMBOBOX_SELECTED);
    _params->SetParamControl(methodName, method, false);
    notebook->SelectPage(int(chosen));

    sizer->Add(method, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 15);
    sizer->Add(notebook, 0, wxEXPAND | wxBOTTOM, 15);
    content->SetSizer(sizer);
    return content;
}

// Brings the list box up to date after a change to the on-image points, doing no more than the
// event calls for: sizes only, a full rebuild, or the selection.
void KSW3FilterPanelOutputSharpening::PreviewObjectUpdate(PreviewChildObjectList*,
                                                          PreviewChildEvent* event,
                                                          PreviewChildObject* object,
                                                          const wxRect&) {
    // While OnSelectItem selects an object, the notice about that same object is dropped.
    // Otherwise UpdateSelectedStates would write the half-updated states back into the list the
    // user has just clicked.
    if (!event || !_cpList || (object && object == _selecting)) {
        return;
    }
    // Holds back repainting while rows change. Every case has to reach the Thaw below, so a return
    // inside the switch would leave the list frozen.
    _cpList->Freeze();
    switch (event->GetType()) {
        case PreviewChildEvent::EventChanged:
            UpdateListBoxData(PreviewChildEvent::EventChanged);
            break;
        case PreviewChildEvent::EventAdded:
        case PreviewChildEvent::EventRemoved:
            UpdateListBoxData(event->GetType());
            break;
        case PreviewChildEvent::EventSelected:
        case PreviewChildEvent::EventDeselected:
            UpdateSelectedStates();
            break;
        case PreviewChildEvent::EventValue:
            // Only a value event without a parameter name counts as a change of the point; one
            // that names a parameter leaves the list alone.
            if (const auto* value = dynamic_cast<PreviewChildEventUpdateVal*>(event);
                value && value->GetParamName().empty()) {
                UpdateListBoxData(PreviewChildEvent::EventChanged);
            }
            break;
        default:
            break;
    }
    _cpList->Thaw();
}

// An empty object list clears the rows whatever the kind. Added and removed rebuild everything,
// and changed rewrites the sizes in place, which needs one row per object in the same order.
void KSW3FilterPanelOutputSharpening::UpdateListBoxData(int kind) {
    if (!_objects || !_cpList) {
        return;
    }
    // Held while the objects are walked. The early return above comes before the lock; a return
    // added further down would have to unlock first.
    _objects->ReadLockObjectList();
    if (_objects->GetCount() == 0) {
        _cpList->Clear();
    } else if (kind == PreviewChildEvent::EventAdded || kind == PreviewChildEvent::EventRemoved) {
        // Rebuilt from scratch because labels and parameter names go by position. When the second
        // of three points goes, the third becomes number 2 and reads Handle[1].
        _cpList->Clear();
        const wxString label = SelectiveText("ControlPoints.NameControlPoint.Label");
        int row = 0;
        for (PreviewChildObject* object : *_objects) {
            const int n = _cpList->Append(label + wxString::Format(" %d", row + 1));
            const wxString handle = ParamName(wxString::Format("Handle[%d]", row));
            // These starting values, inking on and effect off, apply when a read leaves the
            // variable alone.
            long inking = 1;
            _params->GetIntParam(handle + ".Inking", &inking);
            long effect = 0;
            _params->GetIntParam(handle + ".EffectActive", &effect);
            _cpList->SetSizeValue(n, SizePercent(object));
            _cpList->SetInkingValue(n, inking != 0);
            _cpList->SetEffectValue(n, effect != 0);
            // Clear has dropped the selection, so it is restored from the objects.
            if (object->IsSelected()) {
                _cpList->Select(n);
            }
            ++row;
        }
        _cpList->Enable(true);
    } else if (kind == PreviewChildEvent::EventChanged) {
        int row = 0;
        for (PreviewChildObject* object : *_objects) {
            _cpList->SetSizeValue(row++, SizePercent(object));
        }
    }
    _objects->ReadUnlockObjectList();
    Refresh();
}

// Copies the selection from the on-image points to the list; OnSelectItem does the reverse.
void KSW3FilterPanelOutputSharpening::UpdateSelectedStates() {
    if (!_objects || !_cpList) {
        return;
    }
    _objects->ReadLockObjectList();
    int row = 0;
    for (PreviewChildObject* object : *_objects) {
        // The list may be shorter than the object list; with 2 rows and 3 objects the third is
        // passed over.
        if (row >= int(_cpList->GetCount())) {
            break;
        }
        if (object->IsSelected()) {
            _cpList->Select(row);
        } else {
            _cpList->Deselect(row);
        }
        ++row;
    }
    _objects->ReadUnlockObjectList();
    Layout();
    Refresh();
}

// Copies the list's selection to the on-image points. Each object is set, not just the clicked
// one, because the list allows several rows to be selected at once.
void KSW3FilterPanelOutputSharpening::OnSelectItem(wxCommandEvent&) {
    if (!_objects || !_cpList) {
        return;
    }
    _objects->ReadLockObjectList();
    for (PreviewChildObject* object : *_objects) {
        // Set before Select, so that PreviewObjectUpdate can recognise the notice this causes.
        _selecting = object;
        const auto* point = dynamic_cast<const ControlPoint*>(object);
        // The row comes from the point's own number, not from its place in the loop. Objects that
        // are no control point get -1 and are deselected.
        const int row = point ? point->GetNr() : -1;
        object->Select(row >= 0 && _cpList->IsSelected(row));
    }
    // Must be reset, or later events about the last object would go on being ignored.
    _selecting = nullptr;
    _objects->ReadUnlockObjectList();
}

// Switches both buttons together; a button that does not exist is passed over.
void KSW3FilterPanelOutputSharpening::SetDuplicateDeleteButton(bool on) {
    if (_duplicateButton) {
        _duplicateButton->Enable(on);
    }
    if (_deleteButton) {
        _deleteButton->Enable(on);
    }
}
