/*
 * Builds the noise reduction page with its control points and keeps three views of each point in
 * step: the object in m_cpList, its numbered entries in m_params and its row in m_cpListBox. Page
 * controls and preview gestures reach HandleVelm, which arms the placing tool, places, duplicates,
 * deletes or resets. Changes to the list come back through PreviewObjectUpdate, which queues them,
 * except removals, for OnPreviewChildObjectUpdate to refresh the box and store the points. Much of
 * the code relies on a point's number being its position in the list and its row in the box, so
 * numbers must run from 0 without gaps in list order.
 */
#include <algorithm>
#include <memory>
#include <vector>

#include <wx/sizer.h>

#include "classic/controls/CPListbox.h"
#include "classic/controls/Slider.h"
#include "classic/host/ColourServices.h"
#include "classic/host/PSDim.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/TextualButton.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/ChannelMode.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/controlpoint/PreviewChildNoiseControlPoint.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/dialog/art/BlockControlPoint.xpm"
#include "plugin/rinmoor/dialog/art/CursorAddCP.xpm"
#include "plugin/rinmoor/dialog/art/EffectControlPoint.xpm"

namespace {

// Root of the parameter names for this page. A point's number follows it directly, next to plain
// settings such as Cnt and InkCP, so code that walks this prefix has to tell numbers from words.
const char kVelm[] = "Rinmoor_2_0.Ctrl.NR.rmv.Velm";
const char kGlobal[] = "Rinmoor_2_0.Ctrl.NR.rmv.global";
const char kVelmTexts[] = "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Velm.";

// Point 2 is stored as Rinmoor_2_0.Ctrl.NR.rmv.Velm.2, with its Pos, ImgSize and EffectActive
// entries one level below that name.
wxString PointName(int n) {
    return wxString::Format("%s.%d", kVelm, n);
}

wxString Text(const wxString& key) {
    return Translation::GetString(key);
}

}  // namespace

// One overlay event, handled on the dialog's queue once the operation that
// reported it has finished.
struct _ChildObjectUpdateInfo {
    PreviewChildObjectList* list;
    // Owned copy of the event: the reporter's own event may be gone by the time the queue gets
    // here.
    std::unique_ptr<PreviewChildEvent> event;
    // Not owned, and possibly deleted while the event waited. Look it up in the list before
    // following the pointer.
    PreviewChildObject* object;
    wxRect rect;
};

