/*
 * Turns keys, buttons and the numbered notifications of the preview and navigator into the
 * dialog's actions. Controls created at run time are found by window id in m_controlNames, while
 * preview tools carry their name in the event's string; both then enter the dispatch at
 * HandleRinmoor. OK, Cancel and Brush meet in RequestEnd, which ends the modal loop at once or
 * parks the end code while filter threads run. A selection in the preview records start positions
 * in m_positions, and the drag notifications that follow move the objects from there.
 */
#include <wx/accel.h>
#include <wx/confbase.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

#include "classic/host/ExtColourInfo.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/DialogKeyTable.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/PreviewControlPanel.h"
#include "classic/panels/SettingsDialog.h"
#include "classic/panels/URLGenerator.h"
#include "classic/params/ControlPoint.h"
#include "classic/params/DynamicParametersExt.h"
#include "classic/plugin/LumoApp.h"
#include "classic/preview/PreviewChildObject.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/controlpoint/PreviewChildNoiseControlPoint.h"
#include "classic/preview/filtering/FilterThreadManager.h"
#include "classic/preview/navigator/Navigator.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/rinmoor/dialog/Rinmoor2Dialog.h"
#include "plugin/rinmoor/filter/ProfilePaths.h"

namespace {

// Menu ids of the keyboard table.
enum {
    // The event table binds runs of these ids as ranges: 5107 to 5109, 5113 to 5114 and 5117 to
    // 5118. Moving an id into or out of a run changes which handler its key reaches.
    IdKeyDelete = 5107,
    IdKeyDeleteKeypad = 5108,
    IdKeyBackspace = 5109,
    IdKeyEscape = 5110,
    IdKeyPlus = 5111,
    IdKeyPlusKeypad = 5112,
    IdKeyMinus = 5113,
    IdKeyMinusKeypad = 5114,
    IdKeyEqual = 5115,
    IdKeySpace = 5116,
    IdKeyReturn = 5117,
    IdKeyEnter = 5118,
};

// Command ids of the control-point keys.
enum {
    IdDuplicatePoints = 1013,
    IdSelectAllPoints = 1014,
    IdAddPoint100 = 1015,
    IdAddPoint0 = 1016,
};

// Tools of the preview control panel.
enum { ToolArrow = 0, ToolLoupe = 1, ToolHand = 2 };

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(Rinmoor2Dialog, DialogBase)
    EVT_BUTTON(Rinmoor2Dialog::IdHelp, Rinmoor2Dialog::OnHelpBtnClicked)
    EVT_BUTTON(Rinmoor2Dialog::IdAbout, Rinmoor2Dialog::OnAboutBtnClicked)
    EVT_BUTTON(Rinmoor2Dialog::IdSettings, Rinmoor2Dialog::OnPrefsBtnClicked)
    EVT_BUTTON(Rinmoor2Dialog::ResultBrush, Rinmoor2Dialog::OnBrushBtnClicked)
    EVT_BUTTON(Rinmoor2Dialog::ResultApply, Rinmoor2Dialog::OnOKBtnClicked)
    EVT_BUTTON(Rinmoor2Dialog::ResultCancel, Rinmoor2Dialog::OnCancelBtnClicked)
    EVT_COMMAND(Rinmoor2Dialog::IdPreview, wxEVT_COMMAND_ENTER, Rinmoor2Dialog::OnPreview)
    EVT_COMMAND(Rinmoor2Dialog::IdNavigator, wxEVT_COMMAND_ENTER, Rinmoor2Dialog::OnNavigator)
    EVT_COMMAND(Rinmoor2Dialog::IdPreviewPanel, wxEVT_COMMAND_ENTER, Rinmoor2Dialog::OnToolChanged)
    EVT_COMMAND(Rinmoor2Dialog::IdFiltered, wxEVT_COMMAND_ENTER, Rinmoor2Dialog::OnFiltered)
    EVT_MENU(IdKeyEscape, Rinmoor2Dialog::OnKeyEscape)
    EVT_MENU_RANGE(IdKeyDelete, IdKeyBackspace, Rinmoor2Dialog::OnKeyDelete)
    EVT_MENU(IdKeySpace, Rinmoor2Dialog::OnKeySpace)
    EVT_MENU_RANGE(IdKeyReturn, IdKeyEnter, Rinmoor2Dialog::OnKeyEnter)
    EVT_MENU_RANGE(Rinmoor2Dialog::IdToolArrow, Rinmoor2Dialog::IdToolZoom,
                   Rinmoor2Dialog::OnToolShortcut)
    EVT_MENU_RANGE(Rinmoor2Dialog::IdZoomFit, Rinmoor2Dialog::IdZoom100, Rinmoor2Dialog::OnZoom)
    EVT_MENU(IdKeyPlus, Rinmoor2Dialog::OnKeyAddOrEqual)
    EVT_MENU(IdKeyPlusKeypad, Rinmoor2Dialog::OnKeyAddOrEqual)
    EVT_MENU(IdKeyEqual, Rinmoor2Dialog::OnKeyAddOrEqual)
    EVT_MENU_RANGE(IdKeyMinus, IdKeyMinusKeypad, Rinmoor2Dialog::OnKeySubstract)
    EVT_MENU(IdDuplicatePoints, Rinmoor2Dialog::OnDuplicateSelectedCtrlPoints)
    EVT_MENU(IdSelectAllPoints, Rinmoor2Dialog::OnSelectAllCtrlPoints)
    EVT_MENU(IdAddPoint100, Rinmoor2Dialog::OnAddCtrlPoint100)
    EVT_MENU(IdAddPoint0, Rinmoor2Dialog::OnAddCtrlPoint0)
    EVT_ACTIVATE(Rinmoor2Dialog::OnActivate)
wxEND_EVENT_TABLE()
    // clang-format on

