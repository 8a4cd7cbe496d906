#include <algorithm>

#include <wx/app.h>
#include <wx/sizer.h>

#include "classic/controls/ComboBox.h"
#include "classic/controls/Separator.h"
#include "classic/controls/Status.h"
#include "classic/host/Exif.h"
#include "classic/host/PSDim.h"
#include "classic/host/PreviewBufferPS.h"
#include "classic/panels/ChoicebookPanel.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/TextualButton.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewChildRect.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/MeasureLinks.h"
#include "plugin/rinmoor/dialog/ProfileNames.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/dialog/art/IconAddRect.xpm"
#include "plugin/rinmoor/filter/ProfileFile.h"

namespace {

const char kStatus[] = "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.";
const char kMeasureGroup[] = "Rinmoor_2_0.Ctrl.NR.msr";
const wxColour kRed(204, 0, 0, 255);
const wxColour kGrey(179, 179, 179, 255);
const wxColour kGreen(87, 203, 17, 255);
const wxSize kRectMin(16, 16);
const wxSize kRectMax(256, 256);
constexpr unsigned short kTagModel = 272;
constexpr unsigned short kTagIso = 34855;

wxString StatusText(const char* name) {
    return Translation::GetString(wxString(kStatus) + name);
}

}  // namespace

void Rinmoor2Dialog::SetStatus(const char* key, const wxColour* colour) {
    const wxString name(key);
    m_params->SetStringParam("profile_status",
                             Translation::GetString(name.StartsWith("@") ? name : kStatus + name),
                             true);
    m_params->SetColorParam("profile_status_col", colour ? *colour : kGrey, true);
}