// Builds the page from top to bottom: two strength sliders, the two add buttons, the point list,
// then Duplicate and Delete. Control names use pagePrefix, while the buttons are tied to m_params
// under kVelm and the sliders under globalPrefix. The caller receives a newly allocated PageEntry.
PageEntry* Rinmoor2Dialog::CreateVelmPage(ChoicebookPanel* book, const wxString& pagePrefix,
                                          const wxString& globalPrefix) {
    auto* page = new wxPanel(book, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(0, 15, 0, wxEXPAND);
    const std::pair<const char*, const char*> strengths[] = {{"NoiseCntr", "ContrastNoise"},
                                                             {"NoiseCol", "ColourNoise"}};
    for (const auto& [key, label] : strengths) {
        const wxString name = globalPrefix + "." + key;
        auto* slider = new Slider(
            page, NewControlId(name, wxEVT_COMMAND_SLIDER_UPDATED), 0, 100, 200, wxDefaultPosition,
            wxDefaultSize,
            Text(wxString("@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Common.") + label + ".Label"),
            "%", Slider::StyleOneRow, false, 7, 1);
        // A gray image has no colour noise to reduce, so this slider is shown but cannot be moved.
        if (wxString(key) == "NoiseCol" && m_colourModel == ColourModeGray) {
            slider->Enable(false);
        }
        long value = 0;
        // A parameter that is not stored yet leaves the slider at the value it was built with.
        if (m_params->GetIntParam(name, &value)) {
            slider->SetValue(int(value), true, true);
        }
        m_params->SetParamControl(name, slider, false);
        int left = 0, right = 0;
        slider->GetSpaces(&left, &right);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        // The slider reports the blank space it has on either side, and the row adds just what is
        // missing up to the page margins of 24 and 22. With 10 blank on the left the spacer is 14;
        // with 30 it is 0, since a spacer must not be negative.
        row->Add(std::max(0, 24 - left), 0);
        row->Add(slider, 1);
        row->Add(std::max(0, 22 - right), 0);
        sizer->Add(row, 0, wxEXPAND | (wxString(key) == "NoiseCol" ? wxBOTTOM : 0),
                   wxString(key) == "NoiseCol" ? 32 : 0);
    }

    // NewControlId takes a single event type, but the list answers to three, so its id, its entry
    // in m_controlNames and its handlers are set up by hand. Selection goes to its own handler
    // instead of the general OnDynamicEvent.
    const int listId = int(wxNewId());
    m_cpListBox = new CPListbox(page, listId, wxDefaultPosition, wxSize(200, 0),
                                wxBORDER_NONE | wxLB_EXTENDED, wxDefaultValidator, "CPListBox",
                                true, false, false, false, false, false);
    m_controlNames[listId] = pagePrefix + ".CPListBox";
    Connect(listId, wxEVT_COMMAND_CHECKBOX_CLICKED,
            wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent));
    Connect(listId, wxEVT_COMMAND_ENTER, wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent));
    Connect(listId, wxEVT_COMMAND_LISTBOX_SELECTED,
            wxCommandEventHandler(Rinmoor2Dialog::OnSelectCPListItem));
    m_params->SetParamControl("CPListBox", m_cpListBox, false);
    m_cpListBox->SetForegroundColour(wxColour(157, 157, 157));
    m_cpListBox->SetBackgroundColour(wxColour(51, 51, 51));
    // The list stays disabled until UpdateListBoxData fills it with at least one point.
    m_cpListBox->Enable(false);

    auto textButton = [&](const char* key, const char* texts) {
        const wxString name = pagePrefix + "." + key;
        auto* button = new TextualButton(page, NewControlId(name, wxEVT_COMMAND_BUTTON_CLICKED),
                                         Text(wxString(kVelmTexts) + texts + ".Label"),
                                         Text(wxString(kVelmTexts) + texts + ".Tooltip"),
                                         TextualButton::TxtBtnStd);
        m_params->SetParamControl(wxString(kVelm) + "." + key, button, false);
        return button;
    };
    TextualButton* duplicate = textButton("Duplicate", "DuplicateCP");
    TextualButton* remove = textButton("Delete", "DelCP");
    auto addButton = [&](const char* key, const char* const* image, const char* const* disabled) {
        const wxString name = pagePrefix + "." + key;
        auto* button =
            new BigIconicButton(page, NewControlId(name, wxEVT_COMMAND_BUTTON_CLICKED), image,
                                disabled, Text(wxString(kVelmTexts) + "AddCP.Tooltip"), false);
        button->SetName(name);
        // As a toggle the button can stay down while its tool is armed. ArmCtrlPointTool presses
        // it, and PlaceCtrlPoint releases it when the gesture ends.
        button->SetToggle(true);
        m_params->SetParamControl(wxString(kVelm) + "." + key, button, false);
        return button;
    };
    m_addCp100Button =
        addButton("Add.100", EffectControlPointStdRGBA_xpm, EffectControlPointDisabledRGBA_xpm);
    m_addCp0Button =
        addButton("Add.0", BlockControlPointStdRGBA_xpm, BlockControlPointDisabledRGBA_xpm);

    auto* adders = new wxBoxSizer(wxHORIZONTAL);
    adders->Add(24, 0);
    adders->Add(m_addCp0Button);
    // The stretching spacer pushes the two add buttons to opposite margins, as the one between
    // Duplicate and Delete does below.
    adders->Add(1, 0, 1);
    adders->Add(m_addCp100Button);
    adders->Add(22, 0);
    sizer->Add(adders, 0, wxEXPAND | wxBOTTOM, 4);
    sizer->Add(0, 35, 0, wxEXPAND);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(24, 0);
    listRow->Add(m_cpListBox, 1);
    listRow->Add(22, 0);
    sizer->Add(listRow, 0, wxEXPAND | wxBOTTOM, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(24, 0);
    buttons->Add(duplicate, 0, wxEXPAND);
    buttons->Add(0, 0, 1);
    buttons->Add(remove, 0, wxEXPAND);
    buttons->Add(22, 0);
    sizer->Add(buttons, 0, wxEXPAND);
    sizer->Add(25, 25);
    CreateMoreSection(page, pagePrefix, false, sizer);
    page->SetSizer(sizer);
    return new PageEntry{page, Text("@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Method.Velm"), 0};
}

// Rebuilds the point object stored under number n, or returns null when no point is held there.
// The stored EffectActive state is not read: a restored point comes back active. Its colour is
// sampled again from the current image, and is left unset if that fails.
PreviewChildObject* Rinmoor2Dialog::CreateCPFromParams(int n) {
    ControlPoint* stored = nullptr;
    if (!m_params->GetControlPointParam(PointName(n), &stored) || !stored) {
        return nullptr;
    }
    auto* point = new PreviewChildNoiseControlPoint(m_cpList, PSDimGetFilterRect(m_filterRecord),
                                                    GetFont(), stored->GetPosition());
    point->SetRelRadius(stored->GetRelRadius());
    point->SetCtrl(size_t(0), stored->GetCtrl(0));
    point->SetCtrl(size_t(1), stored->GetCtrl(1));
    point->SetNr(n);
    stExtColourInfo colour{};
    if (GetColour(stored->GetPosition(), &colour)) {
        point->SetColour(&colour);
    }
    m_params->SetIntParam(PointName(n) + ".EffectActive", 1, false);
    return point;
}

