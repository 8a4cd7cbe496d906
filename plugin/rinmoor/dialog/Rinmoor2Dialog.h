#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/event.h>

#include "classic/panels/DialogBase.h"
#include "classic/panels/Hash_IntString.h"
#include "classic/panels/SplashScreen.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewUpdateListener.h"
#include "plugin/rinmoor/dialog/PageEntry.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

class AutoChooseHelper;
class BigIconicButton;
class CenteredNotebookPanel;
class ChoicebookPanel;
class ControlPoint;
class CPListbox;
class Navigator;
class PreviewChildNoiseControlPoint;
class PreviewChildObject;
struct _ChildObjectUpdateInfo;
struct stExtColourInfo;
class CheckBox;
class ColourConverterPS;
class ComboBox;
class CreateProfileHelper;
class DialogButtonPanel;
class DynamicParametersExt;
class FilterObjectPreview;
class FilterThreadManager;
class FoldPanel;
class Preview;
class PreviewChildObjectList;
class PreviewControlPanel;
class RadioButtonGroup;
class Slider;
class TextualButton;
class Thumbnail;
class wxBoxSizer;
struct FilterRecord;

// Whether the host's target layer is a smart object, so that the filter runs as
// a smart filter. Set by the dialog's constructor; kept across runs otherwise.
extern bool smartLayerMode;

// The modal main window of the noise reduction: preview, navigator and a control
// panel of two steps, Measure (a noise profile of the image, measured
// automatically, from drawn rectangles or loaded from a file) and Reduce.
// Every reporting control has one dotted name under "Rinmoor_2_0"; its events
// reach the section's handler through HandleRinmoor. Main thread only.
class Rinmoor2Dialog : public DialogBase, public PreviewUpdateListener {
public:
    // End codes of the modal loop.
    enum {
        ResultApply = 5100,
        ResultCancel = 5101,
        ResultBrush = 5102,
        ResultLayer = 5103,
    };
    // Window and event ids.
    enum {
        IdPreviewPanel = 1000,
        IdPreview = 1001,
        IdNavigator = 1002,
        IdSettings = 1003,
        IdNavigatorPreview = 1004,
        IdZoomFit = 1005,
        IdZoom100 = 1006,
        IdFiltered = 1009,
        IdToolArrow = 1010,
        IdToolHand = 1011,
        IdToolZoom = 1012,
        IdHelp = 5009,
        IdAbout = 5014,
    };
    // Titles of the view section: a loupe while the preview fits the image.
    static constexpr const char* kLoupeTitle = "@Rinmoor2.CtrlPanel.View.Loupe.Title";
    static constexpr const char* kNavigatorTitle = "@Rinmoor2.CtrlPanel.View.Navigator.Title";
    // At most this many measurement rectangles: the engine's feature set.
    static constexpr int kMaxRects = RINMOOR2_MAX_FEATURES;

    Rinmoor2Dialog();
    Rinmoor2Dialog(wxWindow* parent, DynamicParametersExt* params, FilterRecord* record,
                   FilterObjectPreview* filter);
    ~Rinmoor2Dialog() override;
    Rinmoor2Dialog(const Rinmoor2Dialog&) = delete;
    Rinmoor2Dialog& operator=(const Rinmoor2Dialog&) = delete;

    void Init();
    void Create(wxWindow* parent, DynamicParametersExt* params, FilterRecord* record,
                FilterObjectPreview* filter);
    wxBoxSizer* CreateContent(const wxString& group, bool);
    FoldPanel* CreateControlPanel(wxWindow* parent, const wxString& prefix, bool);
    CenteredNotebookPanel* CreateNoiseReduction(wxWindow* parent, const wxString& prefix);
    // A navigator of `width` by 186 pixels over `record` and `filter`, named
    // `name`, which becomes the dialog's navigator. The dialog's own
    // navigator is built with its content.
    Navigator* CreateView(wxWindow* parent, int width, FilterRecord* record,
                          FilterObjectPreview* filter, const wxString& name);
    void showDisclaimerIfNeeded();

