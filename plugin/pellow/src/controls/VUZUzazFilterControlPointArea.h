#pragma once

#include <wx/font.h>
#include <wx/panel.h>

#include <list>

#include "classic/panels/Hash_IntString.h"
#include "classic/preview/PreviewUpdateListener.h"

class BaseButton;
class CPDetailsdisplay;
class CPListbox;
class PreviewChildGenericControlPoint;
class LevelAndCurvesControl;
class LumoWXCocoaComboBox;
class PreviewChildObjectList;
class TextualButton;
class Twirler;
class wxBoxSizer;
namespace pellow {
class ParameterStore;
}

// The control panel of the editing window: its toolbar (add a control point, group, ungroup),
// the details section with the adjustment sliders, the twirl-down list of the control points
// and the twirl-down levels-and-curves section. Each toolbar button is bound to the boolean
// parameter prefix + "." + its window name, its id is entered in the host's id map, and its
// clicks go to the host's method; the curve control's changes reach the host the same way.
// The area follows the preview's object list from construction until it is destroyed, and
// keeps the list's rows and the points' selection in step both ways. A point's number is its
// position in the object list and its row in the list box.
class VUZUzazFilterControlPointArea : public wxPanel, public PreviewUpdateListener {
public:
    using EventMethod = void (wxEvtHandler::*)(wxEvent&);

    VUZUzazFilterControlPointArea(wxWindow* parent, int id, const wxString& prefix,
                                  pellow::ParameterStore* params,
                                  PreviewChildObjectList* objectList, wxEvtHandler* handler,
                                  EventMethod method, Hash_IntString* idMap,
                                  const wxString& name = "ControlPointArea");
    // Stops following the object list, so that no notification reaches a destroyed area.
    ~VUZUzazFilterControlPointArea() override;

    // Follows the object list (or stops); nothing without a list.
    void SetListener(bool listen);
    // Shows the boolean parameter `fullName` as the button's held-down state, making it false
    // when missing, and binds the button to it.
    void SetDynamicControl(BaseButton* button, const wxString& fullName);
    // Writes whether the list ("ShowCPList") and the levels-and-curves section ("ShowLAC") are
    // open and whether the details show their full slider set ("CollapsedExpandedState") to
    // the preferences; the host flushes them.
    void SaveLayout();
    // Refreshes the details from the global parameters, or in selective mode from the selected
    // points, marking the sliders where they differ; the slider of `changedName` (a value
    // name) stays valid.
    void UpdateDetailsdisplay(wxString changedName);
    // Shows `value` at slider `position` as valid, reading nothing.
    void UpdateDetailsdisplay(int position, double value);
    // The details' label text and one text per slider ("X" where not valid).
    wxArrayString GetDetailValues();
    // Lets the details show the full set while a selected point is advanced, else the short
    // one; in the global state, or with nothing selected, the set stays.
    void UpdateBCSAllDisplay();

    // Opens the list section, leaving the layout to the caller.
    void OpenCPList();
    // Rebuilds every row from the points and their parameters, then enables the list, its
    // buttons and the details by what there is and what is selected.
    void UpdateListBoxData();
    // Refreshes the values of the point's row (its stored row), without laying out.
    void UpdateListBoxDataOfCP(PreviewChildGenericControlPoint* point);
    // Copies the points' selection into the rows.
    void UpdateSelectedStates();

    // Look-ups over the points; the callers hold the object list's lock.
    // A point's value of `name`; a group member reads its head's.
    double GetCPValue(PreviewChildGenericControlPoint* point, wxString name);
    // The points of the group `head` heads, the head among them, in list order; empty
    // unless `head` heads a group.
    std::list<PreviewChildGenericControlPoint*> getControlPointsChildren(
        PreviewChildGenericControlPoint* head);
    // The first point numbered `number`, or null.
    PreviewChildGenericControlPoint* getControlPointfromNr(int number);
    // After the host has loaded a parameter set: the channel selector and the curve control
    // go back to the RGB channel, without a selection event.
    void resetLACChannelCB();

    void PreviewObjectUpdate(PreviewChildObjectList* list, PreviewChildEvent* event,
                             PreviewChildObject* object, const wxRect& rect) override;

    BaseButton* GetAddButton() const { return addCPButton; }
    BaseButton* GetGroupButton() const { return groupButton; }
    BaseButton* GetUngroupButton() const { return ungroupButton; }
    bool IsListening() const { return listening; }
    CPDetailsdisplay* GetDetailsDisplay() const { return detailsDisplay; }
    CPListbox* GetCPListbox() const { return cpListbox; }
    Twirler* GetCPListTwirler() const { return cpListTwirler; }
    TextualButton* GetDeleteButton() const { return deleteButton; }
    TextualButton* GetDuplicateButton() const { return duplicateButton; }
    Twirler* GetLACTwirler() const { return lacTwirler; }
    LumoWXCocoaComboBox* GetLACChannelCombo() const { return lacChannelCombo; }
    LevelAndCurvesControl* GetLACControl() const { return lacControl; }
    TextualButton* GetLACResetButton() const { return lacResetButton; }

    // Window ids of the section's channel selector and reset button, caught by the area.
    static constexpr int kLACChannelComboId = 1000;
    static constexpr int kLACResetButtonId = 1001;

private:
    void SetupFont();
    void CreateContent();
    BaseButton* CreateToolButton(const char* const* icon, const char* const* disabled,
                                 const char* toolTipKey, const wxString& windowName,
                                 const wxString& eventString);
    wxWindow* CreateToolLabel(const char* key);
    void CreateCPDetails();
    void CreateCPList();
    TextualButton* CreateListButton(wxWindow* parent, const char* labelKey, const char* toolTipKey,
                                    const wxString& name);
    // Enables Delete, Duplicate and the details by whether a row is selected.
    void EnableBySelectedRows();
    void OnSelectItem(wxCommandEvent& event);
    void CreateLAC();
    void OnComboBox(wxCommandEvent& event);
    void OnTextualButton(wxCommandEvent& event);

    wxBoxSizer* mainSizer = nullptr;
    wxFont font;
    CPListbox* cpListbox = nullptr;
    CPDetailsdisplay* detailsDisplay = nullptr;
    BaseButton* addCPButton = nullptr;
    BaseButton* groupButton = nullptr;
    BaseButton* ungroupButton = nullptr;
    Twirler* cpListTwirler = nullptr;
    Twirler* lacTwirler = nullptr;
    pellow::ParameterStore* paramStore;
    PreviewChildObjectList* objectList;
    // The point whose selection OnSelectItem is changing; its notifications are ignored.
    PreviewChildObject* updatingObject = nullptr;
    bool listening = false;
    wxString prefix;
    wxEvtHandler* eventHandler;
    EventMethod eventFunction;
    Hash_IntString* idMap;
    TextualButton* deleteButton = nullptr;
    TextualButton* duplicateButton = nullptr;
    LumoWXCocoaComboBox* lacChannelCombo = nullptr;
    LevelAndCurvesControl* lacControl = nullptr;
    TextualButton* lacResetButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
