#pragma once

#include <list>
#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/timer.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/PreviewUpdateListener.h"
#include "classic/preview/control/Preview.h"
#include "plugin/keswick/app/KSW3App.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"
#include "plugin/keswick/widgets/FrameBase.h"

struct _ChildObjectUpdateInfo;
class ColourConverter;
class ControlPoint;
class PreviewChildGenericControlPoint;
struct stExtColourInfo;
class DialogButtonPanel;
class DynamicParametersHostZUZ;
class FilterThreadManager;
class FoldPanel;
class KSW3FilterObjectPreview;
class KSW3FilterPanelOutputSharpening;
class KSW3FilterPanelRawPresharpening;
class Navigator;
class PreviewControlPanel;
class Thumbnail;
class VUZUzazFilterNamePanel;
namespace keswick {
class TileCache;
}

// The one top-level window of the sharpening applications: the preview with its tool bar on
// the left, the filter-name strip, the control panel and the navigator or loupe on the
// right, the button bar along the bottom. Its destruction ends the application.
class VUZUzazDialog : public FrameBase, public HostWindow, public PreviewUpdateListener {
public:
    VUZUzazDialog(wxWindow* parent, DynamicParametersHostZUZ* parameters,
                  FilterRecord* filterRecord, KSW3FilterObjectPreview* filterObject,
                  keswick::TileCache* tileCache, DialogCallbacks* callbacks, int imageCount,
                  ImageParametersList* images);
    ~VUZUzazDialog() override;

    // The application's window maker: the window for what the application hands it, shown.
    static HostWindow* MakeHostWindow(const HostWindowContext& context);

    void Create(wxWindow* parent, DynamicParametersHostZUZ* parameters, FilterRecord* filterRecord,
                KSW3FilterObjectPreview* filterObject, keswick::TileCache* tileCache);

    bool hasOpenDialog() const { return modalOpen; }

    // The shell's list now holds `count` images.
    void CheckImages(int count) override;
    // The file at `path` could not be opened for `reason`; the last of a batch is reported.
    void FailedImage(const wxString& path, int reason, bool last) override;

    int GetCurrentImage() const { return currentImage; }
    bool IsImageValid() const { return imageValid; }
    bool IsLoadingImage() const { return loadingImage || reloadPending; }
    bool IsSwitchingImage() const { return switchingImage; }
    // The preview filter threads are at work.
    bool IsPreviewFiltering() const;
    int GetDialogResult() const { return dialogResult; }

    Preview* GetPreview() const { return preview; }
    Navigator* GetNavigator() const { return navigator; }
    DialogButtonPanel* GetButtonPanel() const { return buttonPanel; }
    VUZUzazFilterNamePanel* GetFilterNamePanel() const { return filterNamePanel; }
    FoldPanel* GetControlPanel() const { return controlPanel; }
    const wxString& GetSelectedFilter() const { return selectedFilter; }
    int GetColourMode() const { return colourMode; }
    ControlPointDefinition* GetDefinition(const wxString& type) const;
    PreviewChildObjectList* GetPointList() const { return previewChildLists[0]; }
    const wxString& GetArmedAddButtonName() const { return armedAddButtonName; }
    Hash_IntString& GetControlIdNames() { return controlIdNames; }

    // Event routing: every bound control, the preview's and the navigator's notifications,
    // and the overlay list's changes.
    void OnDynamicEvent(wxCommandEvent& event);
    void OnPreview(wxCommandEvent& event);
    void OnNavigator(wxCommandEvent& event);
    void OnPreviewChildObjectUpdate(wxCommandEvent& event);
    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;
    // The re-filter step: thumbnail, navigator and preview, each when present.
    void ParamChange(bool refresh);
    // Enables the output panel's duplicate and delete buttons while a point is selected.
    void ChangeButtonVisibility();

    // The output-sharpening controls: what each change stores (with its unit conversion),
    // recomputes and refilters.
    void HandleOutputSharpening(wxCommandEvent& event, wxString name);
    void HandleRawPresharpening(wxCommandEvent& event, wxString name);
    void HandleColorRangesPanel(wxCommandEvent& event, wxString name);