PageEntry* Rinmoor2Dialog::CreateMeasureSettings(wxWindow* parent, const wxString& group) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE);
    auto* book = new ChoicebookPanel(
        panel, int(wxNewId()),
        Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Method.Label"));
    const wxString methodName = group + ".method";
    long method = 0;
    if (!m_params->GetIntParam(methodName, &method) || (method != 0 && method != 1)) {
        method = 0;
        m_params->SetIntParam(methodName, 0, false);
    }
    m_params->SetParamControl(methodName, book, false);
    for (int page = 0; page < 2; ++page) {
        std::unique_ptr<PageEntry> entry(page == 0 ? CreateAutomaticPage(book, group + ".auto")
                                                   : CreateManualPage(book, group + ".man"));
        book->AddPage(entry->page, entry->title, entry->width, method == page);
    }

    auto* status = new Status(panel, wxID_ANY, StatusText("NoProfile"), -1, kRed);
    m_params->SetDoubleParam("profile_progress", 0.0, false);
    m_params->SetStringParam("profile_status", StatusText("NoProfile"), false);
    m_params->SetColorParam("profile_status_col", kRed, false);
    for (const char* name : {"profile_progress", "profile_status", "profile_status_col"}) {
        m_params->SetParamControl(name, status, false);
    }
    auto* separator = new Separator(panel, wxID_ANY, wxHORIZONTAL, Separator::StyleDark);

    auto button = [&](const char* part, const char* label, const char* tip) {
        const int id = NewControlId(group + "." + part, wxEVT_COMMAND_BUTTON_CLICKED);
        return new TextualButton(panel, id, Translation::GetString(label),
                                 Translation::GetString(tip), TextualButton::TxtBtnStd);
    };
    TextualButton* reset =
        button("Rst", "@Rinmoor2.DialogButtons.Reset.Label",
               "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Reset.Tooltip");
    m_loadButton =
        button("Load", "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.Label",
               "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.Tooltip");
    wxArrayString tips;
    const wxArrayString labels = RecentProfileLabels(
        m_recentProfiles,
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.ChoiceMoreLabel"),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Load.ChoiceMoreTooltip"),
        &tips);
    m_recentCombo =
        new ComboBox(panel, NewControlId(group + ".CBLoad", wxEVT_COMMAND_COMBOBOX_SELECTED),
                     wxString(), labels, tips, ComboBox::SchemeMenuButton, true, wxDefaultPosition,
                     wxDefaultSize, "comboBox", false);
    m_saveButton =
        button("Save", "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Save.Label",
               "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.Save.Tooltip");
    m_loadButton->Show(m_recentProfiles.IsEmpty());
    m_recentCombo->Show(!m_recentProfiles.IsEmpty());
    m_saveButton->Enable(false);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(reset, 0, wxALIGN_CENTER_VERTICAL);
    buttons->AddStretchSpacer();
    buttons->AddSpacer(5);
    buttons->Add(m_loadButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    buttons->Add(m_recentCombo, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    buttons->Add(m_saveButton, 0, wxALIGN_CENTER_VERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(book, 0, wxEXPAND | wxTOP, 18);
    column->AddSpacer(40);
    column->Add(status, 0, wxEXPAND);
    column->Add(separator, 0, wxEXPAND | wxBOTTOM, 3);
    column->Add(buttons, 0, wxEXPAND);
    column->Add(m_sectionWidth, 0);
    panel->SetSizer(column);
    return new PageEntry{
        panel, Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Step.Measure"), 0};
}

PageEntry* Rinmoor2Dialog::CreateAutomaticPage(wxWindow* parent, const wxString& group) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_autoMeasureButton = new TextualButton(
        page, NewControlId(group + ".Measure", wxEVT_COMMAND_BUTTON_CLICKED),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.MeasureNoise.Label"),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.AutomaticButtons.Measure.Tooltip"),
        TextualButton::TxtBtnBig);
    m_autoMeasureButton->Enable(m_autoMeasureOn);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(m_autoMeasureButton, 0, wxTOP | wxRIGHT, 7);
    row->AddSpacer(22);
    page->SetSizer(row);
    return new PageEntry{
        page, Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Method.Automatic"),
        m_autoMeasureButton->GetBestSize().x};
}

PageEntry* Rinmoor2Dialog::CreateManualPage(wxWindow* parent, const wxString& group) {
    auto* page = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxBORDER_NONE);
    m_addRectButton = new BigIconicButton(
        page, NewControlId(group + ".Add", wxEVT_COMMAND_BUTTON_CLICKED), IconAddRect_xpm,
        IconAddRectHover_xpm, IconAddRectDisabled_xpm,
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.ManualButtons.AddRect.Tooltip"),
        BigIconicButton::IconicBtnGrey);
    m_manualMeasureButton = new TextualButton(
        page, NewControlId(group + ".Measure", wxEVT_COMMAND_BUTTON_CLICKED),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.CommonButtons.MeasureNoise.Label"),
        Translation::GetString(
            "@Rinmoor2.CtrlPanel.NoiseReduction.Measure.ManualButtons.Measure.Tooltip"),
        TextualButton::TxtBtnBig);
    m_manualMeasureButton->Enable(m_manualMeasureOn);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(m_addRectButton, 0, wxTOP | wxRIGHT, 2);
    row->Add(m_manualMeasureButton, 1, wxTOP, 7);
    row->AddSpacer(22);
    page->SetSizer(row);
    return new PageEntry{
        page, Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Method.Manual"),
        m_addRectButton->GetBestSize().x + m_manualMeasureButton->GetBestSize().x + 2};
}

void Rinmoor2Dialog::UpdateMeasureBtnStates(bool autoOn, bool manualOn) {
    if (autoOn != m_autoMeasureOn) {
        m_autoMeasureOn = autoOn;
        if (m_autoMeasureButton) {
            m_autoMeasureButton->Enable(autoOn);
        }
    }
    if (manualOn != m_manualMeasureOn) {
        m_manualMeasureOn = manualOn;
        if (m_manualMeasureButton) {
            m_manualMeasureButton->Enable(manualOn);
        }
    }
    if (m_manualMeasureOn && !m_autoMeasureOn) {
        m_params->SetIntParam(wxString(kMeasureGroup) + ".method", 1, true);
    }
}

