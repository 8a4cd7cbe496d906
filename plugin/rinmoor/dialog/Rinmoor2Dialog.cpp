/*
 * Builds the noise dialog around the host's filter record, restores its stored state and takes it
 * apart again. Create first makes the shared helpers (converter, thumbnail, overlay lists, thread
 * manager), then the windows that borrow them, and at the end applies stored parameters and the
 * profile. Control ids are paired with parameter names in m_controlNames, which the destructor
 * walks to unbind the parameters. m_step and m_brushAllowed are read while the windows are built,
 * so they must be settled before that. Teardown stops the workers, destroys the windows and then
 * frees the helpers.
 */
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"

#include <algorithm>

#include <wx/confbase.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

#include "classic/controls/Separator.h"
#include "classic/host/ColourConverterPS.h"
#include "classic/host/PSDim.h"
#include "classic/host/PictureInformation.h"
#include "classic/panels/CenteredNotebookPanel.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/MessageDialog.h"
#include "classic/panels/PictureInfo.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/TopPanel.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/plugin/LumoApp.h"
#include "classic/preview/ImageMode.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/filtering/Thumbnail.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"
#include "platform/hostapi/ActionSuites.h"
#include "plugin/rinmoor/dialog/MeasureLinks.h"
#include "plugin/rinmoor/filter/ProfileFile.h"
#include "plugin/rinmoor/filter/ProfilePaths.h"

// Shared by all dialogs in the process and written by DetectSmartObject. Without a record or a
// basic suite it keeps the value of the previous dialog.
bool smartLayerMode = false;

namespace {

// The longer names spell out the path that creation puts together: kGroup, ".Ctrl" from
// CreateContent, ".NR" from CreateControlPanel and ".msr" from CreateNoiseReduction. A part
// renamed there has to be renamed here too.
const char kGroup[] = "Rinmoor_2_0";
const char kRectCount[] = "Rinmoor_2_0.Ctrl.NR.msr.RectCnt";
const char kRectImgSize[] = "Rinmoor_2_0.Ctrl.NR.msr.Rect.ImgSize";
const char kRectPrefix[] = "Rinmoor_2_0.Ctrl.NR.msr.Rect.";

// Packs the first character into the highest byte: 'T','r','g','t' gives 0x54726774. The uint8_t
// casts keep a negative char from spreading its sign bits over the other bytes.
constexpr uint32 FourCC(char a, char b, char c, char d) {
    return uint32(uint8_t(a)) << 24 | uint32(uint8_t(b)) << 16 | uint32(uint8_t(c)) << 8 |
           uint32(uint8_t(d));
}

// The three host suites the smart-object question needs, released on leaving.
class ActionSuites {
public:
    // `basic` must not be null. The suites are acquired independently; one that fails leaves its
    // pointer null, and the destructor releases just those that were obtained.
    explicit ActionSuites(SPBasicSuite* basic) : basic(basic) {
        const void* suite = nullptr;
        if (basic->AcquireSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2,
                                &suite) == kSPNoError) {
            descriptor = static_cast<const PSActionDescriptorProcs*>(suite);
        }
        if (basic->AcquireSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2, &suite) ==
            kSPNoError) {
            reference = static_cast<const PSActionReferenceProcs*>(suite);
        }
        if (basic->AcquireSuite(kPSActionControlSuite1, kPSActionControlSuiteVersion1, &suite) ==
            kSPNoError) {
            control = static_cast<const PSActionControlProcs1*>(suite);
        }
    }
    ~ActionSuites() {
        if (descriptor) {
            basic->ReleaseSuite(kPSActionDescriptorSuite, kPSActionDescriptorSuiteVersion2);
        }
        if (reference) {
            basic->ReleaseSuite(kPSActionReferenceSuite, kPSActionReferenceSuiteVersion2);
        }
        if (control) {
            basic->ReleaseSuite(kPSActionControlSuite1, kPSActionControlSuiteVersion1);
        }
    }
    ActionSuites(const ActionSuites&) = delete;
    ActionSuites& operator=(const ActionSuites&) = delete;

    // Whether the target layer's descriptor has the key "smartObject".
    bool TargetIsSmartObject() const {
        if (!descriptor || !reference || !control) {
            return false;
        }
        PIActionReference target = nullptr;
        if (reference->Make(&target) != kSPNoError || !target) {
            return false;
        }
        bool smart = false;
        PIActionDescriptor layer = nullptr;
        DescriptorKeyID key = 0;
        Boolean has = false;
        // The && chain runs a step only after the one before it succeeded, so `layer` and `key`
        // are set before HasKey uses them. A failure anywhere leaves the answer false.
        if (reference->PutEnumerated(target, FourCC('L', 'y', 'r', ' '), FourCC('O', 'r', 'd', 'n'),
                                     FourCC('T', 'r', 'g', 't')) == kSPNoError &&
            control->Get(&layer, target) == kSPNoError && layer &&
            control->StringIDToTypeID("smartObject", &key) == kSPNoError &&
            descriptor->HasKey(layer, key, &has) == kSPNoError) {
            smart = has != 0;
        }
        // Get may have delivered a descriptor even if a later step failed, so it is freed outside
        // the chain.
        if (layer) {
            descriptor->Free(layer);
        }
        reference->Free(target);
        return smart;
    }

