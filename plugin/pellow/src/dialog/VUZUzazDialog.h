#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/widgets/FrameBase.h"
#include "plugin/pellow/src/app/PellowApp.h"

class ColourConverter;
class DialogButtonPanel;
class FoldPanel;
class Navigator;
class PreviewChildSelectListener;
class PreviewChildValueListener;
class ScrollPanel;
class Separator;
class VUZUzazFilterControlPointArea;
class VUZUzazFilterNamePanel;
class ZUZFilterObject;

namespace pellow {

class FilterThreadManager;
class Preview;
class PreviewChildGenericControlPoint;
class PreviewControlPanel;
class Thumbnail;

// Pellow 2's one editing window: a borderless frame with the preview and its tool bar on the
// left, the filter name strip, the control-point area and the navigator or loupe on the
// right, and the button row along the bottom. It edits the selected filter of the built-in
// module; controls made at run time by the control-point area and the navigator reach it by
// parameter name through `m_dynamicEventNames`. Main thread only.
class VUZUzazDialog : public FrameBase, public HostWindow {
public:
    VUZUzazDialog();
    VUZUzazDialog(wxWindow* parent, ParameterStore* params, FilterRecord* record,
                  VUZUzazDLLHandler* handler, DialogCallbacks* callbacks, int imageCount,
                  ImageParametersList* imageParams);
    ~VUZUzazDialog() override;
    VUZUzazDialog(const VUZUzazDialog&) = delete;
    VUZUzazDialog& operator=(const VUZUzazDialog&) = delete;

    // The application's window maker: the window, shown; null, with the reason logged as an
    // error, when there is no filter module to edit with.
    static HostWindow* MakeHostWindow(const WindowContext& context);

    void Create(wxWindow* parent, ParameterStore* params, FilterRecord* record,
                VUZUzazDLLHandler* handler);
    wxSizer* CreateContent(const wxString& prefix, bool);
    FoldPanel* CreateControlPanel(wxWindow* parent, const wxString& name, bool);
    // A navigator of `width` by 186 pixels in `parent`, which becomes the window's navigator.
    Navigator* CreateView(wxWindow* parent, int width, FilterRecord* record,
                          FilterObjectPreview* filterObject, const wxString& name);
    // Orders the filters by their display names.
    void SortFilterIDs();
    void UpdateControlPointArea();

    // The overlay of point n of `filterId` from its stored parameters; null, creating
    // nothing, for a point without a type, of a kind other than 1 to 4, of a type the filter
    // does not know, or numbered past the list's count.
    PreviewChildGenericControlPoint* CreateCPFromParams(const wxString& filterId, unsigned long n);

    // What the application asks of its window.
    void CheckImages(int count) override;
    void FailedImage(const wxString& path, int code, bool last) override;

    const wxArrayString& GetFailedFiles() const { return m_failedFiles; }

    // Deletes point n of `filterId` with its parameters, renumbering the later points, their
    // parameters and the groups' head numbers so that the numbers keep without gaps; a head
    // leaves its group to its first member. False, changing nothing, for a number past the
    // count, a point without an overlay, or an overlay that carries another number.
    bool DeleteLumoVelm(const wxString& filterId, int n);
    // Removes every parameter of point n ("F.Handle[n]" and all below it).
    void DeleteCPParams(const wxString& filterId, int n);
    // Moves every parameter of point `from` to the names of point `to`, bindings included.
    void RenameCPParams(const wxString& filterId, int from, int to);
    // Removes every overlay of `filterId` with its parameters; the count stays.
    void DeleteAllControlPoints(const wxString& filterId);
    // The members of the group `head` heads, in list order; empty unless it heads one.
    std::vector<PreviewChildGenericControlPoint*> getControlPointsChildren(
        const wxString& filterId, PreviewChildGenericControlPoint* head);
    // Makes the member `point` the head of its group.
    void ReparentOneGroup(PreviewChildGenericControlPoint* point);
    // Every selected member whose head is not selected heads its group instead.
    void ReparentAllCPGroups();

    // The control points of `filterId`'s list (all, or the selected ones), in list order.
    std::vector<PreviewChildGenericControlPoint*> getAllControlPoints(const wxString& filterId);
    std::vector<PreviewChildGenericControlPoint*> getSelectedControlPoints(
        const wxString& filterId);
    // The first point of the selected filter that carries the super selection, or null.
    PreviewChildGenericControlPoint* getSuperSelectedControlPoint();
    // After every change of the selection: the Group and Ungroup buttons, the details' global
    // or selective mode, groups headed by a selected point, one super-selected point (an
    // ungrouped point or a head) and the members drawn while their head is selected.
    void DecideSelectionDependentStates();
    void HandleSelectAllCtrlPoints();
    // Deselects every overlay of every filter.
    void DeselectAllControlPoints();
    void SetCPAutoHide(bool autoHide);
    // Effect and inking switches of the selected filter's points, written into their handles
    // (not recorded for undo); the views are filtered anew. A head's switch inverts each
    // member's own flag too.
    void ToggleInkingOfCP(PreviewChildGenericControlPoint* point, bool effect);
    void HandleToggleInking(int number, bool effect);
    void HandleAllInking(bool on);
    // The global check boxes of the effects that can be muted into the filter's mute
    // parameters (1 while ticked) and onto every point's sliders.
    void UpdateGlobalMute();
    // Every point shows the full slider set (mode 1), the short one (0), or keeps its own.
    void HandleToggleAdvancedState(int mode);
    bool IsGroupingAllowed() const { return m_groupingAllowed; }