    void Rinmoor2Dialog::InstallKeyboardTable() {
    // Accelerators arrive as menu commands, which is why the event table binds the keys with
    // EVT_MENU.
    const std::vector<wxAcceleratorEntry> entries = DialogKeyTable(IdAddPoint100);
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

void Rinmoor2Dialog::RequestEnd(int code, bool cancelled) {
    // The first request wins: a Cancel that follows a parked OK is ignored.
    if (m_pendingEnd != 0) {
        return;
    }
    if (m_threads && m_threads->IsRunning()) {
        // The settings are written when the loop ends: the profile measured
        // meanwhile is then the last profile.
        m_pendingEnd = code;
        // Kept beside the code because WriteConfig needs it when the parked end is carried out.
        m_pendingCancelled = cancelled;
        return;
    }
    WriteConfig(cancelled);
    EndOnce(code);
}

// Clearing the code first lets RequestEnd accept a new request afterwards. EndModal is valid only
// while a modal loop runs, hence the IsModal test.
void Rinmoor2Dialog::EndOnce(int code) {
    m_pendingEnd = 0;
    if (IsModal()) {
        EndModal(code);
    }
}

void Rinmoor2Dialog::OnOKBtnClicked(wxCommandEvent&) {
    // RequestEnd has the same test, but a repeated click must stop before the rectangle parameters
    // below are rewritten.
    if (m_pendingEnd != 0) {
        return;
    }
    if (smartLayerMode && m_rectState == 1) {
        // Deleting comes first; in the reverse order the parameters just written would be removed.
        DeleteRectParams();
        CreateRectParams();
    }
    bool brushDisabled = false;
    int code = ResultApply;
    // The stored "Layer" choice counts only when the brush isn't disabled and the target is no
    // smart object. It defaults to 1, also without a config, so a first run ends with ResultLayer
    // (5103); a stored 0 gives ResultApply (5100). A missing "disable_brush" leaves the brush
    // enabled.
    if (!(m_params && m_params->GetBoolParam("disable_brush", &brushDisabled) && brushDisabled) &&
        !smartLayerMode) {
        wxConfigBase* config = wxConfigBase::Get(false);
        code = (config ? config->ReadLong("Layer", 1) : 1) != 0 ? ResultLayer : ResultApply;
    }
    RequestEnd(code, false);
}

void Rinmoor2Dialog::OnCancelBtnClicked(wxCommandEvent&) {
    // The true travels to WriteConfig, at once or through m_pendingCancelled.
    RequestEnd(ResultCancel, true);
}

void Rinmoor2Dialog::CancelDialog() {
    RequestEnd(ResultCancel, true);
}

void Rinmoor2Dialog::OnBrushBtnClicked(wxCommandEvent&) {
    if (m_brushAllowed) {
        RequestEnd(ResultBrush, false);
    }
}

// Backs out one level per press: a tool of the preview, then the rectangle tool, then the dialog
// itself.
void Rinmoor2Dialog::OnKeyEscape(wxCommandEvent& event) {
    if (m_preview && m_preview->IsInMouseModeTool()) {
        // A tool of the preview ends; the next Escape cancels.
        if (m_previewPanel) {
            m_previewPanel->SelectTool();
        }
        return;
    }
    // SwitchToolMode resets both members tested here, so the same branch isn't taken again on the
    // next press.
    if (m_newRect != nullptr || m_rectToolActive) {
        // The rectangle tool ends; the next Escape cancels.
        SwitchToolMode(false, false, false, false);
        if (m_previewPanel) {
            m_previewPanel->SelectTool();
        }
        return;
    }
    OnCancelBtnClicked(event);
}

void Rinmoor2Dialog::OnKeyEnter(wxCommandEvent&) {
    // Sent through the event table under the OK button's id, so Enter and a click share
    // OnOKBtnClicked and its checks.
    wxCommandEvent click(wxEVT_COMMAND_BUTTON_CLICKED, ResultApply);
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void Rinmoor2Dialog::OnKeyDelete(wxCommandEvent& event) {
    wxWindow* focus = FindFocus();
    // The accelerator takes the key before the focused control sees it, so it is offered to that
    // control again as a character: Backspace as WXK_BACK, both Delete ids as WXK_DELETE. Objects
    // are deleted only if the control doesn't process it.
    if (focus && focus != this) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = event.GetId() == IdKeyBackspace ? WXK_BACK : WXK_DELETE;
        key.SetEventObject(focus);
        if (focus->GetEventHandler()->ProcessEvent(key)) {
            return;
        }
    }
    // Deletes from the list that the current step works on. In the reduce step this needs method 0
    // and a profile, the condition under which HandleNoiseReduction shows the points.
    if (m_step == 0) {
        DeleteRectangles(false, false);
    } else if (IntParam("Rinmoor_2_0.Ctrl.NR.rmv.method") == 0 && m_hasProfile) {
        DeleteControlPoints(false, false);
    }
}

// Handling the command without Skip ends it here, so Space isn't passed on to another handler.
void Rinmoor2Dialog::OnKeySpace(wxCommandEvent&) {}

void Rinmoor2Dialog::OnKeyAddOrEqual(wxCommandEvent&) {
    if (m_preview) {
        // A key has no mouse position, so the preview's centre pixel is passed instead. The "="
        // key is bound here too, since "+" shares it on many keyboards.
        m_preview->ChangeScaleFactor(true, m_preview->GetCenterPixel());
    }
}

void Rinmoor2Dialog::OnKeySubstract(wxCommandEvent&) {
    if (m_preview) {
        m_preview->ChangeScaleFactor(false, m_preview->GetCenterPixel());
    }
}

void Rinmoor2Dialog::OnZoom(wxCommandEvent& event) {
    if (!m_preview) {
        return;
    }
    // The bound range holds just two ids, 1005 and 1006, so the other branch is the 100% zoom.
    if (event.GetId() == IdZoomFit) {
        m_preview->ZoomToFull();
    } else {
        m_preview->ZoomTo100(m_preview->GetCenterPixel());
    }
}

void Rinmoor2Dialog::OnSelectAllCtrlPoints(wxCommandEvent&) {
    HandleSelectAllCtrlPoints();
}

void Rinmoor2Dialog::OnDuplicateSelectedCtrlPoints(wxCommandEvent&) {
    HandleDuplicateSelectedCtrlPoints();
}

void Rinmoor2Dialog::OnAddCtrlPoint100(wxCommandEvent&) {
    AddCtrlPoint(100);
}

void Rinmoor2Dialog::OnAddCtrlPoint0(wxCommandEvent&) {
    AddCtrlPoint(0);
}

void Rinmoor2Dialog::OnToolShortcut(wxCommandEvent& event) {
    // A held Command turns A into the control-point keys, whichever entry of
    // the keyboard table matched.
    if (event.GetId() == IdToolArrow && MenuKeyDown()) {
        if (ShiftKeyDown()) {
            AddCtrlPoint(100);
        } else {
            HandleSelectAllCtrlPoints();
        }
        return;
    }
    // Tested after the Command keys, which work without a preview panel.
    if (!m_previewPanel) {
        return;
    }
    // Ids and tool indices run in different orders: hand is 1011 and tool 2, zoom is 1012 and tool
    // 1. The index therefore can't be computed from the id.
    switch (event.GetId()) {
        case IdToolArrow:
            m_previewPanel->SelectTool(ToolArrow);
            break;
        case IdToolHand:
            m_previewPanel->SelectTool(ToolHand);
            break;
        case IdToolZoom:
            m_previewPanel->SelectTool(ToolLoupe);
            break;
    }
}

namespace {

// Without an application object, or with one of another class, the cast yields null and no
// modifier counts as held.
long TrackedModifiers() {
    const auto* app = dynamic_cast<const lumoAppPreview*>(wxTheApp);
    return app ? app->GetModifierKeys() : 0;
}

}  // namespace

bool Rinmoor2Dialog::MenuKeyDown() {
    return (TrackedModifiers() & lumoAppPreview::kCommand) != 0;
}

bool Rinmoor2Dialog::ShiftKeyDown() {
    return (TrackedModifiers() & lumoAppPreview::kShift) != 0;
}

bool Rinmoor2Dialog::AltKeyDown() {
    // No secure event input here hides the key from the toolkit.
    return wxGetKeyState(WXK_ALT);
}

void Rinmoor2Dialog::OnHelpBtnClicked(wxCommandEvent&) {
    // The address is converted explicitly as UTF-8, so the result doesn't depend on the current
    // locale.
    wxLaunchDefaultBrowser(wxString::FromUTF8(URLGenerator::GetOnlineHelpURL().str().c_str()),
                           wxBROWSER_NEW_WINDOW);
}

void Rinmoor2Dialog::OnAboutBtnClicked(wxCommandEvent&) {
    ShowAboutScreen(SplashScreen::SplashDialog);
}

void Rinmoor2Dialog::OnPrefsBtnClicked(wxCommandEvent&) {
    const wxString defaultFolder = getDefaultProfilesPath();
    bool brushDisabled = false;
    if (m_params) {
        m_params->GetBoolParam("disable_brush", &brushDisabled);
    }
    // Tooltips are a global switch: off while the settings box is open, and back on whatever its
    // result.
    wxToolTip::Enable(false);
    SettingsDialog settings(this, defaultFolder, !brushDisabled);
    // Makes hasOpenDialog() true until the accepted settings have been applied, not just until the
    // box closes.
    m_openDialog = true;
    const int result = settings.ShowModal();
    wxToolTip::Enable(true);
    if (result == ResultApply) {
        wxConfigBase* config = wxConfigBase::Get(false);
        // The new folder is read back from the config; without a config the default folder is
        // used.
        m_profilesDir = config ? config->Read("ProfilesPath", defaultFolder) : defaultFolder;
        // The stored value is inverted on its way: 0 passes true, while 1, a missing entry or no
        // config passes false.
        SetCPAutoHide(config && config->ReadLong("CPAutoHide", 1) == 0);
    }
    m_openDialog = false;
}

// Ids that were never registered are ignored, as is everything once the destructor has set
// m_closing. For "Rinmoor_2_0.Ctrl.View.Pin" the dispatch receives "Ctrl.View.Pin" as the rest.
void Rinmoor2Dialog::OnDynamicEvent(wxCommandEvent& event) {
    const auto found = m_controlNames.find(event.GetId());
    if (m_closing || found == m_controlNames.end()) {
        return;
    }
    const wxString& name = found->second;
    if (name.StartsWith("Rinmoor_2_0")) {
        HandleRinmoor(event, "Rinmoor_2_0", name.AfterFirst('.'));
    }
}

void Rinmoor2Dialog::OnNavigator(wxCommandEvent& event) {
    const int kind = event.GetInt();
    if (m_closing || kind < 4 || kind > 6) {
        return;
    }
    // HandleView tells a tool's event from a button click by this id. With the navigator's own id,
    // a release there would be taken for a press of the pin button.
    event.SetId(IdPreview);
    HandleRinmoor(event, "Rinmoor_2_0", event.GetString().AfterFirst('.'));
}

void Rinmoor2Dialog::OnToolChanged(wxCommandEvent& event) {
    // -1 means that no panel tool is selected, as when HandleView arms the pin. Ending the tools
    // then would end the one being armed.
    if (event.GetInt() != -1) {
        SwitchToolMode(false, false, false, false);
    }
}

// The low two bits of the flags choose the mode: 0 selects what the area hits and deselects the
// rest, 1 leaves the selection alone, 2 adds the hits and 3 removes them. Modes 2 and 3 also
// record the selected objects for a drag.
void Rinmoor2Dialog::SelectRects(const wxRect& area, int flags) {
    // Cleared before the early return, so a later drag can't move objects of an earlier selection.
    m_positions.clear();
    PreviewChildObjectList* list = nullptr;
    if (m_step == 0) {
        list = m_rectList;
    } else if (IntParam("Rinmoor_2_0.Ctrl.NR.rmv.method") == 0 && m_hasProfile) {
        list = m_cpList;
    }
    if (!list || (flags & 3) == 1) {
        return;
    }
    for (PreviewChildObject* object : *list) {
        const bool hit = object->GetRect().Intersects(area);
        if ((flags & 3) == 0) {
            object->Select(object->GetRect(), hit);
        } else if (hit) {
            object->Select(object->GetRect(), (flags & 3) == 2);
        }
    }
    if ((flags & 2) != 0) {
        // The objects a following drag moves, from where they stand now.
        for (PreviewChildObject* object : *list) {
            if (object->IsSelected()) {
                m_positions.emplace_back(object, object->GetPos());
            }
        }
    }
}

// The offset counts from the recorded start, not from the last move: an object recorded at (10,10)
// and sent (5,0), then (8,0), ends at (18,10), not (23,10).
void Rinmoor2Dialog::MoveRecordedObjects(const wxPoint& offset) {
    bool pointMoved = false;
    for (const PreviewChildPosition& entry : m_positions) {
        PreviewChildObject* object = entry.GetChild();
        // An object may have been deleted since it was recorded. Its pointer is looked up in the
        // lists before it is used, and an entry found in neither is skipped.
        if (!m_rectList->Contains(object) && !m_cpList->Contains(object)) {
            continue;
        }
        object->SetPos(entry.GetPos() + offset);
        if (auto* point = dynamic_cast<ControlPoint*>(object)) {
            // A moved point takes the colour under its new position. The structure starts zeroed
            // because GetColour fails where no pixel is rendered, and the mode is set afterwards
            // so that the current colour model holds in either case.
            stExtColourInfo colour{};
            GetColour(point->GetPosition(), &colour);
            colour.mode = m_colourModel;
            point->SetColour(&colour);
            // Stored under the point's own number, so point 3 updates "Velm.3" whatever its place
            // in the selection.
            m_params->SetControlPointParam(
                wxString::Format("Rinmoor_2_0.Ctrl.NR.rmv.Velm.%d", point->GetNr()), point);
            pointMoved = true;
        }
    }
    // One change is announced for the whole move, and none when just rectangles moved, as they
    // write no parameters here.
    if (pointMoved) {
        ParamChange(true);
    }
}

// The event's integer is the kind of notification and decides what the client data points to: two
// ints for 1, a rectangle for 3, an object pointer to be replaced for 7, and a point for 8 and 9.
// A cast must match its sender.
void Rinmoor2Dialog::OnPreview(wxCommandEvent& event) {
    switch (event.GetInt()) {
        case 1: {
            const int* scale = static_cast<const int*>(event.GetClientData());
            if (m_previewPanel && scale) {
                m_previewPanel->SetZoomMode(Preview::PreviewZoom(event.GetExtraLong()));
                m_previewPanel->SetScaleFactor(scale[0], scale[1]);
            }
            if (m_navigator) {
                const bool loupe = event.GetExtraLong() == 1;
                // The pin tool needs the loupe, so a zoom that leaves loupe mode ends it before
                // the navigator changes mode.
                if (!loupe && m_navigator->IsInPinMode()) {
                    m_navigator->EndPinMode(true);
                    if (m_previewPanel) {
                        m_previewPanel->SelectTool();
                    }
                }
                m_navigator->SetMode(loupe, false);
                if (m_viewPanel) {
                    m_viewPanel->SetLabel(
                        Translation::GetString(loupe ? kLoupeTitle : kNavigatorTitle));
                }
            }
            break;
        }
        case 2:
            // Both lists are deselected, whichever step is open.
            m_rectList->DeselectAll();
            m_cpList->DeselectAll();
            break;
        case 3:
            if (const wxRect* area = static_cast<const wxRect*>(event.GetClientData())) {
                SelectRects(*area, int(event.GetExtraLong()));
            }
            break;
        // Tool events name their tool in the string. They keep the id IdPreview, by which
        // HandleView recognises them.
        case 4:
        case 5:
        case 6:
            HandleRinmoor(event, "Rinmoor_2_0", event.GetString().AfterFirst('.'));
            break;
        case 7:
            // A duplicated measurement rectangle is handed back as it is: it
            // writes no parameters; a duplicated control point is stored as
            // the last point.
            if (auto** object = static_cast<PreviewChildObject**>(event.GetClientData());
                object && *object) {
                // If duplication yields null, the sender's pointer stays as it was.
                if (PreviewChildObject* copy = (*object)->Duplicate()) {
                    if (auto* point = dynamic_cast<PreviewChildNoiseControlPoint*>(copy)) {
                        // Relies on the copy being in m_cpList already: when 3 points have become
                        // 4, the copy gets number 3, the last one.
                        point->SetNr(int(m_cpList->GetCount()) - 1);
                        StoreControlPoint(point, point->GetPosition());
                        ParamChange(true);
                    }
                    *object = copy;
                }
            }
            break;
        case 8:
            if (const auto* offset = static_cast<const wxPoint*>(event.GetClientData())) {
                MoveRecordedObjects(*offset);
            }
            break;
        case 9: {
            const auto* point = static_cast<const wxPoint*>(event.GetClientData());
            // A loupe centre makes sense only over the image and in loupe mode; otherwise the
            // notification is dropped.
            if (event.GetExtraLong() == 0 || !point || !m_navigator ||
                !m_navigator->IsInLoupeMode()) {
                break;
            }
            // Works as a toggle: a pinned loupe is released and the new point is not used.
            if (m_navigator->IsPinned()) {
                m_navigator->EndPinMode(true);
                break;
            }
            if (m_navigator->IsInPinMode()) {
                if (m_previewPanel) {
                    m_previewPanel->SelectTool();
                }
            } else {
                // Needed only outside pin mode, and done before the centre is set.
                m_navigator->SetAcceptLoupeCenter(true);
            }
            m_navigator->SetLoupeCenter(m_preview, *point);
            // False leaves the loupe pinned at the new centre, as after a release of the pin tool
            // in HandleView.
            m_navigator->EndPinMode(false);
            break;
        }
        default:
            break;
    }
}

void Rinmoor2Dialog::OnActivate(wxActivateEvent& event) {
    if (m_firstActivation && event.GetActive()) {
        // Cleared before the screens open: closing one can activate this dialog again, which would
        // otherwise start the whole sequence anew.
        m_firstActivation = false;
        showDisclaimerIfNeeded();
        ShowInstrumentationScreen();
        ShowPromoScreen();
    }
    // Lets the toolkit's own activation handling run as well.
    event.Skip();
}