private:
    SPBasicSuite* basic;
    const PSActionDescriptorProcs* descriptor = nullptr;
    const PSActionReferenceProcs* reference = nullptr;
    const PSActionControlProcs1* control = nullptr;
};

}  // namespace

// First half of a two-step construction: Create must follow before the dialog has a window.
Rinmoor2Dialog::Rinmoor2Dialog() {
    Init();
}

// The smart-object question comes before Create, which reads its answer for the notice, the brush
// button and the reopening of stored settings.
Rinmoor2Dialog::Rinmoor2Dialog(wxWindow* parent, DynamicParametersExt* params, FilterRecord* record,
                               FilterObjectPreview* filter) {
    Init();
    DetectSmartObject(record);
    m_firstActivation = true;
    Create(parent, params, record, filter);
}

// Gives the members a defined value before Create fills them. The destructor tests several of
// these pointers, and m_step 0 selects the measure page, 1 the remove page.
void Rinmoor2Dialog::Init() {
    m_preview = nullptr;
    m_controlPanel = m_viewPanel = nullptr;
    m_previewPanel = nullptr;
    m_rectList = m_cpList = nullptr;
    m_thumbnail = nullptr;
    m_threads = nullptr;
    m_converter = nullptr;
    m_step = 0;
    m_hasProfile = false;
    m_colourModel = 0;
    m_savedChannelMode = -1;
    m_pendingEnd = 0;
    m_lastProfileValid = false;
    m_autoMeasuring = m_manualMeasuring = false;
    m_autoMeasureOn = true;
    m_manualMeasureOn = false;
    m_openDialog = false;
}

void Rinmoor2Dialog::DetectSmartObject(FilterRecord* record) {
    if (!record || !record->sSPBasic) {
        return;
    }
    // The temporary lives to the end of this statement, so the suites are released as soon as the
    // question is answered.
    smartLayerMode = ActionSuites(record->sSPBasic).TargetIsSmartObject();
}

// Returns 0 for a missing parameter or missing parameter set as well, so a caller cannot tell
// these from a stored 0.
long Rinmoor2Dialog::IntParam(const wxString& name) const {
    long value = 0;
    return m_params && m_params->GetIntParam(name, &value) ? value : 0;
}

// Reserves an id for a control that is yet to be made, ties it to its parameter name and connects
// its event. The caller must create the control with the returned id, otherwise OnDynamicEvent
// does not hear it.
int Rinmoor2Dialog::NewControlId(const wxString& name, const wxEventType& type) {
    const int id = int(wxNewId());
    m_controlNames[id] = name;
    Connect(id, type, wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent));
    return id;
}

// The reverse of the lookup by id: a linear search that returns the first entry with the name, or
// wxID_NONE.
int Rinmoor2Dialog::FindControlId(const wxString& name) const {
    for (const auto& entry : m_controlNames) {
        if (entry.second == name) {
            return entry.first;
        }
    }
    return wxID_NONE;
}

