#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

// The resize grip: dragging it with the left button resizes its target window
// by the pointer's movement. Sends no events and takes no focus.
class SizeButton : public wxControl {
public:
    enum SizeButtonStyle { SizeButtonDark = 0, SizeButtonLight = 1 };

    SizeButton(wxWindow* parent, int id, wxWindow* target, SizeButtonStyle style,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               const wxString& name = "sizebtn");

    bool AcceptsFocus() const override { return false; }

private:
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent&) { _mouseDown = false; }
    void OnPaint(wxPaintEvent& event);

    bool _mouseDown = false;
    wxPoint _dragStart;
    wxWindow* _target;
    wxBitmap _bitmap;

    wxDECLARE_EVENT_TABLE();
};
