/*
 * Draws a button showing a label, a bitmap or a plain background, and turns mouse input into
 * command events. Mouse, focus, enable and held-down changes go through SetVisualMode, which
 * derives one mode number from the flags and repaints when it differs from the last. A press
 * captures the mouse, and a release inside the button ends in SendClick, unless the button is held
 * down and not a toggle. A click leaves _heldDown alone; SetState changes it from outside.
 */
#include "classic/panels/BaseButton.h"

#include <wx/button.h>
#include <wx/dcclient.h>

#include "classic/controls/Background.h"
#include "classic/controls/ParamType.h"

wxBEGIN_EVENT_TABLE(BaseButton, wxControl) EVT_PAINT(BaseButton::OnPaint)
    EVT_ERASE_BACKGROUND(BaseButton::OnEraseBg) EVT_MOUSE_EVENTS(BaseButton::OnMouse)
        EVT_MOUSE_AUX1_DOWN(BaseButton::OnMouse) EVT_MOUSE_AUX1_UP(BaseButton::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(BaseButton::OnMouse) EVT_MOUSE_AUX2_DOWN(BaseButton::OnMouse)
                EVT_MOUSE_AUX2_UP(BaseButton::OnMouse) EVT_MOUSE_AUX2_DCLICK(BaseButton::OnMouse)
                    EVT_MOUSE_CAPTURE_LOST(BaseButton::OnMouseCaptureLost)
                        EVT_CHILD_FOCUS(BaseButton::OnChildFocus) wxEND_EVENT_TABLE()

                            BaseButton::BaseButton(wxWindow* parent, int id, const wxString& label,
                                                   const wxPoint& pos, const wxSize& size,
                                                   long style, const wxString& name) {
    // The window has to exist before Init, which asks IsEnabled, and Init clears the label, so the
    // label is set after it.
    wxControl::Create(parent, id, pos, size, style | wxBORDER_NONE, wxDefaultValidator, name);
    Init();
    _label = label;
    // The label is already set at this point because SetInitialSize fills a missing width or
    // height from the best size.
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
}

BaseButton::BaseButton(wxWindow* parent, int id, const wxBitmap& bitmap, const wxPoint& pos,
                       const wxSize& size) {
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "button");
    Init();
    _bitmap = bitmap;
    if (size != wxDefaultSize) {
        SetInitialSize(size);
    }
}

BaseButton::~BaseButton() {
    // wxWidgets requires a window to give up the capture before it is destroyed.
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void BaseButton::Init() {
    _label.clear();
    _bitmap = wxNullBitmap;
    _eventString.clear();
    _mouseDown = _rightDown = _focusMode = _heldDown = _toggle = _rightClicks = false;
    _visualMode = IsEnabled() ? 0 : 4;
}

void BaseButton::SetState(bool heldDown) {
    if (heldDown == _heldDown) {
        return;
    }
    _heldDown = heldDown;
    SetVisualMode();
}

void BaseButton::SetVisualFocusMode(bool focus) {
    _focusMode = focus;
    SetVisualMode();
}

void BaseButton::SetVisualMode() {
    // Whether the pointer is inside is taken from the current mode, not from the mouse position.
    SetVisualMode(IsInsideMode(_visualMode));
}

void BaseButton::SetVisualMode(bool inside) {
    int mode;
    if (!IsEnabled()) {
        mode = ModeDisabled;
    } else if (inside) {
        // A press dragged out of the button falls to the else branch and looks released until the
        // pointer comes back.
        mode = (_mouseDown || _heldDown) ? ModePressed : ModeHover;
    } else {
        mode = _heldDown ? ModeHeldDown : ModeStandard;
    }
    if (_focusMode) {
        // Each of the five modes has a focused counterpart five higher, so a focus change alone
        // counts as a new mode.
        mode += 5;
    }
    if (mode != _visualMode) {
        _visualMode = mode;
        UpdateVisualMode();
        Refresh(true);
    }
}

void BaseButton::SetLabel(const wxString& label) {
    // A button without a label ignores the new text; otherwise a bitmap button would switch to
    // text, since Render tries the label first.
    if (!_label.empty()) {
        _label = label;
    }
    Refresh(true);
}

bool BaseButton::Enable(bool enable) {
    const bool changed = wxWindowBase::Enable(enable);
    // SetVisualMode reads IsEnabled, so it has to run after the change.
    if (changed) {
        SetVisualMode();
    }
    return changed;
}

wxColour BaseButton::GetBGCol() const {
    return ExplicitBackground(this, this);
}

void BaseButton::SetDynamicValue(const wxString&, int type, const void* value) {
    if (type == ParamTypeBool) {
        SetState(*static_cast<const bool*>(value));
    }
}

bool BaseButton::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeBool) {
        return false;
    }
    *static_cast<bool*>(value) = _heldDown;
    return true;
}