// Get(false) returns null instead of creating a configuration, and the limit is then 6. The
// numbering ends at the first missing key, while a path whose file is gone is just skipped: with a
// limit of 6 and Path2 deleted from disk, entries 0, 1, 3, 4, 5 and 6 are taken.
void Rinmoor2Dialog::ReadRecentProfiles() {
    wxConfigBase* config = wxConfigBase::Get(false);
    m_maxRecent = config ? int(config->ReadLong("Profiles/MaxRecent", 6)) : 6;
    for (int n = 0; config; ++n) {
        wxString path;
        if (!config->Read(wxString::Format("Profiles/Path%d", n), &path)) {
            break;
        }
        if (wxFileName::FileExists(path)) {
            m_recentProfiles.Add(path);
        }
        if (int(m_recentProfiles.GetCount()) >= m_maxRecent) {
            break;
        }
    }
}

void Rinmoor2Dialog::Create(wxWindow* parent, DynamicParametersExt* params, FilterRecord* record,
                            FilterObjectPreview* filter) {
    showDisclaimerIfNeeded();
    wxConfigBase* config = wxConfigBase::Get(false);
    // The dialog has no window of its own yet, so the notice is given the parent.
    if (smartLayerMode) {
        ShowNotice(parent,
                   Translation::GetString("@Rinmoor2.WarningsErrors.WarningSmartObjectMode"),
                   "showWarningSmartObject");
    }
    m_params = params;
    m_filterRecord = record;
    const wxSize imageSize = record ? PSDimGetImageSize(record) : wxSize();
    // Without a record the size is 0 x 0 and counts as invalid; CreateContent then leaves the file
    // name and information empty.
    m_imageSizeValid = imageSize.x > 0 && imageSize.y > 0;
    ReadRecentProfiles();
    m_lastProfileValid = ProfileFile::CheckFile(getLastProfilePath(), wxString(), 0) == 1.0;
    m_profilesDir =
        config ? config->Read("ProfilesPath", getDefaultProfilesPath()) : getDefaultProfilesPath();
    m_filter = filter;
    m_converter = new ColourConverterPS(record);
    m_thumbnail = new Thumbnail(record, m_converter, filter, 8, nullptr, false);

    DialogBase::Create(parent, wxID_ANY, wxNullBitmap, "Rinmoor 2", DialogType(0), wxPoint(0, 0),
                       wxSize(300, 200), 0);
    m_rectList = new PreviewChildObjectList(0, wxString());
    m_cpList = new PreviewChildObjectList(0, wxString());
    m_colourModel = record ? PreviewColourModeOf(record->imageMode) : 0;
    // Manager and thumbnail need each other: the manager takes the thumbnail in its constructor,
    // and the thumbnail learns of the manager through the setter afterwards.
    m_threads = new FilterThreadManager(IdFiltered, GetEventHandler(), m_thumbnail);
    m_thumbnail->SetFilterThreadManager(m_threads);

    bool brushDisabled = false;
    // Decided before CreateButtonRow, which leaves the Brush button out when this is false.
    m_brushAllowed =
        !(params && params->GetBoolParam("disable_brush", &brushDisabled) && brushDisabled) &&
        !smartLayerMode;
    CreateButtonRow();

    int autoMode = config ? int(config->ReadLong("AutoLoad", 1)) : 1;
    bool reopened = false;
    long storedMode = 0;
    // RestoreStoredState writes "profile_is_auto" on a first opening, so finding it on a smart
    // object means that earlier settings are being reopened. The stored mode then replaces the
    // AutoLoad setting. m_step has to change before CreateContent, which selects the notebook page
    // by it.
    if (smartLayerMode && params && params->GetIntParam("profile_is_auto", &storedMode)) {
        autoMode = int(storedMode);
        m_step = 1;
        reopened = true;
    }

    wxBoxSizer* content = CreateContent(kGroup, false);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(content, 1, wxEXPAND);
    top->Add(m_buttonPanel, 0, wxEXPAND);
    SetSizer(top);
    Layout();
    wxToolTip::Enable(true);
    wxToolTip::SetDelay(500);
    int x = 0, y = 0, width = 0, height = 0;
    ReadPosition(config, wxString(), top->GetMinSize(), 0.8, 0.8, &x, &y, &width, &height);
    SetSize(x, y, width, height, wxSIZE_AUTO);

    InstallKeyboardTable();
    // The controls exist by now, so stored values can be shown in them. m_hasProfile may be set
    // here and is read after AutoLoadProfile to enable the reduce section.
    RestoreStoredState(reopened, autoMode);
    RestoreControlPoints();
    AutoLoadProfile(autoMode);
    EnableReduceSection(m_hasProfile);
    // The overlay follows the page: rectangles belong to the measure page, control points to the
    // remove page, and there just for method 0 with a profile.
    if (m_step == 1) {
        m_rectList->Hide();
        if (IntParam("Rinmoor_2_0.Ctrl.NR.rmv.method") == 0 && m_hasProfile) {
            m_cpList->Show(true);
        }
    } else {
        m_cpList->Hide();
        m_rectList->Show(true);
    }
    // Listening starts after the restore, so list changes made above do not come back to the
    // dialog as notifications.
    m_rectList->AddListener(this);
    m_cpList->AddListener(this);
}

