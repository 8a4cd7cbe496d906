/*
 * Turns mouse events into a hovered entry, a captured press and a selection. OnMouse() updates
 * _hover on press, release and motion before it decides anything from it. A release on the pressed
 * entry goes to SelectPage(), which changes the strip first and the notebook second. Geometry,
 * repainting after a selection and the choice of which entries are tabs come from the subclass.
 */
#include "classic/controls/TabSelector.h"

wxBEGIN_EVENT_TABLE(TabSelector, wxControl) EVT_MOUSE_EVENTS(TabSelector::OnMouse)
    EVT_MOUSE_AUX1_DOWN(TabSelector::OnMouse) EVT_MOUSE_AUX1_UP(TabSelector::OnMouse)
        EVT_MOUSE_AUX1_DCLICK(TabSelector::OnMouse) EVT_MOUSE_AUX2_DOWN(TabSelector::OnMouse)
            EVT_MOUSE_AUX2_UP(TabSelector::OnMouse) EVT_MOUSE_AUX2_DCLICK(TabSelector::OnMouse)
                EVT_MOUSE_CAPTURE_LOST(TabSelector::OnMouseCaptureLost)
                    EVT_ERASE_BACKGROUND(TabSelector::OnEraseBg) wxEND_EVENT_TABLE()

                        TabSelector::~TabSelector() {
    // A strip destroyed in mid-press still holds the mouse, and wxWidgets expects a window to
    // release it before it goes.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void TabSelector::NBCtrlISelectPage(int index) {
    // Selecting the current entry again does nothing, so a notebook that calls back with the index
    // just chosen causes no second event.
    if (index == _selection || index < 0 || index >= GetCount() || !IsTab(index)) {
        return;
    }
    // A selection beyond the present count is treated as none: with _selection 4 and three
    // entries, `old` is -1 and no event is sent.
    const bool hadSelection = _selection >= 0 && _selection < GetCount();
    const int old = hadSelection ? _selection : -1;
    _selection = index;
    Layout();
    SelectionMoved(old);
    if (hadSelection) {
        wxCommandEvent event(wxEVT_COMMAND_CHOICE_SELECTED, GetId());
        event.SetInt(index);
        GetEventHandler()->ProcessEvent(event);
    }
}

void TabSelector::SelectPage(int index) {
    NBCtrlISelectPage(index);
    if (_notebook) {
        _notebook->NBISelectPage(index);
    }
}

// Keeps the hovered tab while the pointer stays on it; otherwise the first tab
// under the pointer.
void TabSelector::UpdateHover(const wxPoint& p) {
    if (!_tabArea.Contains(p)) {
        _hover = -1;
        return;
    }
    // Matters where tab rectangles overlap: the hover does not jump to an earlier tab that shares
    // the point.
    if (_hover >= 0 && _hover < GetCount() && IsTab(_hover) && GetTabRect(_hover).Contains(p)) {
        return;
    }
    _hover = -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (IsTab(i) && GetTabRect(i).Contains(p)) {
            _hover = i;
            return;
        }
    }
}

void TabSelector::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const bool press = type == wxEVT_LEFT_DOWN && !_pressed;
    const bool release = type == wxEVT_LEFT_UP && _pressed;
    const bool motion = type == wxEVT_MOTION;
    const int oldHover = _hover;
    if (press || release || motion) {
        UpdateHover(event.GetPosition());
    }
    if (press) {
        if (_hover != -1) {
            CaptureMouse();
            _pressed = true;
            _pressedIndex = _hover;
            Refresh(false, &_tabArea);
        }
        event.Skip();
    } else if (release) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        // Cleared before SelectPage(), so that code run by the selection no longer finds the entry
        // pressed. A release off the tabs leaves _hover at -1, which never equals the pressed
        // index, and selects nothing.
        _pressed = false;
        if (_hover == _pressedIndex) {
            SelectPage(_hover);
        }
        Refresh(false, &_tabArea);
    } else if (motion) {
        if (ShowsHover() && _hover != oldHover) {
            Refresh(false, &_tabArea);
        }
    } else if (type == wxEVT_LEAVE_WINDOW) {
        _hover = -1;
        if (ShowsHover()) {
            Refresh(false, &_tabArea);
        }
    } else {
        event.Skip();
    }
}
