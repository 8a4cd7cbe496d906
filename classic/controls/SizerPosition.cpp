/*
 * Holds a place in a sizer with a control of zero width or zero height, and turns a move by the
 * sizer into a repaint of the parent over the stored update size.
 */
#include "classic/controls/SizerPosition.h"

#include <wx/dcclient.h>

wxBEGIN_EVENT_TABLE(SizerPosition, wxControl) EVT_PAINT(SizerPosition::OnPaint) wxEND_EVENT_TABLE()

    SizerPosition::SizerPosition(wxWindow* parent, const wxSize& size, bool horizontal)
    : _updateSize(size), _horizontal(horizontal) {
    wxControl::Create(parent, wxID_ANY, wxDefaultPosition, wxSize(0, 0), wxBORDER_NONE,
                      wxDefaultValidator, "control");
    SetInitialSize(horizontal ? wxSize(0, size.y) : wxSize(size.x, 0));
}

void SizerPosition::DoSetSize(int x, int y, int width, int height, int flags) {
    // Read first, because the base call replaces it.
    const wxPoint old = GetPosition();
    wxControl::DoSetSize(x, y, width, height, flags);
    const wxPoint now = GetPosition();
    wxRect rect(now.x, now.y, _updateSize.x, _updateSize.y);
    // Moving from x 10 to 30 with an update width of 50 repaints columns 10 to 79, that is 20 + 50
    // pixels. With a negative old position just the new place is repainted.
    if (_horizontal && old.x >= 0) {
        if (old.x < now.x) {
            rect.x = old.x;
            rect.width = now.x - old.x + _updateSize.x;
        } else {
            rect.width = old.x - now.x + _updateSize.x;
        }
    } else if (!_horizontal && old.y >= 0) {
        if (old.y < now.y) {
            rect.y = old.y;
            rect.height = now.y - old.y + _updateSize.y;
        } else {
            rect.height = old.y - now.y + _updateSize.y;
        }
    }
    if (GetParent() != nullptr) {
        GetParent()->Refresh(true, &rect);
    }
}

void SizerPosition::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    dc.SetPen(*wxRED_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
}
