/*
 * Connects the editing window's commands to the window's own state: the event table binds ids to
 * handlers, and the handlers drive the preview, its control panel, the navigator and the panels.
 * wxWidgets delivers an accelerator as a menu command, so a key from InstallAccelerators reaches
 * the same EVT_MENU handlers a menu item would. Tool changes come back from the preview control
 * panel as a separate notification, and OnToolChanged then uses SwitchToolMode to end whatever
 * overlay or pin mode was running.
 */
#include <initializer_list>

#include <wx/utils.h>

#include "classic/controls/Separator.h"
#include "classic/panels/DialogButtonPanel.h"
#include "classic/panels/FoldPanel.h"
#include "classic/panels/URLGenerator.h"
#include "classic/preview/navigator/Navigator.h"
#include "plugin/pellow/src/controls/VUZUzazFilterNamePanel.h"
#include "plugin/pellow/src/dialog/VUZUzazDialog.h"
#include "plugin/pellow/src/dialog/VUZUzazDialogLayout.h"
#include "plugin/pellow/src/preview/Preview.h"
#include "plugin/pellow/src/preview/PreviewControlPanel.h"

namespace pellow {

// clang-format off
wxBEGIN_EVENT_TABLE(VUZUzazDialog, FrameBase)
    EVT_BUTTON(wxID_HELP, VUZUzazDialog::OnHelpBtnClicked)
    EVT_MENU(wxID_HELP, VUZUzazDialog::OnHelpBtnClicked)
    EVT_COMMAND(ID_PREVIEW_CONTROL_PANEL, wxEVT_COMMAND_ENTER, VUZUzazDialog::OnToolChanged)
    EVT_MENU(ID_ZOOM_FIT, VUZUzazDialog::OnZoom)
    EVT_MENU(ID_ZOOM_100, VUZUzazDialog::OnZoom)
    EVT_MENU(ID_TOOL_POINTER, VUZUzazDialog::OnToolShortcut)
    EVT_MENU(ID_TOOL_HAND, VUZUzazDialog::OnToolShortcut)
    EVT_MENU(ID_TOOL_ZOOM, VUZUzazDialog::OnToolShortcut)
    EVT_MENU(ID_SELECT_ALL_CP, VUZUzazDialog::OnSelectAllCtrlPoints)
    EVT_MENU(ID_TOGGLE_MAXIMIZE, VUZUzazDialog::ToggleFullScreen)
    EVT_MENU(ID_EXPAND_COLLAPSE, VUZUzazDialog::ToggleExpandCollapse)
    EVT_MENU(ID_TOGGLE_ALL_CP, VUZUzazDialog::ToggleAllControlPoints)
wxEND_EVENT_TABLE()
    // clang-format on

    void VUZUzazDialog::InstallAccelerators() {
    // The vector is named so that the array behind data() stays alive while the accelerator table
    // is built from it.
    std::vector<wxAcceleratorEntry> entries = AcceleratorEntries();
    SetAcceleratorTable(wxAcceleratorTable(int(entries.size()), entries.data()));
}

void VUZUzazDialog::OnHelpBtnClicked(wxCommandEvent&) {
    wxLaunchDefaultBrowser(wxString::FromUTF8(URLGenerator::GetOnlineHelpURL().data()));
}

// The current tool is passed along because the zoom key alternates: with tool 2 active it yields
// 1, and the next press yields 2 again. A negative result leaves the tool as it is.
void VUZUzazDialog::OnToolShortcut(wxCommandEvent& event) {
    if (!m_previewControlPanel) {
        return;
    }
    const int tool = ToolForShortcut(event.GetId(), m_previewControlPanel->GetTool());
    if (tool >= 0) {
        m_previewControlPanel->SelectTool(tool);
    }
}

void VUZUzazDialog::OnSelectAllCtrlPoints(wxCommandEvent&) {
    HandleSelectAllCtrlPoints();
}

// A value of -1 leaves the running modes alone; any other value ends pin mode, overlay tool and
// navigator mode together. The preview is redrawn in both cases.
void VUZUzazDialog::OnToolChanged(wxCommandEvent& event) {
    if (event.GetInt() != -1) {
        SwitchToolMode(false, false, false, false);
    }
    if (m_preview) {
        m_preview->Refresh(true);
    }
}

// Three independent steps, each held back by its own flags. keepPin protects pin mode alone, while
// keepOverlayTool and keepNavigatorMode each protect both the mouse mode and the active tool's
// parameter. overlayTool spares just the mouse mode, so when one overlay tool replaces another the
// earlier tool's button is still released.
void VUZUzazDialog::SwitchToolMode(bool keepOverlayTool, bool keepPin, bool overlayTool,
                                   bool keepNavigatorMode) {
    if (!keepPin && m_navigator && m_navigator->IsInPinMode()) {
        m_navigator->EndPinMode(true);
    }
    if (!keepOverlayTool && !overlayTool && !keepNavigatorMode && m_navigator) {
        m_navigator->SetMouseModeStd();
    }
    if (!keepOverlayTool && !keepNavigatorMode && !m_activeToolParam.empty()) {
        // Releases the tool button whose overlay mode has ended.
        m_params->SetBoolParam(m_activeToolParam, false, true);
        // The name goes last because the call above needs it; once empty, a repeated call skips
        // this step.
        m_activeToolParam.clear();
    }
}

void VUZUzazDialog::OnZoom(wxCommandEvent& event) {
    if (!m_preview) {
        return;
    }
    if (event.GetId() == ID_ZOOM_100) {
        m_preview->ZoomTo100(m_preview->GetCenterPixel());
    } else {
        m_preview->ZoomToFull();
    }
}

void VUZUzazDialog::ToggleFullScreen(wxCommandEvent&) {
    Maximize(!IsMaximized());
}

// The filter name panel alone decides the direction, so the five windows end up in one common
// state even if they differed before. Showing or hiding does not move the neighbours by itself,
// hence the Layout call at the end.
void VUZUzazDialog::ToggleHideShowPanels() {
    const bool show = !m_filterNamePanel->IsShown();
    for (wxWindow* window : std::initializer_list<wxWindow*>{
             m_filterNamePanel, m_controlPanel, m_viewFoldPanel, m_midSeparator, m_buttonPanel}) {
        window->Show(show);
    }
    Layout();
}

}  // namespace pellow