// Turns stored parameters back into point objects. It rebuilds points only while the list is
// empty, so a second call cannot create them twice; otherwise it just refreshes the box.
void Rinmoor2Dialog::RestoreControlPoints() {
    // A damaged block can claim any count and leave gaps: the points it holds
    // below that count come back in order, numbered from 0 without gaps, and
    // are stored again under those numbers.
    const long count = IntParam(wxString(kVelm) + ".Cnt");
    if (count <= 0 || !m_cpList->IsEmpty()) {
        UpdateListBoxData(PreviewChildEvent::EventAdded);
        return;
    }
    const wxString prefix = wxString(kVelm) + ".";
    std::vector<long> numbers;
    for (auto it = m_params->begin(prefix); it != m_params->end(); ++it) {
        long number = 0;
        ControlPoint* stored = nullptr;
        // ToLong succeeds only when the whole text is a number, so Velm.3 is taken here while
        // Velm.3.Pos and Velm.Cnt are passed over.
        if (it.GetName().Mid(prefix.length()).ToLong(&number, 10) && number >= 0 &&
            number < count && m_params->GetControlPointParam(it.GetName(), &stored) && stored) {
            numbers.push_back(number);
        }
    }
    // Numbers have to ascend for the closing up below: each point then moves down or stays, and
    // cannot land on one still waiting to be read.
    std::sort(numbers.begin(), numbers.end());
    int made = 0;
    // With a count of 5 and points held at 1 and 3, entry 1 moves to 0 and entry 3 to 1, which
    // leaves made at 2. If a point cannot be created, made stays where it is and the next point
    // takes that number.
    for (long number : numbers) {
        if (number != made) {
            // The name below holds no point (or it would come first): free it.
            DeleteCPParams(made);
            RenameCPParams(int(number), made);
        }
        if (CreateCPFromParams(made)) {
            ++made;
        }
    }
    // What is left above the points (stale or damaged entries) goes, so that
    // the next point placed can take its number.
    std::vector<wxString> stale;
    // Names are gathered first and deleted afterwards, so the parameters do not change under the
    // iterator. BeforeFirst cuts 3.Pos down to 3, so the entries below a stale point are caught as
    // well, while names such as Cnt do not parse and stay.
    for (auto it = m_params->begin(prefix); it != m_params->end(); ++it) {
        long number = 0;
        if (it.GetName().Mid(prefix.length()).BeforeFirst('.').ToLong(&number, 10) &&
            number >= made) {
            stale.push_back(it.GetName());
        }
    }
    for (const wxString& name : stale) {
        m_params->Delete(name);
    }
    m_params->SetIntParam(wxString(kVelm) + ".Cnt", made, false);
    UpdateListBoxData(PreviewChildEvent::EventAdded);
}

// Brings the box in line with the list. Added and removed rebuild all rows, since labels and
// positions shift; changed rewrites just the two strengths and so leaves rows and selection alone.
// With an empty list the box is cleared whatever the type.
void Rinmoor2Dialog::UpdateListBoxData(int type) {
    if (!m_cpListBox) {
        return;
    }
    m_cpList->ReadLockObjectList();
    if (m_cpList->GetCount() < 1) {
        m_cpListBox->Clear();
    } else if (type == PreviewChildEvent::EventAdded || type == PreviewChildEvent::EventRemoved) {
        m_cpListBox->Clear();
        int k = 1;
        for (PreviewChildObject* object : *m_cpList) {
            const auto* point = dynamic_cast<ControlPoint*>(object);
            const int row =
                m_cpListBox->Append(Text(wxString(kVelmTexts) + "ControlPointList.CPName") +
                                    wxString::Format(" %d", k));
            if (point) {
                m_cpListBox->SetFormattedSizeValue(
                    row, wxString::Format("%d%%, %d%%", point->GetCtrl(0), point->GetCtrl(1)));
            }
            // Labels count from 1 but parameters from 0: the row labelled 1 shows the state of
            // point 0. A missing entry counts as active.
            long active = 1;
            m_params->GetIntParam(PointName(k - 1) + ".EffectActive", &active);
            m_cpListBox->SetEffectValue(row, active != 0);
            if (object->IsSelected()) {
                m_cpListBox->Select(row);
            }
            ++k;
        }
        m_cpListBox->Enable(true);
    } else if (type == PreviewChildEvent::EventChanged) {
        int row = 0;
        for (PreviewChildObject* object : *m_cpList) {
            if (const auto* point = dynamic_cast<ControlPoint*>(object)) {
                m_cpListBox->SetFormattedSizeValue(
                    row, wxString::Format("%d%%, %d%%", point->GetCtrl(0), point->GetCtrl(1)));
            }
            ++row;
        }
    }
    m_cpList->ReadUnlockObjectList();
    // The number of rows can alter the height of the page, so the scrollable area is measured
    // again.
    if (m_controlPanel) {
        m_controlPanel->UpdateVirtualSize();
    }
    m_cpListBox->Refresh(true);
}