    // Dispatch by name.
    void HandleRinmoor(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleCtrl(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    // The navigator's pin button and the pin tool on the preview.
    void HandleView(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleNoiseReduction(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleMeasure(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleManual(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleRemove(wxCommandEvent& event, const wxString& prefix, const wxString& rest);

    void SwitchToolMode(bool keepRectTool, bool keepCpTools, bool keepPin, bool keepNavigatorMode);
    // The modifier keys as the application's key filter tracks them (Alt as
    // the toolkit reports it); false without that filter.
    static bool MenuKeyDown();
    static bool ShiftKeyDown();
    static bool AltKeyDown();
    void ParamChange(bool flag);
    void CancelDialog();
    bool hasOpenDialog() const { return m_openDialog; }
    void SetRectAutoHide(bool autoHide);
    void SetCPAutoHide(bool autoHide);

    // The measure step.
    PageEntry* CreateMeasureSettings(wxWindow* parent, const wxString& group);
    PageEntry* CreateAutomaticPage(wxWindow* parent, const wxString& group);
    PageEntry* CreateManualPage(wxWindow* parent, const wxString& group);
    void UpdateMeasureBtnStates(bool autoOn, bool manualOn);
    void AutoLoadProfile(int mode);
    void AutoProfile();
    void ManualProfile();
    int FillFeatureSet(rinmoor2_FeatureSet* set);
    // Appends a rectangle to the measurement list; null, with a message, past
    // the 64 a measurement takes.
    PreviewChildObject* AddMeasureRect(const wxRect& rect);
    void DeleteRectangles(bool all, bool silent);
    void HandleSelectAllRects();
    void CreateRectParams();
    void DeleteRectParams();
    bool CreateRectFromParams(int index);
    void OnFiltered(wxCommandEvent& event);

    // Profile files and the settings written at the end.
    void SaveProfile(const wxString& path);
    void LoadProfile(int index, const wxString& path);
    void UpdateRecentProfiles(const wxString& path);
    void RemoveRecentProfile(const wxString& path);
    void WriteConfig(bool cancelled);

    // The reduce step.
    PageEntry* CreateRemoveSettings(wxWindow* parent, const wxString& prefix);
    PageEntry* CreateVelmPage(ChoicebookPanel* book, const wxString& pagePrefix,
                              const wxString& globalPrefix);
    PageEntry* CreateCameraControllerPage(ChoicebookPanel* book, const wxString& prefix);
    void EnableReduceSection(bool enable);
    void HandleGlobal(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleMatrix(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleColourGroup(wxCommandEvent& event, const wxString& prefix, const wxString& index,
                           const wxString& rest);
    // The colour of the rendered preview pixel at an image point; false where
    // none is rendered.
    bool GetColour(const wxPoint& point, stExtColourInfo* colour);

    // Control points of the reduce step.
    void HandleVelm(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    PreviewChildObject* CreateCPFromParams(int n);
    void UpdateListBoxData(int type);
    void AddCtrlPoint(int kind);
    void HandleSelectAllCtrlPoints();
    void HandleDuplicateSelectedCtrlPoints();
    void DeleteControlPoints(bool all, bool silent);
    void DeleteCPParams(int n);
    void RenameCPParams(int from, int to);
    void HandleToggleInking(int row);
    void UpdateCPSelectedStates();
    void OnSelectCPListItem(wxCommandEvent& event);
    void StartLoupeProgress();
    void StopLoupeProgress();

    // Message boxes: the end code, with 5113 (not again) taken as OK or Yes
    // after writing false under the key. A box the user chose not to see
    // again, or one not to be shown, answers OK or Yes without opening.
    void ShowErrorDialog(const wxString& text);
    int ShowWarningDialog(const wxString& text, const wxString& key, bool show = true);
    int ShowQuestionDialog(const wxString& text, const wxString& key, bool show = true);
    // The screens besides the main window. The agreement is shown only while
    // the installed one is not accepted; true once it is. The about screen
    // needs the accepted agreement; false when it is not or the screen was
    // cancelled.
    bool ShowLicenseDialog();
    bool ShowAboutScreen(SplashScreen::SplashScreenType type);
    void ShowInstrumentationScreen();
    void ShowPromoScreen();
    // The folder that holds the plug-in's bundle.
    wxString GetInstallPath();

    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;

    // State seen by the tests and the host layer.
    int GetStep() const { return m_step; }
    bool HasProfile() const { return m_hasProfile; }
    bool IsMeasuring() const { return m_autoMeasuring || m_manualMeasuring; }
    int GetPendingEnd() const { return m_pendingEnd; }
    int GetRectState() const { return m_rectState; }
    int GetColourModel() const { return m_colourModel; }
    bool IsBrushAllowed() const { return m_brushAllowed; }
    PreviewChildObjectList* GetRectList() const { return m_rectList; }
    PreviewChildObjectList* GetCPList() const { return m_cpList; }
    CPListbox* GetCPListBox() const { return m_cpListBox; }
    FilterThreadManager* GetThreadManager() const { return m_threads; }
    Preview* GetPreview() const { return m_preview; }
    Navigator* GetNavigator() const { return m_navigator; }
    FoldPanel* GetViewPanel() const { return m_viewPanel; }
    const wxArrayString& GetRecentProfiles() const { return m_recentProfiles; }
    const wxString& GetProfilesDir() const { return m_profilesDir; }
    const Hash_IntString& GetControlNames() const { return m_controlNames; }
    // The window id registered for a full name, or wxID_NONE.
    int FindControlId(const wxString& name) const;

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    void DetectSmartObject(FilterRecord* record);
    void ReadRecentProfiles();
    void CreateButtonRow();
    void InstallKeyboardTable();
    void WriteRecentItems();
    void RestoreStoredState(bool reopened, int autoMode);
    int NewControlId(const wxString& name, const wxEventType& type);
    long IntParam(const wxString& name) const;
    void SetStatus(const char* key, const wxColour* colour);
    void EndMeasurement();
    void FinishProfile(CreateProfileHelper* link);
    void FinishChoice();
    // Ends the loop with `code`, or keeps it for OnFiltered while preview work
    // runs; ignored once a code is pending.
    void RequestEnd(int code, bool cancelled);
    // Ends the modal loop, once: the pending end is cleared, and a loop that
    // already ended (or never ran) is left alone.
    void EndOnce(int code);
    int ShowMessage(const wxString& title, const wxString& text, int kind, const wxString& key);
    // Whether the user chose not to see the box of `key` again.
    static bool NotAgainChosen(const wxString& key);
    // A warning with OK and the not-again box, unless chosen away.
    void ShowNotice(wxWindow* parent, const wxString& text, const wxString& key);
    // The rows of a page's "More" section; false for a name that is none of them.
    bool HandleMoreSetting(wxCommandEvent& event, const wxString& page, const wxString& rest);
    void ResetMoreSettings(const wxString& page);
    // A strength slider of a pair: dragged with the right button, its partner
    // moves by the same amount.
    void MoveCoupledSlider(wxCommandEvent& event, const wxString& moved, const wxString& partner);
    // The host's colour picker, or the product's own colour dialog where the
    // host has none.
    void ChooseColour(const wxString& name);
    void RestoreControlPoints();
    void ArmCtrlPointTool(const wxString& tool, int kind, bool fromButton);
    void PlaceCtrlPoint(wxCommandEvent& event, const wxString& rest);
    PreviewChildNoiseControlPoint* NewControlPoint(const wxPoint& at, int number);
    void StoreControlPoint(ControlPoint* point, const wxPoint& at);
    void RectListUpdate(PreviewChildEvent* event);
    void OnPreviewChildObjectUpdate(const _ChildObjectUpdateInfo& info);
    // While a point's size is shown: the preview shows the point's mask.
    void ShowPointMask(PreviewChildObject* object);
    void EndPointMask();
    void LoupeOnPoint(PreviewChildObject* object);
    void CreateMoreSection(wxWindow* page, const wxString& prefix, bool colourPage,
                           wxBoxSizer* sizer);

    // Event handlers.
    void OnOKBtnClicked(wxCommandEvent& event);
    void OnCancelBtnClicked(wxCommandEvent& event);
    void OnBrushBtnClicked(wxCommandEvent& event);
    void OnHelpBtnClicked(wxCommandEvent& event);
    void OnAboutBtnClicked(wxCommandEvent& event);
    void OnPrefsBtnClicked(wxCommandEvent& event);
    void OnKeyEscape(wxCommandEvent& event);
    void OnKeyEnter(wxCommandEvent& event);
    void OnKeyDelete(wxCommandEvent& event);
    void OnKeyAddOrEqual(wxCommandEvent& event);
    void OnKeySubstract(wxCommandEvent& event);
    void OnKeySpace(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnSelectAllCtrlPoints(wxCommandEvent& event);
    void OnDuplicateSelectedCtrlPoints(wxCommandEvent& event);
    void OnAddCtrlPoint100(wxCommandEvent& event);
    void OnAddCtrlPoint0(wxCommandEvent& event);
    void OnToolShortcut(wxCommandEvent& event);
    void OnDynamicEvent(wxCommandEvent& event);
    void OnNavigator(wxCommandEvent& event);
    void OnToolChanged(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);
    void SelectRects(const wxRect& area, int flags);
    void MoveRecordedObjects(const wxPoint& offset);

    FilterRecord* m_filterRecord = nullptr;
    FilterObjectPreview* m_filter = nullptr;
    DynamicParametersExt* m_params = nullptr;
    Hash_IntString m_controlNames;
    Preview* m_preview = nullptr;
    Navigator* m_navigator = nullptr;
    CPListbox* m_cpListBox = nullptr;
    // The objects a drag of the selection moves, with their start positions.
    std::vector<PreviewChildPosition> m_positions;
    BigIconicButton* m_addCp0Button = nullptr;
    BigIconicButton* m_addCp100Button = nullptr;
    FoldPanel* m_controlPanel = nullptr;
    FoldPanel* m_viewPanel = nullptr;
    PreviewControlPanel* m_previewPanel = nullptr;
    Thumbnail* m_thumbnail = nullptr;
    FilterThreadManager* m_threads = nullptr;
    ColourConverterPS* m_converter = nullptr;
    PreviewChildObjectList* m_rectList = nullptr;
    PreviewChildObjectList* m_cpList = nullptr;
    PreviewChildObjectList* m_overlayLists[2] = {nullptr, nullptr};
    wxArrayPtrVoid m_scaleFactors;
    std::vector<std::unique_ptr<int[]>> m_scalePairs;
    DialogButtonPanel* m_buttonPanel = nullptr;
    CenteredNotebookPanel* m_notebook = nullptr;

    int m_step = 0;
    bool m_hasProfile = false;
    bool m_autoMeasureOn = true;
    bool m_manualMeasureOn = false;
    bool m_autoMeasuring = false;
    bool m_manualMeasuring = false;
    AutoChooseHelper* m_autoChooser = nullptr;
    CreateProfileHelper* m_profiler = nullptr;
    rinmoor2_FeatureSet* m_featureSet = nullptr;
    int m_rectState = -1;
    PreviewChildObject* m_newRect = nullptr;
    wxPoint m_rectStart;
    bool m_rectValid = false;
    bool m_rectToolActive = false;
    bool m_filtering = false;
    // Completions that arrived while one was handled, in their order.
    std::vector<std::unique_ptr<wxCommandEvent>> m_deferredCompletions;
    BigIconicButton* m_addRectButton = nullptr;
    TextualButton* m_autoMeasureButton = nullptr;
    TextualButton* m_manualMeasureButton = nullptr;
    TextualButton* m_loadButton = nullptr;
    TextualButton* m_saveButton = nullptr;
    ComboBox* m_recentCombo = nullptr;
    wxArrayString m_recentProfiles;
    int m_maxRecent = 6;
    wxString m_profilesDir;
    int m_sectionWidth = 0;
    int m_colourModel = 0;
    int m_savedChannelMode = -1;
    int m_pendingEnd = 0;
    bool m_pendingCancelled = false;
    bool m_lastProfileValid = false;
    bool m_imageSizeValid = false;
    bool m_firstActivation = false;
    bool m_openDialog = false;
    bool m_brushAllowed = true;
    // Set by the destructor: handlers then leave the dying windows alone.
    bool m_closing = false;

    wxDECLARE_EVENT_TABLE();
};
