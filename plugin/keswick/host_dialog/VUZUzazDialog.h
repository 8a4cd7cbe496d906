#pragma once

#include <memory>
#include <vector>

#include <wx/arrstr.h>
#include <wx/timer.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "plugin/keswick/app/KSW3App.h"
#include "plugin/keswick/app/KSW3Host.h"
#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"
#include "plugin/keswick/widgets/FrameBase.h"

class ColourConverter;
class DialogButtonPanel;
class DynamicParametersHostZUZ;
class FilterThreadManager;
class FoldPanel;
class KSW3FilterObjectPreview;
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
class VUZUzazDialog : public FrameBase, public HostWindow {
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

protected:
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;

private:
    wxSizer* CreateContent(const wxString& group);
    FoldPanel* CreateControlPanel(wxWindow* parent, const wxString& prefix);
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
    void ParamChange();
    void ShowErrorDialog(const wxString& text);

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

    Preview* preview = nullptr;
    FoldPanel* controlPanel = nullptr;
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

    friend class VUZUzazDialogVariant;
    wxDECLARE_EVENT_TABLE();
};

// The product code and version the about screen shows.
extern const char VUZUzazProductCode[];
extern const char VUZUzazVersionString[];
