#include "plugin/stenway/controls/FilterBtnPanel.h"

#include <wx/dcclient.h>

#include "classic/controls/Background.h"

wxBEGIN_EVENT_TABLE(FilterBtnPanel, wxPanel) EVT_PAINT(FilterBtnPanel::OnPaint) wxEND_EVENT_TABLE()

    FilterBtnPanel::FilterBtnPanel(wxWindow* parent, int id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel") {}

void FilterBtnPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void FilterBtnPanel::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int w = size.x;
    const int h = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    auto fill = [&dc](const wxColour& colour, int x, int y, int width, int height) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, width, height);
    };
    const wxColour dark(190, 190, 189);
    fill(dark, 0, 0, w - 1, 1);
    fill(dark, 0, 1, 1, h - 2);
    fill(*wxWHITE, w - 1, 1, 1, h - 1);
    fill(*wxWHITE, 1, h - 1, w - 2, 1);
    const wxColour ground = ExplicitBackground(this, this);
    fill(ground, w - 1, 0, 1, 1);
    fill(ground, 0, h - 1, 1, 1);
}

// The old right or bottom edge is interior after growing, the new one must be drawn after
// shrinking; either way only that strip is repainted.
void FilterBtnPanel::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxPanel::DoSetSize(x, y, width, height, sizeFlags);
    const wxSize now = GetSize();
    if (now.x != old.x) {
        const wxRect column(std::min(now.x, old.x) - 1, 0, 1, now.y);
        Refresh(false, &column);
    }
    if (now.y != old.y) {
        const wxRect row(0, std::min(now.y, old.y) - 1, now.x, 1);
        Refresh(false, &row);
    }
}