void BaseButton::DynamicControlEnable(bool enable) {
    Enable(enable);
}

void BaseButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void BaseButton::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    const bool ownBg = UseBgCol();
    wxRect content;
    if (!_label.empty()) {
        dc.SetFont(GetFont());
        wxCoord tw = 0;
        wxCoord th = 0;
        dc.GetTextExtent(_label, &tw, &th);
        dc.SetTextForeground(GetForegroundColour());
        if (ownBg) {
            dc.SetTextBackground(GetBackgroundColour());
            dc.SetBackgroundMode(wxSOLID);
        }
        content = wxRect((w - tw) / 2, (h - th) / 2, tw, th);
        dc.DrawText(_label, content.x, content.y);
    } else if (_bitmap.IsOk()) {
        // The cut size serves for centring: a bitmap 30 wide on a button 20 wide starts at x = 0
        // and loses its right 10 columns.
        const int dw = std::min(_bitmap.GetWidth(), w);
        const int dh = std::min(_bitmap.GetHeight(), h);
        content = wxRect((w - dw) / 2, (h - dh) / 2, dw, dh);
        dc.DrawBitmap(_bitmap, content.x, content.y, true);
    } else if (ownBg) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.DrawRectangle(0, 0, w, h);
        content = wxRect(0, 0, w, h);
    }
    if (ownBg && content != wxRect(0, 0, w, h)) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        // Fills the four strips around the content, so the content is not painted over. For a 100
        // by 30 button with 40 by 16 text at (30, 7), these are 7 rows above, 30 columns on the
        // left, 30 from x = 70, and 7 rows from y = 23.
        const int x = content.x;
        const int y = content.y;
        dc.DrawRectangle(0, 0, w, y);
        dc.DrawRectangle(0, y, x, content.height);
        dc.DrawRectangle(x + content.width, y, w - content.width - x, content.height);
        dc.DrawRectangle(0, y + content.height, w, h - content.height - y);
    }
}

wxSize BaseButton::DoGetBestSize() const {
    wxSize best(10, 10);
    if (!_label.empty()) {
        int tw = 0;
        int th = 0;
        GetTextExtent(_label, &tw, &th);
        if (!(GetWindowStyle() & wxBU_EXACTFIT)) {
            int cw = 0;
            // Gives short labels a common minimum width, which wxBU_EXACTFIT turns off.
            GetTextExtent("_CANCEL_", &cw, nullptr);
            tw = std::max(tw, cw);
        }
        best = wxSize(tw, th);
    } else if (_bitmap.IsOk()) {
        best = _bitmap.GetSize();
    }
    CacheBestSize(best);
    return best;
}

void BaseButton::OnMouse(wxMouseEvent& event) {
    if (!IsEnabled()) {
        return;
    }
    bool inside = wxRect(GetClientAreaOrigin(), GetClientSize()).Contains(event.GetPosition());
    bool click = false;
    bool rightClick = false;
    bool skip = true;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown) {
        // The capture makes the release arrive even when it happens outside the button.
        CaptureMouse();
        _mouseDown = true;
    } else if (type == wxEVT_RIGHT_DOWN && !_mouseDown && _rightClicks) {
        CaptureMouse();
        _mouseDown = true;
        // Remembers which button began the press, so releasing the other one does not end it.
        _rightDown = true;
    } else if (type == wxEVT_LEFT_UP && _mouseDown && !_rightDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        click = inside && (!_heldDown || _toggle);
        skip = false;
    } else if (type == wxEVT_RIGHT_UP && _mouseDown && _rightDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
        _rightDown = false;
        rightClick = inside && (!_heldDown || _toggle);
        skip = false;
    } else if (type == wxEVT_LEAVE_WINDOW) {
        inside = false;
        skip = false;
    }
    if (skip) {
        event.Skip();
    }
    // The mode is settled before the click goes out, as ProcessEvent runs the handlers before it
    // returns; no member is used after that.
    SetVisualMode(inside);
    if (click) {
        SendClick(wxEVT_COMMAND_BUTTON_CLICKED);
    } else if (rightClick && _rightClicks) {
        SendClick(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT);
    }
}

void BaseButton::SendClick(const wxEventType& type) {
    wxCommandEvent event(type, GetId());
    event.SetString(_eventString);
    GetEventHandler()->ProcessEvent(event);
}

void BaseButton::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    // The capture is already gone, so there is nothing to release; dropping the press means a
    // later button-up sends no click.
    _mouseDown = false;
    _rightDown = false;
}