// Sends an event to its action by rest, the part of the control's name after prefix. Events from
// the preview are placing gestures, whatever their name says, and are taken first.
void Rinmoor2Dialog::HandleVelm(wxCommandEvent& event, const wxString& prefix,
                                const wxString& rest) {
    if (event.GetId() == IdPreview) {
        PlaceCtrlPoint(event, rest);
        return;
    }
    if (rest.StartsWith("Add")) {
        ArmCtrlPointTool(prefix + "." + rest, rest.StartsWith("Add.100") ? 100 : 0, true);
    } else if (rest.StartsWith("Delete")) {
        DeleteControlPoints(false, false);
    } else if (rest.StartsWith("Duplicate")) {
        HandleDuplicateSelectedCtrlPoints();
    } else if (HandleMoreSetting(event, prefix, rest)) {
    } else if (rest.StartsWith("Rst")) {
        if (ShowQuestionDialog(Text("@Rinmoor2.WarningsErrors.WarningResetVelm"),
                               "ShowWarningReset") != ResultLayer) {
            return;
        }
        // Silent, because the user has just agreed to the reset: no second question, and a single
        // ParamChange at the end once all the values are in place.
        DeleteControlPoints(true, true);
        m_params->SetIntParam(wxString(kGlobal) + ".NoiseCntr", 100, true);
        m_params->SetIntParam(wxString(kGlobal) + ".NoiseCol", 100, true);
        m_params->SetIntParam(prefix + ".Details", 50, true);
        m_params->SetBoolParam(prefix + ".CBDetails", false, true);
        m_params->SetBoolParam(prefix + ".Artifacts", false, true);
        m_params->SetIntParam(prefix + ".Cnt", 0, false);
        m_params->SetBoolParam(prefix + ".CBDebanding", false, true);
        m_params->SetIntParam(prefix + ".RBGDebanding", 0, true);
        m_params->SetIntParam(prefix + ".SLDebanding", 10, true);
        ParamChange(true);
    } else if (event.GetEventType() == wxEVT_COMMAND_CHECKBOX_CLICKED && rest == "CPListBox" &&
               event.GetString() == "EffectActive") {
        HandleToggleInking(event.GetInt());
    }
}

// Arms the tool without a click on its button, so ArmCtrlPointTool has to set both buttons itself.
void Rinmoor2Dialog::AddCtrlPoint(int kind) {
    ArmCtrlPointTool(wxString(kVelm) + (kind != 0 ? ".Add.100" : ".Add.0"), kind, false);
}

// Puts the preview and the navigator into placing mode under the same tool name. PlaceCtrlPoint
// tells the two kinds apart by that ending, Add.0 or Add.100. Either view may be absent.
void Rinmoor2Dialog::ArmCtrlPointTool(const wxString& tool, int kind, bool fromButton) {
    if (m_preview) {
        m_preview->SetMouseModeTool(tool, CursorAddCP_xpm, nullptr, 10, 10, -1, -1);
        // Tool -1 leaves no tool of the preview panel selected while placing; PlaceCtrlPoint goes
        // back to tool 0 afterwards.
        if (m_previewPanel) {
            m_previewPanel->SelectTool(-1);
        }
        if (m_addCp0Button && m_addCp100Button) {
            if (fromButton) {
                BigIconicButton* pressed = kind == 100 ? m_addCp100Button : m_addCp0Button;
                BigIconicButton* other = kind == 100 ? m_addCp0Button : m_addCp100Button;
                pressed->SetState(true);
                if (other->IsHeldDown()) {
                    other->SetState(false);
                }
            } else {
                m_addCp0Button->SetState(kind == 0);
                m_addCp100Button->SetState(kind == 100);
            }
        }
    }
    if (m_navigator) {
        m_navigator->SetMouseModeTool(tool, CursorAddCP_xpm, nullptr, 10, 10, -1, -1);
    }
    // Placing excludes the rectangle tool and pin mode, so both are ended here; otherwise two
    // tools would claim the same gesture.
    if (m_preview || m_navigator) {
        if (m_addRectButton && m_addRectButton->IsHeldDown()) {
            m_addRectButton->SetState(false);
        }
        m_rectToolActive = false;
        if (m_navigator && m_navigator->IsInPinMode()) {
            m_navigator->EndPinMode(true);
        }
    }
}