void Rinmoor2Dialog::AutoLoadProfile(int mode) {
    switch (mode) {
        case 1:
            AutoProfile();
            break;
        case 2:
            LoadProfile(-2, wxString());
            if (smartLayerMode) {
                m_params->SetIntParam("profile_is_auto", 0, false);
            }
            break;
        case 3: {
            const wxString iso = EXIF_GetTag(m_filterRecord, kTagIso);
            const wxString model = EXIF_GetTag(m_filterRecord, kTagModel).BeforeFirst('\n');
            wxString match;
            if (!iso.empty() && !model.empty()) {
                match = ProfileFile::GetMatchingProfileEXIF(model, iso, m_profilesDir,
                                                            &m_recentProfiles);
            }
            if (match.empty()) {
                AutoProfile();
            } else {
                LoadProfile(-1, match);
            }
            if (smartLayerMode) {
                m_params->SetIntParam("profile_is_auto", 0, false);
            }
            break;
        }
        default:
            break;
    }
}

void Rinmoor2Dialog::HandleMeasure(wxCommandEvent& event, const wxString& prefix,
                                   const wxString& rest) {
    const wxString part = rest.BeforeFirst('.');
    if (part == "auto") {
        if (rest.AfterFirst('.').StartsWith("Measure")) {
            m_params->SetIntParam("profile_is_auto", 1, false);
            AutoProfile();
        }
    } else if (part == "man") {
        HandleManual(event, prefix + ".man", rest.AfterFirst('.'));
    } else if (part == "Rst") {
        if (m_hasProfile) {
            EnableReduceSection(false);
            m_hasProfile = false;
        }
        m_rectList->Clear();
        m_rectState = 1;
        m_params->Delete("profile");
        m_params->SetIntParam("profile_rev", 0, false);
        m_params->SetIntParam("profile_is_auto", 0, false);
        m_params->SetDoubleParam("profile_progress", 0.0, true);
        SetStatus("NoProfile", &kRed);
        UpdateMeasureBtnStates(true, false);
        m_saveButton->Enable(false);
        ParamChange(true);
    } else if (part == "Load") {
        m_params->SetIntParam("profile_is_auto", 0, false);
        LoadProfile(-1, wxString());
    } else if (part == "CBLoad") {
        m_params->SetIntParam("profile_is_auto", 0, false);
        const int selection = event.GetInt();
        const int items = m_recentCombo ? int(m_recentCombo->GetCount()) : 0;
        if (selection + 1 == items) {
            LoadProfile(-1, wxString());
        } else if (selection >= 0 && selection < int(m_recentProfiles.GetCount())) {
            LoadProfile(selection, wxString());
        }
    } else if (part == "Save") {
        SaveProfile(wxString());
    }
}

void Rinmoor2Dialog::HandleManual(wxCommandEvent& event, const wxString& prefix,
                                  const wxString& rest) {
    if (event.GetId() == IdPreview) {
        const wxPoint* point = static_cast<const wxPoint*>(event.GetClientData());
        if (event.GetInt() == 4) {
            m_rectValid = event.GetExtraLong() != 0 && point != nullptr;
            m_newRect = nullptr;
            if (m_rectValid) {
                m_rectStart = *point;
                m_newRect = AddMeasureRect(wxRect(*point, wxSize(0, 0)));
            }
        } else if (event.GetInt() == 5) {
            // The rectangle follows the pointer from the point pressed.
            auto* drawn = dynamic_cast<PreviewChildRect*>(m_newRect);
            if (m_rectValid && drawn && point && m_rectList->Contains(drawn)) {
                drawn->SetSelectionRect(m_rectStart, *point, false);
            }
        } else if (event.GetInt() == 6) {
            if (m_rectValid && m_newRect) {
                m_newRect->Select(m_newRect->GetRect(), true);
            }
            m_newRect = nullptr;
            if (m_previewPanel) {
                m_previewPanel->SelectTool(0);
            }
            SwitchToolMode(false, false, false, false);
        }
        return;
    }
    if (rest.StartsWith("Add")) {
        SwitchToolMode(true, false, false, false);
        m_rectToolActive = true;
        // The preview's gestures then arrive under the button's name.
        if (m_preview) {
            m_preview->SetMouseModeTool(prefix + "." + rest, wxCursor(wxCURSOR_CROSS),
                                        *wxSTANDARD_CURSOR);
        }
        if (m_previewPanel) {
            m_previewPanel->SelectTool(-1);
        }
        m_addRectButton->SetState(true);
    } else if (rest.StartsWith("Measure")) {
        m_params->SetIntParam("profile_is_auto", 0, false);
        ManualProfile();
        UpdateMeasureBtnStates(true, false);
        m_saveButton->Enable(true);
        ParamChange(true);
    }
}