// A first opening drops the stored profile and rectangles and records the current mode. A
// reopening takes the profile over, and keeps the rectangles if the mode is manual (0).
// m_rectState -1 stands for dropping them, 0 for keeping them.
void Rinmoor2Dialog::RestoreStoredState(bool reopened, int autoMode) {
    if (!m_params) {
        return;
    }
    if (!reopened) {
        m_params->Delete("profile");
        m_params->SetIntParam("profile_rev", 0, false);
        m_params->SetIntParam("profile_is_auto", autoMode, false);
        m_rectState = -1;
    } else {
        if (m_params->GetProfileParam("profile")) {
            m_params->SetIntParam("profile_rev", 1, false);
            m_hasProfile = true;
        }
        m_rectState = autoMode != 0 ? -1 : 0;
    }
    if (reopened && autoMode == 0) {
        wxSize stored;
        const wxSize current = PSDimGetImageSize(m_filterRecord);
        // The size stored with the rectangles is compared with the current image. A difference
        // changes the status and brings a notice, but the rectangles are still restored below.
        if (m_params->GetSizeParam(kRectImgSize, &stored) && stored != current) {
            SetStatus("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.LastReloadedSizeChanged",
                      nullptr);
            ShowNotice(
                GetParent(),
                Translation::GetString("@Rinmoor2.WarningsErrors.WarningSmartObjectImgSizeChanged"),
                "ShowWarningSLImgSizeChange");
        } else if (IntParam(kRectCount) > 0) {
            SetStatus("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.LastReloadedRect",
                      nullptr);
        } else {
            const wxColour green(87, 203, 17, 255);
            SetStatus("@Rinmoor2.CtrlPanel.NoiseReduction.Measure.Status.LastReloaded", &green);
        }
    }
    if (m_rectState == -1) {
        DeleteRectParams();
        return;
    }
    // A damaged block can claim any count: only the rectangles it holds below
    // that count, and no more than a measurement takes, come back.
    const long count = IntParam(kRectCount);
    if (count > 0 && m_rectList->IsEmpty()) {
        std::vector<long> stored;
        const wxString prefix = wxString(kRectPrefix);
        for (auto it = m_params->begin(prefix); it != m_params->end(); ++it) {
            long index = 0;
            // Other parameters share the prefix: for kRectImgSize the rest is "ImgSize", which
            // fails ToLong. A rest of "3" passes if the count is at least 4.
            if (it.GetName().Mid(prefix.length()).ToLong(&index) && index >= 0 && index < count) {
                stored.push_back(index);
            }
        }
        // Sorting by number makes the rectangles come back in index order, whatever order the
        // parameters are walked in, and lets the limit keep the lowest indices.
        std::sort(stored.begin(), stored.end());
        bool last = false;
        for (size_t i = 0; i < stored.size() && int(m_rectList->GetCount()) < kMaxRects; ++i) {
            last = CreateRectFromParams(int(stored[i]));
        }
        if (last) {
            UpdateMeasureBtnStates(true, true);
            m_params->SetIntParam("Rinmoor_2_0.Ctrl.NR.msr.method", 1, true);
        }
    }
}