// Makes a point with its number and, when the image can be sampled there, its colour. Callers must
// read the list's count for the number before this call, and must set radius and strengths before
// storing the point.
PreviewChildNoiseControlPoint* Rinmoor2Dialog::NewControlPoint(const wxPoint& at, int number) {
    auto* point = new PreviewChildNoiseControlPoint(m_cpList, PSDimGetFilterRect(m_filterRecord),
                                                    GetFont(), at);
    point->SetNr(number);
    stExtColourInfo colour{};
    if (GetColour(at, &colour)) {
        point->SetColour(&colour);
    }
    return point;
}

// Writes a new point and its side entries, and marks it active.
void Rinmoor2Dialog::StoreControlPoint(ControlPoint* point, const wxPoint& at) {
    const int n = point->GetNr();
    const wxString name = PointName(n);
    m_params->SetControlPointParam(name, point);
    m_params->SetParamControl(name, nullptr, false);
    m_params->SetPointParam(name + ".Pos", at, false);
    m_params->SetParamControl(name + ".Pos", nullptr, false);
    m_params->SetSizeParam(name + ".ImgSize", PSDimGetImageSize(m_filterRecord));
    m_params->SetParamControl(name + ".ImgSize", nullptr, false);
    m_params->SetIntParam(name + ".EffectActive", 1, false);
    // Right only for the point with the highest number: storing point 5 gives a count of 6, but
    // storing point 2 again through here would cut the count to 3. Changes to existing points are
    // therefore written elsewhere.
    m_params->SetIntParam(wxString(kVelm) + ".Cnt", n + 1, false);
}

// Gesture 4 creates and stores the point, gesture 6 finishes it and disarms the tool, and other
// values do nothing. Between the two, m_newRect remembers the new point.
void Rinmoor2Dialog::PlaceCtrlPoint(wxCommandEvent& event, const wxString& rest) {
    const int gesture = event.GetInt();
    if (gesture == 4) {
        m_rectValid = event.GetExtraLong() != 0;
        if (const auto* at = static_cast<const wxPoint*>(event.GetClientData())) {
            m_rectStart = *at;
        }
        if (!m_rectValid) {
            m_newRect = nullptr;
            return;
        }
        // Add.100 does not begin with Add.0, so this test separates the two kinds.
        const bool block = rest.StartsWith("Add.0");
        const int value = block ? 0 : 100;
        const int n = int(m_cpList->GetCount());
        PreviewChildNoiseControlPoint* point = NewControlPoint(m_rectStart, n);
        m_cpList->DeselectAll();
        point->SetRelRadius(0.3);
        point->SetCtrl(size_t(0), value);
        point->SetCtrl(size_t(1), value);
        StoreControlPoint(point, m_rectStart);
        const wxString global(kGlobal);
        // The first effect point, placed while both global strengths are still at 100, sets them
        // to 0. A block point, a later point or a global value already changed from 100 leaves
        // them as they are.
        if (!block && n == 0 && IntParam(global + ".NoiseCntr") == 100 &&
            IntParam(global + ".NoiseCol") == 100) {
            m_params->SetIntParam(global + ".NoiseCntr", 0, true);
            m_params->SetIntParam(global + ".NoiseCol", 0, true);
        }
        ParamChange(true);
        m_newRect = point;
    } else if (gesture == 6) {
        // The point may have been deleted between the two gestures, so the list is asked before
        // the pointer is used.
        if (m_rectValid && m_newRect && m_cpList->Contains(m_newRect)) {
            m_newRect->Select(true);
            ParamChange(true);
        }
        m_newRect = nullptr;
        if (m_previewPanel) {
            m_previewPanel->SelectTool(0);
        }
        if (m_navigator) {
            m_navigator->SetMouseModeStd();
        }
        if (m_addCp0Button) {
            m_addCp0Button->SetState(false);
        }
        if (m_addCp100Button) {
            m_addCp100Button->SetState(false);
        }
    }
}

void Rinmoor2Dialog::HandleSelectAllCtrlPoints() {
    for (PreviewChildObject* object : *m_cpList) {
        object->Select(true);
    }
    ParamChange(true);
}