    // The views: zoom changes, keys and tool shortcuts, the display mode and the soft proof at
    // the printed size.
    void OnZoomChanged(const int* scale, long zoom);
    void OnToolShortcut(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void OnKeyEscape(wxCommandEvent& event);
    void OnKeyDelete(wxCommandEvent& event);
    void OnKeyAddOrEqual(wxCommandEvent& event);
    void OnKeySubstract(wxCommandEvent& event);
    void OnKeySpace(wxCommandEvent& event);
    void OnKeyEnter(wxCommandEvent& event);
    // Cmd+D, Cmd+A and Cmd+Shift+A: duplicate, select all, arm the add-point tool.
    void OnCommandKey(wxCommandEvent& event);
    void ChangeDisplayMode(int entry);
    void ShowSoftproofMode1();
    void HideSoftproofMode();
    bool IsInSoftProof() const { return inSoftProof; }

    // Settings: the help page, the settings dialog and what is read back after it, the
    // settings written on save (false) and cancel (true), the printing-size text of a size.
    void OnHelpBtnClicked(wxCommandEvent& event);
    // The about screen; false when it was closed with cancel.
    void OnAboutBtnClicked(wxCommandEvent& event);
    bool ShowAboutScreen(int type);
    wxString GetInstallPath() const;
    void OnPrefsBtnClicked(wxCommandEvent& event);
    void ApplySettings();
    void WriteConfig(bool cancelled);
    wxString GetPrintingSizeInfo(const wxSize& size) const;
    // The shell's information on the current image: its file name, ISO speed ("%d", left as
    // it is when unknown), camera model and size, each only when asked for.
    void GetPictureInformation(wxString* name, wxString* iso, wxString* model, wxSize* size) const;

    // The start-up screens of the first activation, in the order the window shows them.
    void showDisclaimerIfNeeded();
    void ShowPromoScreen();
    void ShowInstrumentationScreen();

    // The points' switches from the point list, and operations on every on-image point.
    void HandleToggleInking(int index, bool effect);
    void HandleAllInking(bool on);
    void HandleEnableCPListboxInkings(bool enable);
    void HandleSelectAllCtrlPoints();
    void ShowAllControlPoints(bool show);
    void SetCPAutoHide(bool hide);

    // The preset list's commands, kept in step with the quick-save slot file.
    void HandleOSPresetManagerAdd(wxCommandEvent& event, wxString name);
    void HandleOSPresetManagerSet(wxCommandEvent& event);
    void HandleOSPresetManagerUse(wxCommandEvent& event);
    void HandleOSPresetManagerDelete(wxCommandEvent& event);
    KSW3FilterPanelOutputSharpening* GetOutputPanel() const { return outputPanel; }
    KSW3FilterPanelRawPresharpening* GetRawPanel() const { return rawPanel; }
    // The two applications' filter panels, made on `parent` for the window's variant.
    wxWindow* CreateOutputSharpeningPanel(wxWindow* parent);
    wxWindow* CreateRawPresharpeningPanel(wxWindow* parent);

    // Control points of the selected filter: the on-image points and their parameters kept
    // in step, numbered in list order.
    void AddCtrlPoint();
    void AddSharpeningCP(const wxPoint& pos);
    void AddSelectionCP(const wxString& filter, const wxPoint& pos, int opacity);
    PreviewChildObject* CreateCP(const wxString& filter, unsigned long n);
    PreviewChildGenericControlPoint* CreateCPFromParams(const wxString& filter, unsigned long n);
    PreviewChildObject* DuplicateCP(const wxString& filter, int n);
    void HandleDuplicateSelectedCtrlPoints();
    void DeleteControlPoints(const wxString& filter, bool all, bool silent);
    void HandleDeleteSelectedCtrlPoints();
    void DeleteCPParams(const wxString& filter, int n);
    void RenameCPParams(const wxString& filter, int from, int to);
    void HandleResetSelectedCtrlPoints(int index);
    void UpdateCPSliders(const wxString& filter, int n);
    void UpdateCPParams(const wxString& filter, ControlPoint* point);
    PreviewChildGenericControlPoint* GetCP(int n) const;
    bool GetColour(const wxPoint& pos, stExtColourInfo* info);

    // A yes-no question (5103 yes, 5104 no); `key` names the preference that turns it off.
    int ShowQuestionDialog(const wxString& message, const wxString& key, bool ask);

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    wxSizer* CreateContent(const wxString& group);
    FoldPanel* CreateControlPanel(wxWindow* parent, const wxString& prefix);
    // The filter panel's own sections laid out again.
    void RelayoutFilterPanel();
    // The caption under the preview: the file name and the variant's information line.
    void ShowPictureCaption();
    void CreateButtonBar(bool brushEnabled);
    void InstallKeysAndMenu();
    // Fills the preset list from the quick-save slot file; with `load` the set of the last
    // preset is applied.
    void InitOSPresetManager(bool load);

    // Images and their parameter sets.
    void LoadImage();
    void CheckFilterRecord();
    void LoadParamsAndInitialize(int index);
    void StoreParamsAndClear(int index);
    void InvalidateFilterRecord();
    void ProcessImages();
    void CancelDialog();
    void ShowImageNumber(int current, bool enablePrevious, bool enableNext);
    void StartProgressTimer();
    void DeleteTimers();
    void ShowErrorDialog(const wxString& text);
    // The output panel's default printing size and size ranges for the current image.
    void GivePanelTheImageSize();
    // Runs a message box modally with tooltips off; answers its result.
    int ShowMessage(const wxString& title, const wxString& text, int kind);

    void OnActivate(wxActivateEvent& event);
    void OnValidDataTest(wxTimerEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void OnImageLoaded(wxCommandEvent& event);
    void OnImageFailed(wxCommandEvent& event);
    void OnPrevImage(wxCommandEvent& event);
    void OnNextImage(wxCommandEvent& event);
    void OnOKBtnClicked(wxCommandEvent& event);
    void OnCancelBtnClicked(wxCommandEvent& event);
    void OnClose(wxCommandEvent& event);
    void OnCloseApp(wxCloseEvent& event);
    void OnFiltered(wxCommandEvent& event);

    void HandleVUZUzaz(wxCommandEvent& event, const wxString& group, const wxString& rest);
    void HandleCtrl(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleView(wxCommandEvent& event, const wxString& prefix, const wxString& rest);
    void HandleParam(wxCommandEvent& event, const wxString& name);
    void OnToolChanged(wxCommandEvent& event);
    void ArmAddTool(const wxString& buttonName, const wxString& previewTool,
                    const wxString& navigatorTool);
    void ReleaseAddButton();
    void SelectByRubberBand(const wxRect& rect, long flags);
    void MoveSelectedGroup(const wxPoint& offset);
    // The colour under `pos` as a point stores it: zeros of the image's kind when unread.
    stExtColourInfo ColourOrZeros(const wxPoint& pos);
    // The stored points made on-image again into an empty list, at start (each typed a
    // sharpening point) or after an image switch (each taking part in the effect).
    void RecreateControlPoints(bool atStart);
    // The values a new or reset sharpening point starts with ("CPSettings").
    struct SharpeningStart {
        long strength = 100, focus = 0, structure = 0, diffusion = 0;
    };
    SharpeningStart SharpeningStartValues() const;

    Preview* preview = nullptr;
    FoldPanel* controlPanel = nullptr;
    // The filter panel: the output-sharpening or the raw pre-sharpening one, and its sections.
    KSW3FilterPanelOutputSharpening* outputPanel = nullptr;
    KSW3FilterPanelRawPresharpening* rawPanel = nullptr;
    FoldPanel* filterFoldPanel = nullptr;
    FoldPanel* viewFoldPanel = nullptr;
    Navigator* navigator = nullptr;
    PreviewChildObjectList** previewChildLists = nullptr;
    unsigned long previewChildListCount = 0;
    PreviewControlPanel* previewControlPanel = nullptr;
    PreviewChildPositionList deletedPositions;
    ControlPointDefinitionHash cpDefinitions;
    FilterRecord* filterRecord = nullptr;
    KSW3FilterObjectPreview* filterObject = nullptr;
    DynamicParametersHostZUZ* parameters = nullptr;
    keswick::TileCache* tileCache = nullptr;
    Hash_IntString controlIdNames;
    ScaleFactorArray scaleFactors;
    int colourMode = 0;
    Thumbnail* thumbnail = nullptr;
    FilterThreadManager* threadManager = nullptr;
    int dialogResult = 0;
    ColourConverter* colourConverter = nullptr;
    DialogButtonPanel* buttonPanel = nullptr;
    VUZUzazFilterNamePanel* filterNamePanel = nullptr;
    wxString armedAddButtonName;
    wxString selectedFilter;
    wxArrayString filterIds;

    bool imageValid = false;
    DialogCallbacks* callbacks = nullptr;
    int imageCount = 0;
    ImageParametersList* images = nullptr;
    bool firstActivation = true;
    bool modalOpen = false;
    wxTimer* validDataTimer = nullptr;
    wxTimer* progressTimer = nullptr;
    int currentImage = 0;
    bool switchingImage = false;
    wxArrayString failedImages;
    bool loadingShown = false;
    bool checkPending = false;
    bool reloadPending = false;
    bool loadingImage = false;
    int okPhase = 0;
    long startPresetId = 0;  // the preset applied at start, 0 for none
    // Set while the window itself gives the output panel printing sizes: the sliders' reports
    // are stored, but only a user's move chooses the output resolution.
    bool settingPanelSizes = false;
    bool inSoftProof = false;
    int savedScaleNum = 0;
    int savedScaleDenom = 0;
    int savedZoomMode = 0;
    // The points' "Inking" flags in list order while one point is shown alone.
    std::vector<long> savedInkings;
    // The overlay changes whose notifications are still queued.
    std::list<std::unique_ptr<_ChildObjectUpdateInfo>> objectUpdates;

    friend class VUZUzazDialogVariant;
    wxDECLARE_EVENT_TABLE();
};

// The product code and version the about screen shows.
extern const char VUZUzazProductCode[];
extern const char VUZUzazVersionString[];