PreviewChildObject* Rinmoor2Dialog::AddMeasureRect(const wxRect& rect) {
    // A measurement takes at most as many rectangles as the engine's feature
    // set holds: a further one is refused, and the user is told why.
    if (int(m_rectList->GetCount()) >= kMaxRects) {
        ShowErrorDialog(Translation::GetString("@Rinmoor2.WarningsErrors.ErrorTooManyRects"));
        return nullptr;
    }
    // The rectangle joins the list it is made for; the list owns it.
    auto* made = new PreviewChildRect(m_rectList, PSDimGetFilterRect(m_filterRecord), GetFont(),
                                      rect, *wxWHITE, kRectMin, kRectMax);
    m_rectState = 1;
    return made;
}

namespace {

// The rectangle the user drew: an overlay object's own rectangle takes in the
// margin it repaints.
wxRect MeasuredRect(PreviewChildObject* object) {
    if (const auto* rect = dynamic_cast<const PreviewChildRect*>(object)) {
        return rect->GetSelectionRect();
    }
    return object->GetRect();
}

}  // namespace

int Rinmoor2Dialog::FillFeatureSet(rinmoor2_FeatureSet* set) {
    set->count = 0;
    for (PreviewChildObject* object : *m_rectList) {
        if (set->count == kMaxRects) {
            break;
        }
        const wxRect r = MeasuredRect(object);
        set->rects[set->count++] = lbRect{r.x, r.y, r.width, r.height};
    }
    return set->count > 0 ? 0 : LB_ERROR_INVALID_PARAMETER;
}

void Rinmoor2Dialog::AutoProfile() {
    if (IsMeasuring()) {
        return;
    }
    m_autoMeasuring = true;
    SetStatus("Analyzing", &kGrey);
    m_params->SetDoubleParam("profile_progress", 0.00001, true);
    m_autoChooser = new AutoChooseHelper(m_filterRecord, m_threads);
    if (m_autoChooser->GetState() == MeasureLink::StateFailed) {
        SetStatus("AutomaticFailed", &kGrey);
        EndMeasurement();
    }
}

void Rinmoor2Dialog::ManualProfile() {
    if (IsMeasuring()) {
        return;
    }
    m_manualMeasuring = true;
    SetStatus("Analyzing", &kGrey);
    m_params->SetDoubleParam("profile_progress", 0.00001, true);
    m_featureSet = new rinmoor2_FeatureSet();
    FillFeatureSet(m_featureSet);
    m_profiler = new CreateProfileHelper(m_featureSet, m_filterRecord, m_threads);
    if (m_profiler->GetState() == MeasureLink::StateDone) {
        m_params->SetDoubleParam("profile_progress", 1.0, true);
        SetStatus("ManualApplied", &kGreen);
        EndMeasurement();
    }
}

void Rinmoor2Dialog::EndMeasurement() {
    delete m_profiler;
    m_profiler = nullptr;
    delete m_autoChooser;
    m_autoChooser = nullptr;
    delete m_featureSet;
    m_featureSet = nullptr;
    m_autoMeasuring = m_manualMeasuring = false;
}