void Rinmoor2Dialog::CreateButtonRow() {
    struct Row {
        DialogButtonPanelItem::ButtonType type;
        int id;
        const char* key;
        bool shown;
    };
    const Row rows[] = {
        {DialogButtonPanelItem::OK, ResultApply, "OK", true},
        {DialogButtonPanelItem::Cancel, ResultCancel, "Cancel", true},
        {DialogButtonPanelItem::Brush, ResultBrush, "Brush", m_brushAllowed},
        {DialogButtonPanelItem::Help, IdHelp, "Help", true},
        {DialogButtonPanelItem::Prefs, IdSettings, "Settings", true},
        {DialogButtonPanelItem::SizeGrip, -1, nullptr, true},
    };
    DialogButtonPanelItemList items;
    // `items` holds bare pointers, so this vector keeps the items alive while the panel is
    // constructed and frees them when the function returns.
    std::vector<std::unique_ptr<DialogButtonPanelItem>> owned;
    for (const Row& row : rows) {
        if (!row.shown) {
            continue;
        }
        wxString label, tip;
        if (row.key) {
            // The key completes the translation names, for example
            // "@Rinmoor2.DialogButtons.OK.Label". The size grip has no key and keeps empty texts.
            const wxString base = wxString("@Rinmoor2.DialogButtons.") + row.key;
            label = Translation::GetString(base + ".Label");
            tip = Translation::GetString(base + ".Tooltip");
        }
        owned.push_back(
            std::make_unique<DialogButtonPanelItem>(row.type, row.id, label, tip, true));
        items[int(row.type)] = owned.back().get();
    }
    m_buttonPanel = new DialogButtonPanel(this, &items, 0);
}

// The preview panel comes first because its zoom, mode and background feed the Preview
// constructor. The control panel is built before the preview exists, so code run during its
// creation must cope with a null m_preview.
wxBoxSizer* Rinmoor2Dialog::CreateContent(const wxString& group, bool) {
    m_previewPanel =
        new PreviewControlPanel(this, IdPreviewPanel, wxDefaultPosition, wxDefaultSize, wxString(),
                                ColourMode(m_colourModel), PreviewControlPanel::ViewButtonStyle(1),
                                false, PreviewControlPanel::ChannelModeType(0), true, true, -1,
                                wxString(), wxString(), false, false);
    auto* header = new FilterNamePanel(this, "Rinmoor 2", "Corvia");
    const Preview::PreviewZoom zoom = m_previewPanel->GetZoomMode();
    m_controlPanel = CreateControlPanel(this, group + ".Ctrl", false);
    m_previewPanel->EnableInking(true);

    int num = 0, den = 0;
    // For ZOOM_FIT num and den stay 0, and the preview gets the fit mode through `zoom`.
    if (zoom != Preview::ZOOM_FIT) {
        m_previewPanel->GetScaleFactor(&num, &den);
    }
    // m_scalePairs owns the arrays, while m_scaleFactors holds plain pointers to them and is
    // handed to the preview by address. Both are therefore members and are cleared after the
    // preview is destroyed.
    for (auto pair : {std::make_pair(0, 0), std::make_pair(1, 1), std::make_pair(3, 1)}) {
        m_scalePairs.push_back(std::unique_ptr<int[]>(new int[2]{pair.first, pair.second}));
        m_scaleFactors.Add(m_scalePairs.back().get());
    }
    wxString fileName, fileInfo;
    if (m_filterRecord && m_imageSizeValid) {
        wxString name, iso, model;
        wxSize size;
        GetPictureInformation(m_filterRecord, &name, &fileName, &iso, &model, &size);
        fileInfo = PrepareFileInfo(iso, model.BeforeFirst('\n'), size);
    }
    auto* separator = new Separator(this, wxID_ANY, wxVERTICAL, Separator::StyleDark,
                                    wxDefaultPosition, wxSize(2, -1), 0, "separator");
    // The preview keeps the array, not a copy of it.
    m_overlayLists[0] = m_rectList;
    m_overlayLists[1] = m_cpList;
    // Converter, thumbnail, thread manager and overlay lists are lent to the preview. The dialog
    // still owns them and deletes them after it.
    m_preview =
        new Preview(this, IdPreview, num, den, m_previewPanel->GetPreviewMode(), m_filterRecord,
                    m_converter, m_filter, nullptr, m_thumbnail, m_threads, m_overlayLists, 2,
                    wxDefaultPosition, wxSize(400, 400), true, zoom, true,
                    m_previewPanel->GetPreviewBG(), &m_scaleFactors, fileName, fileInfo);
    m_previewPanel->SetPreview(m_preview);
    m_previewPanel->SelectTool();
    m_navigator = new Navigator(
        this, IdNavigator, IdNavigatorPreview, wxDefaultPosition, wxSize(-1, 160), m_filterRecord,
        m_converter, m_filter, m_thumbnail, m_threads, group + ".Ctrl.View", this,
        wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent), &m_controlNames, false);
    // The link is made in both directions; the destructor cuts it with RemoveNavigator before
    // deleting the navigator.
    m_navigator->SetPreview(m_preview);
    m_preview->SetNavigator(m_navigator);
    // The application's key filter tells the preview the modifier keys.
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp)) {
        app->SetPreview(m_preview);
    }
    // One flag sets both the navigator's mode and the title of its fold panel, so the two agree:
    // loupe when the whole image is fitted, navigator otherwise.
    const bool loupe = zoom == Preview::ZOOM_FIT;
    m_navigator->SetMode(loupe, false);
    m_viewPanel = new FoldPanel(this, FoldPanelType(0), true);
    m_viewPanel->AddContent(Translation::GetString(loupe ? kLoupeTitle : kNavigatorTitle),
                            m_navigator, true, 7, nullptr, nullptr, false);
    wxConfigBase* config = wxConfigBase::Get(false);
    // Without a configuration the section starts open.
    m_viewPanel->SetState(!config || config->ReadBool("ShowLoupe", true));

    auto* previewColumn = new wxBoxSizer(wxVERTICAL);
    previewColumn->Add(m_previewPanel, 0, wxEXPAND);
    previewColumn->Add(m_preview, 1, wxEXPAND);
    auto* settingsColumn = new wxBoxSizer(wxVERTICAL);
    settingsColumn->Add(header, 0, wxEXPAND);
    settingsColumn->Add(m_controlPanel, 1, wxEXPAND);
    settingsColumn->Add(m_viewPanel, 0, wxEXPAND);
    settingsColumn->Layout();
    // Extra width goes to the preview column alone (proportion 1); the settings column keeps its
    // own width, and within it the control panel takes the spare height.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(previewColumn, 1, wxEXPAND);
    row->Add(separator, 0, wxEXPAND);
    row->Add(settingsColumn, 0, wxEXPAND);
    return row;
}