// Copies each selected point 30 pixels right and down, then moves the selection from the originals
// to the copies. Copies take radius and strengths from the source but start out active, even if
// the source was switched off.
void Rinmoor2Dialog::HandleDuplicateSelectedCtrlPoints() {
    int first = -1;
    const wxRect area =
        m_preview ? m_preview->GetPreviewRect() : PSDimGetFilterRect(m_filterRecord);
    // The walk reads the end again after every step: copies are visited too,
    // and, unselected, are not copied again.
    for (auto it = m_cpList->begin(); it != m_cpList->end(); ++it) {
        PreviewChildObject* object = *it;
        auto* source = dynamic_cast<ControlPoint*>(object);
        if (!source || !object->IsSelected()) {
            continue;
        }
        // Read afresh for each copy, before it is made, so the numbers continue the list: with 3
        // points the first copy is 3 and the next 4.
        const int n = int(m_cpList->GetCount());
        wxPoint at = source->GetPosition() + wxPoint(30, 30);
        // Keeps the copy on the last pixel column or row of the area. With x from 0 and a width of
        // 200, a source at 190 gives 199 rather than 220.
        at.x = std::min(at.x, area.x + area.width - 1);
        at.y = std::min(at.y, area.y + area.height - 1);
        PreviewChildNoiseControlPoint* copy = NewControlPoint(at, n);
        copy->SetRelRadius(source->GetRelRadius());
        copy->SetCtrl(size_t(0), source->GetCtrl(0));
        copy->SetCtrl(size_t(1), source->GetCtrl(1));
        StoreControlPoint(copy, at);
        if (first < 0) {
            first = n;
        }
        object->Select(false);
    }
    // No copy leaves first at -1. A copy cannot be number 0, because its source is already in the
    // list.
    if (first > 0) {
        int position = 0;
        for (PreviewChildObject* object : *m_cpList) {
            if (position++ >= first) {
                object->Select(true);
            }
        }
    }
    ParamChange(true);
}

// Deletes the selected points, or all of them, and closes the gaps in the numbers. Silent skips
// both the question and ParamChange, for callers that do these themselves.
void Rinmoor2Dialog::DeleteControlPoints(bool all, bool silent) {
    const int count0 = int(m_cpList->GetCount());
    std::vector<PreviewChildObject*> doomed;
    int remaining = 0;
    // Objects are collected before anything is deleted, so the list is not altered during the walk
    // and a refusal leaves it untouched.
    for (PreviewChildObject* object : *m_cpList) {
        if (all || object->IsSelected()) {
            doomed.push_back(object);
        } else {
            ++remaining;
        }
    }
    if (!silent && doomed.size() > 1 &&
        ShowQuestionDialog(Text("@Rinmoor2.WarningsErrors.WarningDelCP"), "ShowWarningDelCP") !=
            ResultLayer) {
        UpdateListBoxData(PreviewChildEvent::EventRemoved);
        return;
    }
    // New numbers by old number: -1 for a deleted point. Numbers outside the
    // list's range (there are none while the list keeps its order) are left.
    std::vector<int> numbers(size_t(count0), 0);
    m_params->SetIntParam(wxString(kVelm) + ".Cnt", remaining, false);
    for (PreviewChildObject* object : doomed) {
        const auto* point = dynamic_cast<ControlPoint*>(object);
        // The number has to be read now, as the object is gone before it is needed again for the
        // survivors.
        const int number = point ? point->GetNr() : -1;
        // Leaving the list comes before the delete: the removal is reported to listeners at once,
        // while the object still exists.
        m_cpList->Delete(object);
        if (number >= 0) {
            DeleteCPParams(number);
            if (number < count0) {
                numbers[size_t(number)] = -1;
            }
        }
        delete object;
    }
    int k = 0;
    // A 0 still means a surviving point here. With 5 points of which 1 and 3 were deleted, 0 -1 0
    // -1 0 becomes 0 -1 1 -1 2.
    for (int& number : numbers) {
        if (number == 0) {
            number = k++;
        }
    }
    for (PreviewChildObject* object : *m_cpList) {
        if (auto* point = dynamic_cast<ControlPoint*>(object)) {
            const int old = point->GetNr();
            if (old >= 0 && old < count0 && numbers[size_t(old)] >= 0) {
                // Walking in list order moves entries downwards one after another, so the target
                // name belonged to a deleted point or to one that has already moved. In another
                // order a rename could hit a live entry.
                RenameCPParams(old, numbers[size_t(old)]);
                point->SetNr(numbers[size_t(old)]);
            }
        }
    }
    if (!silent) {
        ParamChange(true);
    }
    // Removals were already shown one by one, but with the old numbers. This rebuild reads the
    // active states under the new ones.
    UpdateListBoxData(PreviewChildEvent::EventRemoved);
}