void Rinmoor2Dialog::FinishChoice() {
    m_params->SetDoubleParam("profile_progress", m_autoChooser->GetProgress(), true);
    const int state = m_autoChooser->GetState();
    if (state == MeasureLink::StateRunning) {
        return;
    }
    const rinmoor2_FeatureSet* chosen =
        state == MeasureLink::StateDone ? m_autoChooser->GetFeatureSet() : nullptr;
    if (!chosen) {
        SetStatus("AutomaticFailed", &kGrey);
        EndMeasurement();
        return;
    }
    m_params->SetDoubleParam("profile_progress", 0.9, true);
    m_rectList->Clear();
    const wxRect bounds = PSDimGetFilterRect(m_filterRecord);
    for (int i = 0; i < std::min<int>(chosen->count, kMaxRects); ++i) {
        const lbRect& r = chosen->rects[i];
        new PreviewChildRect(m_rectList, bounds, GetFont(), wxRect(r.x, r.y, r.width, r.height),
                             *wxWHITE, kRectMin, kRectMax);
    }
    m_rectState = 1;
    if (m_step == 1) {
        m_rectList->Hide();
    }
    m_profiler = new CreateProfileHelper(chosen, m_filterRecord, m_threads);
    if (m_profiler->GetState() == MeasureLink::StateDone) {
        m_params->SetDoubleParam("profile_progress", 1.0, true);
        SetStatus("AutomaticApplied", &kGreen);
        EndMeasurement();
    }
}

void Rinmoor2Dialog::FinishProfile(CreateProfileHelper* link) {
    m_params->SetDoubleParam("profile_progress", link->GetProgress(), true);
    const int state = link->GetState();
    if (state == MeasureLink::StateRunning) {
        return;
    }
    const rinmoor2_Profile* profile =
        state == MeasureLink::StateDone ? link->GetProfile() : nullptr;
    if (profile) {
        if (!m_hasProfile) {
            EnableReduceSection(true);
        }
        m_hasProfile = true;
        m_params->SetProfileParam("profile", profile, false);
        m_params->SetIntParam("profile_rev", IntParam("profile_rev") + 1, false);
        m_params->SetDoubleParam("profile_progress", 1.0, true);
        SetStatus(m_autoMeasuring ? "AutomaticApplied" : "ManualApplied", &kGreen);
        UpdateMeasureBtnStates(m_manualMeasuring, false);
        m_saveButton->Enable(true);
        ParamChange(true);
    } else {
        SetStatus(m_autoMeasuring ? "AutomaticFailed" : "ManualFailed", nullptr);
    }
    EndMeasurement();
}

void Rinmoor2Dialog::OnFiltered(wxCommandEvent& event) {
    if (m_closing) {
        return;
    }
    if (m_filtering) {
        // A completion that arrives while one is being handled (events run in
        // the yield below) waits for its turn. Kept aside, not queued again:
        // the yield would take it straight back, for ever.
        m_deferredCompletions.emplace_back(static_cast<wxCommandEvent*>(event.Clone()));
        return;
    }
    m_filtering = true;
    wxYieldIfNeeded();
    auto* buffer = static_cast<PreviewBuffer*>(event.GetClientData());
    CreateProfileHelper* profiler = nullptr;
    AutoChooseHelper* chooser = nullptr;
    if (buffer) {
        if (m_profiler && m_profiler->GetBuffer() == buffer) {
            profiler = m_profiler;
        } else if (m_autoMeasuring && m_autoChooser && m_autoChooser->GetBuffer() == buffer) {
            chooser = m_autoChooser;
        }
    }
    if (m_preview) {
        m_preview->SetWorking(true);
    }
    const bool closing = m_pendingEnd == ResultCancel;
    m_threads->OnFiltered(buffer, !closing);
    if (m_preview && !m_threads->IsRunning()) {
        m_preview->SetWorking(false);
    }
    if (chooser) {
        delete buffer;
        FinishChoice();
    } else if (profiler) {
        delete buffer;
        FinishProfile(profiler);
    }
    m_filtering = false;
    for (std::unique_ptr<wxCommandEvent>& deferred : m_deferredCompletions) {
        AddPendingEvent(*deferred);
    }
    m_deferredCompletions.clear();
    // An end asked for while work ran closes the dialog once the measurement
    // is over (at once for a cancel).
    if (m_pendingEnd != 0 && (m_pendingEnd == ResultCancel || !IsMeasuring())) {
        WriteConfig(m_pendingCancelled);
        EndOnce(m_pendingEnd);
    }
}

