#include "classic/panels/SizeButton.h"

#include <wx/dcclient.h>

#include "classic/panels/art/SizeButton.xpm"

wxBEGIN_EVENT_TABLE(SizeButton, wxControl) EVT_MOUSE_EVENTS(SizeButton::OnMouse)
    EVT_MOUSE_AUX1_DOWN(SizeButton::OnMouse) EVT_MOUSE_AUX1_UP(SizeButton::OnMouse)
        EVT_MOUSE_AUX1_DCLICK(SizeButton::OnMouse) EVT_MOUSE_AUX2_DOWN(SizeButton::OnMouse)
            EVT_MOUSE_AUX2_UP(SizeButton::OnMouse) EVT_MOUSE_AUX2_DCLICK(SizeButton::OnMouse)
                EVT_MOUSE_CAPTURE_LOST(SizeButton::OnMouseCaptureLost)
                    EVT_PAINT(SizeButton::OnPaint) wxEND_EVENT_TABLE()

                        SizeButton::SizeButton(wxWindow* parent, int id, wxWindow* target,
                                               SizeButtonStyle style, const wxPoint& pos,
                                               const wxSize& size, const wxString& name)
    : _target(target) {
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, name);
    if (style == SizeButtonDark) {
        _bitmap = wxBitmap(SizeButtonDark_xpm);
    } else if (style == SizeButtonLight) {
        _bitmap = wxBitmap(SizeButtonLight_xpm);
    }
    if (_bitmap.IsOk()) {
        const wxSize s = _bitmap.GetSize();
        SetInitialSize(s);
        SetSizeHints(s.x, s.y, s.x, s.y);
    }
}

void SizeButton::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    if (type == wxEVT_LEFT_DOWN && !_mouseDown) {
        CaptureMouse();
        _mouseDown = true;
        _dragStart = p;
    } else if (type == wxEVT_LEFT_UP && _mouseDown) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        _mouseDown = false;
    } else if (type == wxEVT_MOTION && _mouseDown && _target != nullptr) {
        const wxSize size = _target->GetSize();
        _target->SetSize(-1, -1, size.x + p.x - _dragStart.x, size.y + p.y - _dragStart.y, 0);
    }
}

void SizeButton::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (_bitmap.IsOk()) {
        dc.DrawBitmap(_bitmap, 0, 0, false);
    }
}
