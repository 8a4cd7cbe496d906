/*
 * Draws a stretchable frame from small pictures: two corner bitmaps on the left, and edge strips
 * whose colours are repeated across the panel's size. OnPaint hands its device context to Render,
 * which covers the whole surface, so the erase handler can stay empty. DoSetSize adds a repaint of
 * the bottom edge, which moves with the height.
 */
#include "classic/panels/NotebookArea.h"

#include <wx/dcclient.h>
#include <wx/image.h>

#include <algorithm>

#include "classic/panels/InsetLayout.h"
#include "classic/panels/art/NotebookArea.xpm"

namespace {

const wxColour kInterior(219, 219, 219);

struct AreaArt {
    wxBitmap topLeft, bottomLeft;
    wxImage top, left, bottom;
};

// Decoded on first use and kept, since bitmaps can't be created before wxWidgets is initialised.
const AreaArt& Art() {
    static const AreaArt art = {wxBitmap(NotebookAreaTL_xpm), wxBitmap(NotebookAreaBL_xpm),
                                wxImage(NotebookAreaT_xpm), wxImage(NotebookAreaL_xpm),
                                wxImage(NotebookAreaB_xpm)};
    return art;
}

}  // namespace

wxBEGIN_EVENT_TABLE(NotebookArea, wxPanel) EVT_PAINT(NotebookArea::OnPaint)
    EVT_ERASE_BACKGROUND(NotebookArea::OnEraseBg) wxEND_EVENT_TABLE()

        NotebookArea::NotebookArea(wxWindow* parent, wxWindow* content, int top, int left,
                                   int right, int bottom) {
    wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    SetBackgroundColour(kInterior);
    SetInsetSizer(this, content, top, left, right, bottom);
}

// With art 6 pixels high, growing from 300 to 400 repaints rows 294 to 299, while shrinking from
// 400 to 300 repaints the same rows as the new edge. An unchanged height gives an empty rectangle.
wxRect NotebookArea::BottomBand(const wxSize& old, int width, int height) {
    const int bH = Art().bottom.GetHeight();
    if (old.y < height) {
        return wxRect(0, old.y - bH, old.x, bH);
    }
    if (height >= 1 && height < old.y) {
        return wxRect(0, height - bH, std::min(width, old.x), bH);
    }
    return wxRect();
}

void NotebookArea::DoSetSize(int x, int y, int width, int height, int flags) {
    // Must be read before the base call changes the size.
    const wxSize old = GetSize();
    wxPanel::DoSetSize(x, y, width, height, flags);
    const wxRect band = BottomBand(old, width, height);
    if (!band.IsEmpty()) {
        Refresh(false, &band);
    }
}

void NotebookArea::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void NotebookArea::Render(wxDC& dc) {
    const AreaArt& art = Art();
    const wxSize size = GetSize();
    const int tH = art.top.GetHeight();
    const int lW = art.left.GetWidth();
    const int bH = art.bottom.GetHeight();
    auto fill = [&dc](const wxColour& colour, int x, int y, int w, int h) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    };
    dc.DrawBitmap(art.topLeft, 0, 0, false);
    // Without an outline, DrawRectangle fills exactly w by h pixels, which the one-pixel lines
    // below need.
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < tH; ++i) {
        fill(ImagePixel(art.top, 0, i), lW, i, size.x - lW, 1);
    }
    for (int i = 0; i < lW; ++i) {
        fill(ImagePixel(art.left, i, 0), i, tH, 1, size.y - tH - bH);
    }
    dc.DrawBitmap(art.bottomLeft, 0, size.y - bH, false);
    for (int i = 0; i < bH; ++i) {
        fill(ImagePixel(art.bottom, 0, i), lW, size.y - bH + i, size.x - lW, 1);
    }
    fill(kInterior, lW, tH, size.x - lW, size.y - tH - bH);
}