// Removes the point's own entry and the three below it. This list of parts has to match the one in
// RenameCPParams and what StoreControlPoint writes; a part left out would stay behind and pass to
// the next point with that number.
void Rinmoor2Dialog::DeleteCPParams(int n) {
    const wxString name = PointName(n);
    for (const char* part : {"", ".Pos", ".ImgSize", ".EffectActive"}) {
        m_params->Delete(name + part);
    }
}

void Rinmoor2Dialog::RenameCPParams(int from, int to) {
    if (from == to) {
        return;
    }
    for (const char* part : {"", ".Pos", ".ImgSize", ".EffectActive"}) {
        m_params->Rename(PointName(from) + part, PointName(to) + part);
    }
}

// Flips the active state of the point in the given row. The walk serves to check that the row
// exists; for one outside the list no parameter is written. A missing state counts as active, so
// the first toggle stores 0.
void Rinmoor2Dialog::HandleToggleInking(int row) {
    int position = 0;
    for (PreviewChildObject* object : *m_cpList) {
        if (position++ == row) {
            const wxString name = PointName(row) + ".EffectActive";
            long active = 1;
            m_params->GetIntParam(name, &active);
            m_params->SetIntParam(name, active == 0 ? 1 : 0, false);
            (void)object;
            break;
        }
    }
    ParamChange(true);
}

void Rinmoor2Dialog::UpdateCPSelectedStates() {
    if (!m_cpListBox) {
        return;
    }
    // The dialog stops listening while it copies the selection into the box, so changes made here
    // do not come back to it as new events.
    m_cpList->DeleteListener(this);
    m_cpList->ReadLockObjectList();
    unsigned int row = 0;
    for (PreviewChildObject* object : *m_cpList) {
        // Added points reach the box through the queue, so it can briefly have fewer rows than the
        // list has points.
        if (row >= m_cpListBox->GetCount()) {
            break;
        }
        if (object->IsSelected()) {
            m_cpListBox->Select(int(row));
        } else {
            m_cpListBox->Deselect(int(row));
        }
        ++row;
    }
    m_cpList->ReadUnlockObjectList();
    m_cpList->AddListener(this);
    m_cpListBox->Refresh(true);
}

// Carries the box's selection over to the points, the opposite direction to
// UpdateCPSelectedStates. The point's number serves as its row.
void Rinmoor2Dialog::OnSelectCPListItem(wxCommandEvent&) {
    if (m_closing || !m_cpListBox) {
        return;
    }
    std::vector<std::pair<PreviewChildObject*, bool>> wanted;
    m_cpList->ReadLockObjectList();
    for (PreviewChildObject* object : *m_cpList) {
        if (const auto* point = dynamic_cast<ControlPoint*>(object)) {
            wanted.emplace_back(object, m_cpListBox->IsSelected(point->GetNr()));
        }
    }
    m_cpList->ReadUnlockObjectList();
    // Selecting notifies the listeners, which read the list: outside the lock.
    for (const auto& [object, selected] : wanted) {
        object->Select(selected);
    }
}

// Entry for events from both lists. Rectangle events are handled at once; point events are copied
// and queued, so the operation that raised them can finish first.
void Rinmoor2Dialog::PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                                         PreviewChildObject* object, const wxRect& rect) {
    if (m_closing || !event) {
        return;
    }
    if (list == m_rectList) {
        RectListUpdate(event);
        return;
    }
    if (list != m_cpList) {
        return;
    }
    // Shared ownership, because CallAfter copies the function it is given and the struct, holding
    // a unique_ptr, cannot be copied.
    auto info = std::make_shared<_ChildObjectUpdateInfo>(_ChildObjectUpdateInfo{
        list, std::unique_ptr<PreviewChildEvent>(event->Copy()), object, rect});
    if (event->GetType() == PreviewChildEvent::EventRemoved) {
        // The object goes as soon as its removal returns.
        OnPreviewChildObjectUpdate(*info);
        return;
    }
    CallAfter([this, info] { OnPreviewChildObjectUpdate(*info); });
}