bool Rinmoor2Dialog::CreateRectFromParams(int index) {
    wxRect rect;
    if (!m_params->GetRectParam(wxString::Format("%s.Rect.%d", kMeasureGroup, index), &rect)) {
        return false;
    }
    wxSize stored;
    const wxSize size = PSDimGetImageSize(m_filterRecord);
    if (m_params->GetSizeParam(wxString(kMeasureGroup) + ".Rect.ImgSize", &stored) &&
        stored.x > 0 && stored.y > 0) {
        rect = wxRect(int(int64_t(rect.x) * size.x / stored.x),
                      int(int64_t(rect.y) * size.y / stored.y),
                      int(int64_t(size.x) * rect.width / stored.x),
                      int(int64_t(size.y) * rect.height / stored.y));
    }
    if (int(m_rectList->GetCount()) >= kMaxRects) {
        return false;
    }
    new PreviewChildRect(m_rectList, PSDimGetFilterRect(m_filterRecord), GetFont(), rect, *wxWHITE,
                         kRectMin, kRectMax);
    return true;
}

void Rinmoor2Dialog::DeleteRectParams() {
    const wxString group(kMeasureGroup);
    m_params->Delete(group + ".RectCnt");
    m_params->Delete(group + ".Rect.ImgSize");
    for (;;) {
        auto found = m_params->begin(group + ".Rect");
        if (found == m_params->end() || !m_params->Delete(found.GetName())) {
            break;
        }
    }
}

void Rinmoor2Dialog::CreateRectParams() {
    if (m_rectList->IsEmpty()) {
        return;
    }
    const wxString group(kMeasureGroup);
    m_params->SetIntParam(group + ".RectCnt", long(m_rectList->GetCount()), false);
    m_params->SetParamControl(group + ".RectCnt", nullptr, false);
    m_params->SetSizeParam(group + ".Rect.ImgSize", PSDimGetImageSize(m_filterRecord));
    m_params->SetParamControl(group + ".Rect.ImgSize", nullptr, false);
    int n = 0;
    for (PreviewChildObject* object : *m_rectList) {
        const wxString name = wxString::Format("%s.Rect.%d", kMeasureGroup, n++);
        m_params->SetRectParam(name, MeasuredRect(object));
        m_params->SetParamControl(name, nullptr, false);
    }
}

void Rinmoor2Dialog::DeleteRectangles(bool all, bool silent) {
    std::vector<PreviewChildObject*> doomed;
    for (PreviewChildObject* object : *m_rectList) {
        if (all || object->IsSelected()) {
            doomed.push_back(object);
        }
    }
    if (doomed.empty()) {
        return;
    }
    if (!silent && doomed.size() > 1 &&
        ShowQuestionDialog(Translation::GetString("@Rinmoor2.WarningsErrors.WarningDelRect"),
                           "ShowWarningDelRect") != 5103) {
        return;
    }
    m_params->SetIntParam(wxString(kMeasureGroup) + ".RectCnt",
                          long(m_rectList->GetCount() - doomed.size()), false);
    for (PreviewChildObject* object : doomed) {
        m_rectList->Delete(object);
        delete object;
    }
    m_rectState = 1;
    if (!silent) {
        ParamChange(true);
    }
}

void Rinmoor2Dialog::HandleSelectAllRects() {
    for (PreviewChildObject* object : *m_rectList) {
        object->Select(object->GetRect(), true);
    }
}

void Rinmoor2Dialog::RectListUpdate(PreviewChildEvent* event) {
    if (m_autoMeasuring) {
        return;
    }
    const int kind = event->GetType();
    const auto* update = dynamic_cast<const PreviewChildEventUpdate*>(event);
    const bool counted =
        kind == PreviewChildEvent::EventFinished || kind == PreviewChildEvent::EventAdded ||
        kind == PreviewChildEvent::EventRemoved ||
        (kind == PreviewChildEvent::EventChanged && update && update->ParChanged());
    if (!counted) {
        return;
    }
    m_rectState = 1;
    UpdateMeasureBtnStates(m_autoMeasureOn, !m_rectList->IsEmpty());
    if (m_hasProfile) {
        SetStatus("NeedUpdate", &kGrey);
    }
}