    // Ends the modes an overlay tool or the navigator's pin left behind: the pin mode unless
    // `keepPin`, the navigator's mouse mode unless a tool keeps it, and the tool button of
    // `m_activeToolParam` unless `keepOverlayTool` or `keepNavigatorMode`.
    void SwitchToolMode(bool keepOverlayTool, bool keepPin, bool overlayTool,
                        bool keepNavigatorMode);
    // Hides the side panels and the button row, or shows them again; the preview takes the
    // space.
    void ToggleHideShowPanels();

    // State seen by the tests.
    Preview* GetPreview() const { return m_preview; }
    Navigator* GetNavigator() const { return m_navigator; }
    FoldPanel* GetViewFoldPanel() const { return m_viewFoldPanel; }
    DialogButtonPanel* GetButtonPanel() const { return m_buttonPanel; }
    VUZUzazFilterControlPointArea* GetControlPointArea() const { return m_cpArea; }
    PreviewControlPanel* GetPreviewControlPanel() const { return m_previewControlPanel; }
    PreviewChildObjectList* GetObjectList(size_t index) const {
        return index < m_childObjectListCount ? m_childObjectLists[index] : nullptr;
    }
    const wxArrayString& GetFilterIDs() const { return m_filterIDs; }
    const wxString& GetSelectedFilter() const { return m_selectedFilter; }
    int GetColourMode() const { return m_colourMode; }
    const Hash_IntString& GetDynamicEventNames() const { return m_dynamicEventNames; }

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override;

private:
    void OnDynamicEvent(wxCommandEvent& event);
    // Every change of a run-time control ends here: the views are filtered anew.
    void HandleParam(wxCommandEvent& event, const wxString& name);
    // The thumbnail, the navigator and the preview filter anew.
    void ParamChange();
    // The file name and information line under the preview, from the application.
    void GetPictureTexts(wxString* fileName, wxString* info) const;
    void RestoreControlPoints();
    // Mutes on `point` every slider whose global check box is cleared, unmutes the others.
    void MuteGlobalOffSliders(PreviewChildGenericControlPoint* point);
    // Whether the global slider `index` has its check box ticked (a slider without one is).
    bool GlobalSliderTicked(unsigned long index) const;
    void InstallMenu();
    void InstallAccelerators();
    // Opens the online help in the browser.
    void OnHelpBtnClicked(wxCommandEvent& event);
    void OnToolShortcut(wxCommandEvent& event);
    void OnSelectAllCtrlPoints(wxCommandEvent& event);
    // Switches the effect of every point off when any is on, else on.
    void ToggleAllControlPoints(wxCommandEvent& event);
    // Switches the details between the short and the full slider set, the points with it.
    void ToggleExpandCollapse(wxCommandEvent& event);
    void OnToolChanged(wxCommandEvent& event);
    void OnZoom(wxCommandEvent& event);
    void ToggleFullScreen(wxCommandEvent& event);
    PreviewChildObjectList* ObjectListOf(const wxString& filterId) const;

    Preview* m_preview = nullptr;
    ScrollPanel* m_controlPanel = nullptr;
    FoldPanel* m_viewFoldPanel = nullptr;
    Navigator* m_navigator = nullptr;
    PreviewChildObjectList** m_childObjectLists = nullptr;
    unsigned long m_childObjectListCount = 0;
    PreviewChildSelectListener* m_selectListener = nullptr;
    PreviewChildValueListener* m_valueListener = nullptr;
    PreviewControlPanel* m_previewControlPanel = nullptr;
    PreviewChildPositionList m_positionList;
    FilterRecord* m_filterRecord = nullptr;
    ZUZFilterObject* m_filterObject = nullptr;
    ParameterStore* m_params = nullptr;
    Hash_IntString m_dynamicEventNames;
    int m_colourMode = 0;
    Thumbnail* m_thumbnail = nullptr;
    FilterThreadManager* m_filterThreadManager = nullptr;
    VUZUzazFilterControlPointArea* m_cpArea = nullptr;
    ColourConverter* m_colourConverter = nullptr;
    DialogButtonPanel* m_buttonPanel = nullptr;
    VUZUzazFilterNamePanel* m_filterNamePanel = nullptr;
    Separator* m_midSeparator = nullptr;
    VUZUzazDLLHandler* m_dllHandler = nullptr;
    // The boolean parameter of the overlay tool that is armed; empty when none.
    wxString m_activeToolParam;
    wxString m_selectedFilter;
    wxArrayString m_filterIDs;
    bool m_recordValid = false;
    bool m_groupingAllowed = false;
    DialogCallbacks* m_callbacks = nullptr;
    int m_imageCount = 0;
    ImageParametersList* m_imageParams = nullptr;
    wxArrayString m_failedFiles;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace pellow