FoldPanel* Rinmoor2Dialog::CreateControlPanel(wxWindow* parent, const wxString& prefix, bool) {
    auto* panel = new FoldPanel(parent, FoldPanelType(0), false);
    m_notebook = CreateNoiseReduction(panel, prefix + ".NR");
    panel->AddContent(Translation::GetString("@Rinmoor2.CtrlPanel.NoiseReduction.Title"),
                      m_notebook, false, 16, 8, 8, 4, nullptr, nullptr, false, false, false,
                      wxString(), wxString(), wxString());
    return panel;
}

// Makes a navigator of the given width and stores it in m_navigator. The two-way link with the
// preview that CreateContent sets up is not made here.
Navigator* Rinmoor2Dialog::CreateView(wxWindow* parent, int width, FilterRecord* record,
                                      FilterObjectPreview* filter, const wxString& name) {
    m_navigator = new Navigator(
        parent, IdNavigator, IdNavigatorPreview, wxDefaultPosition, wxSize(width, 186), record,
        m_converter, filter, m_thumbnail, m_threads, name, this,
        wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent), &m_controlNames, false);
    return m_navigator;
}

// The notebook is entered in m_controlNames by hand, as NewControlId does for other controls, so a
// page change arrives at OnDynamicEvent under the ".stp" name.
CenteredNotebookPanel* Rinmoor2Dialog::CreateNoiseReduction(wxWindow* parent,
                                                            const wxString& prefix) {
    const int id = int(wxNewId());
    auto* notebook = new CenteredNotebookPanel(parent, id, 0);
    m_controlNames[id] = prefix + ".stp";
    Connect(id, wxEVT_COMMAND_NOTEBOOK_PAGE_CHANGED,
            wxCommandEventHandler(Rinmoor2Dialog::OnDynamicEvent));
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    // Width of a sample control-point line in the dialog's font plus 74 pixels: a text of 180
    // pixels gives 254. It is measured before the pages are created.
    m_sectionWidth =
        dc.GetTextExtent(
              Translation::GetString(
                  "@Rinmoor2.CtrlPanel.NoiseReduction.Remove.Velm.ControlPointList.CPName") +
              " 22  200%, 200%")
            .x +
        74;
    for (int step = 0; step < 2; ++step) {
        // The unique_ptr frees just the PageEntry; its page pointer is a plain one, and the window
        // lives on in the notebook.
        std::unique_ptr<PageEntry> entry(step == 0
                                             ? CreateMeasureSettings(notebook, prefix + ".msr")
                                             : CreateRemoveSettings(notebook, prefix + ".rmv"));
        notebook->AddPage(entry->page, entry->title, m_step == step);
    }
    return notebook;
}