// Acts on one event, mostly some time after it was raised, so closing is tested again here.
void Rinmoor2Dialog::OnPreviewChildObjectUpdate(const _ChildObjectUpdateInfo& info) {
    if (m_closing || info.list != m_cpList) {
        return;
    }
    const int kind = info.event->GetType();
    // A queued event may name an object deleted since.
    const bool alive = info.object && m_cpList->Contains(info.object);
    switch (kind) {
        case PreviewChildEvent::EventChanged: {
            const auto* update = dynamic_cast<const PreviewChildEventUpdate*>(info.event.get());
            // Changes that touch no parameter end here and cause no storing or recalculation.
            if (!update || !update->ParChanged()) {
                return;
            }
            UpdateListBoxData(PreviewChildEvent::EventChanged);
            if (!alive || !dynamic_cast<PreviewChildNoiseControlPoint*>(info.object)) {
                return;
            }
            // All points are written back, not just the one named: several may have changed before
            // the queue ran.
            for (PreviewChildObject* object : *m_cpList) {
                auto* point = dynamic_cast<ControlPoint*>(object);
                if (!point) {
                    continue;
                }
                const wxString name = PointName(point->GetNr());
                // A point without a valid colour is sampled again where it now stands, and its
                // position and image size are stored along with it.
                if (!point->ColourValid()) {
                    stExtColourInfo colour{};
                    GetColour(point->GetPosition(), &colour);
                    colour.mode = m_colourModel;
                    point->SetColour(&colour);
                    m_params->SetPointParam(name + ".Pos", point->GetPosition(), false);
                    m_params->SetSizeParam(name + ".ImgSize", PSDimGetImageSize(m_filterRecord));
                }
                m_params->SetControlPointParam(name, point);
            }
            ParamChange(false);
            break;
        }
        case PreviewChildEvent::EventSelected:
        case PreviewChildEvent::EventDeselected:
            UpdateCPSelectedStates();
            break;
        case PreviewChildEvent::EventAdded:
        case PreviewChildEvent::EventRemoved:
            UpdateListBoxData(kind);
            break;
        case PreviewChildEvent::EventSizeIndicatorShow:
            if (alive) {
                ShowPointMask(info.object);
            }
            break;
        case PreviewChildEvent::EventPositionIndicator:
            if (!alive) {
                break;
            }
            // With the command key held, the mask is shown and the loupe is moved only if the
            // preview is not in loupe mode yet. Without it, the loupe follows the point and the
            // mask ends.
            if (info.event->CmdDown()) {
                ShowPointMask(info.object);
                if (!m_preview || !m_preview->IsInLoupeMode()) {
                    LoupeOnPoint(info.object);
                }
            } else {
                LoupeOnPoint(info.object);
                EndPointMask();
            }
            break;
        // Runs even if the point has been deleted since, because the mask and the navigator's tool
        // must not outlive the drag.
        case PreviewChildEvent::EventSizeIndicatorHide:
            if (m_navigator) {
                m_navigator->SetMouseModeStd();
            }
            EndPointMask();
            break;
        default:
            break;
    }
}

// Switches the preview to the mask view and names the point to show in InkCP. A saved mode of -1
// means that no mask is up; while one is, further calls return, or the mask view itself would be
// saved as the mode to go back to.
void Rinmoor2Dialog::ShowPointMask(PreviewChildObject* object) {
    if (!m_preview || m_savedChannelMode != -1) {
        return;
    }
    m_savedChannelMode = int(m_preview->GetChannelMode());
    m_preview->SetChannelMode(ChannelModeAux0);
    if (const auto* point = dynamic_cast<PreviewChildNoiseControlPoint*>(object)) {
        m_params->SetIntParam(wxString(kVelm) + ".InkCP", point->GetNr(), false);
    }
}

void Rinmoor2Dialog::LoupeOnPoint(PreviewChildObject* object) {
    if (!m_navigator) {
        return;
    }
    if (const auto* point = dynamic_cast<ControlPoint*>(object)) {
        m_navigator->ShowAt(point->GetPosition());
    }
    m_navigator->SetMouseModeTool(wxString(kVelm) + ".Add.100", CursorAddCP_xpm, nullptr, 10, 10,
                                  -1, -1);
}

// Undoes ShowPointMask. It may be called with no mask up: the channel mode is then left alone,
// while InkCP is still set to -1, for no point.
void Rinmoor2Dialog::EndPointMask() {
    if (m_preview && m_savedChannelMode != -1) {
        m_preview->SetChannelMode(ChannelMode(m_savedChannelMode));
    }
    m_savedChannelMode = -1;
    m_params->SetIntParam(wxString(kVelm) + ".InkCP", -1, false);
    ParamChange(false);
}

void Rinmoor2Dialog::StartLoupeProgress() {
    if (m_preview) {
        // The label is set before the indicator is switched on, so it appears with its text.
        m_preview->SetWorkingInfo(-1, Text("@CommonCtrl.Preview.WorkingIndicator.Label"));
        m_preview->SetWorking(true);
    }
}

void Rinmoor2Dialog::StopLoupeProgress() {
    if (m_preview) {
        m_preview->SetWorking(false);
    }
}