void Rinmoor2Dialog::showDisclaimerIfNeeded() {
    {
        // The inner block destroys the configuration reader before the modal dialog starts, so it
        // is not held while the user reads.
        const lumo::plugin_common::SharedConfigFile suite(
            lumo::plugin_common::SharedConfigFile::ReadOnly);
        if (suite.getPropertyAsString("Installer", "edition", "").str() != "dog") {
            return;
        }
    }
    // At creation the notice comes before the window exists: it then has no owner.
    MessageDialog notice(GetHandle() ? this : nullptr,
                         Translation::GetString("@Rinmoor2.WarningsErrors.TitleWarningOSDlg"),
                         Translation::GetString("@CommonCtrl.DisclaimerDialog.DogfoodHead") +
                             "\n\n" +
                             Translation::GetString("@CommonCtrl.DisclaimerDialog.DogfoodBody"),
                         MessageDialog::KindOK);
    // Raised just around ShowModal, whose event loop keeps delivering events while the notice is
    // up.
    m_openDialog = true;
    notice.ShowModal();
    m_openDialog = false;
}

Rinmoor2Dialog::~Rinmoor2Dialog() {
    // The application got this pointer in CreateContent and is told to forget it before the
    // preview dies.
    if (auto* app = dynamic_cast<lumoAppPreview*>(wxTheApp); app && m_preview) {
        app->SetPreview(nullptr);
    }
    // The preview, the navigator and the panels use the thumbnail, the overlay
    // lists and the thread manager: they go first, once no worker runs. Events
    // the dying windows send are dropped, and the parameters, which outlive
    // the dialog, let go of its controls.
    if (m_threads) {
        m_threads->Stop();
    }
    // Set before the unbinding and the window destruction below, since both can still cause
    // events.
    m_closing = true;
    if (m_params) {
        for (const auto& entry : m_controlNames) {
            m_params->ResetParamControl(entry.second);
        }
    }
    if (m_rectList) {
        m_rectList->DeleteListener(this);
    }
    if (m_cpList) {
        m_cpList->DeleteListener(this);
    }
    // A CreateProfileHelper borrows its feature set and a MeasureLink its thread manager, so these
    // objects are deleted before m_featureSet and m_threads.
    delete m_profiler;
    m_profiler = nullptr;
    delete m_autoChooser;
    m_autoChooser = nullptr;
    delete m_featureSet;
    m_featureSet = nullptr;
    if (m_params) {
        // The control-point list is bound by its plain name.
        m_params->ResetParamControl("CPListBox");
    }
    // The navigator follows the preview: it goes first.
    if (m_preview) {
        m_preview->RemoveNavigator();
    }
    delete m_navigator;
    m_navigator = nullptr;
    // Done here by hand because the base class would destroy the children only after this body,
    // when the helpers they use are already deleted.
    DestroyChildren();
    m_preview = nullptr;
    m_previewPanel = nullptr;
    m_viewPanel = nullptr;
    // The pointers are dropped first, then the arrays they point to.
    m_scaleFactors.Clear();
    m_scalePairs.clear();
    delete m_rectList;
    delete m_cpList;
    m_rectList = m_cpList = nullptr;
    // The thumbnail was given both the thread manager and the converter, so it is deleted ahead of
    // them.
    delete m_thumbnail;
    m_thumbnail = nullptr;
    delete m_threads;
    m_threads = nullptr;
    delete m_converter;
    m_converter = nullptr;
}
