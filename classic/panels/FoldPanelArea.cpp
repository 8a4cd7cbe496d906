/*
 * Draws a frame around one content window, which an inset sizer keeps clear of the border by the
 * given margins. The constructor loads corner and edge pictures for the light and dark types; the
 * palette type has none and is a flat fill. On a resize, DoSetSize asks MovedStrips which border
 * strips are out of date and invalidates them, and the paint that follows goes through Render.
 */
#include "classic/panels/FoldPanelArea.h"

#include <wx/dcclient.h>

#include <algorithm>

#include "classic/panels/InsetLayout.h"
#include "classic/panels/art/FoldPanelArea.xpm"

namespace {

const wxColour kDark(41, 41, 41);
const wxColour kLight(219, 211, 211);
const wxColour kPalette(237, 237, 235);

// Initialised by position, so the order of the fields must match both tables below. For the edges,
// Render reads just column 0 of t and b and row 0 of l and r, and stretches those colours.
struct PictureSet {
    const char* const* tl;
    const char* const* tr;
    const char* const* bl;
    const char* const* br;
    const char* const* t;
    const char* const* l;
    const char* const* r;
    const char* const* b;
};
const PictureSet kDarkSet = {FoldAreaDarkTL_xpm, FoldAreaDarkTR_xpm, FoldAreaDarkBL_xpm,
                             FoldAreaDarkBR_xpm, FoldAreaDarkT_xpm,  FoldAreaDarkL_xpm,
                             FoldAreaDarkR_xpm,  FoldAreaDarkB_xpm};
const PictureSet kLightSet = {FoldAreaLightTL_xpm, FoldAreaLightTR_xpm, FoldAreaLightBL_xpm,
                              FoldAreaLightBR_xpm, FoldAreaLightT_xpm,  FoldAreaLightL_xpm,
                              FoldAreaLightR_xpm,  FoldAreaLightB_xpm};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FoldPanelArea, wxPanel);

wxBEGIN_EVENT_TABLE(FoldPanelArea, wxPanel) EVT_PAINT(FoldPanelArea::OnPaint)
    EVT_ERASE_BACKGROUND(FoldPanelArea::OnEraseBg) wxEND_EVENT_TABLE()

        FoldPanelArea::FoldPanelArea(wxWindow* parent, wxWindow* content, int top, int left,
                                     int right, int bottom, FoldPanelType type)
    : _contentWin(content), _type(type) {
    SetBackgroundStyle(wxBG_STYLE_CUSTOM);
    wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                    wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    SetBackgroundColour(type == FoldPanelLight     ? kLight
                        : type == FoldPanelPalette ? kPalette
                                                   : kDark);
    // The palette type leaves the edge images invalid, and MovedStrips takes that as having no
    // border to repaint.
    if (type != FoldPanelPalette) {
        const PictureSet& set = type == FoldPanelLight ? kLightSet : kDarkSet;
        _cornerTL = wxBitmap(set.tl);
        _cornerTR = wxBitmap(set.tr);
        _cornerBL = wxBitmap(set.bl);
        _cornerBR = wxBitmap(set.br);
        _edgeT = wxImage(set.t);
        _edgeL = wxImage(set.l);
        _edgeR = wxImage(set.r);
        _edgeB = wxImage(set.b);
    }
    SetInsetSizer(this, content, top, left, right, bottom);
}

// Growing makes the old border part of the interior, so its old place is returned; shrinking
// returns the new place. With a right edge 6 wide, going from 200 to 260 gives a strip at x 194,
// and going from 200 to 150 one at x 144. A change in both directions can give two strips.
std::vector<wxRect> FoldPanelArea::MovedStrips(const wxSize& old, const wxSize& now) const {
    std::vector<wxRect> strips;
    if (_edgeR.IsOk()) {
        const int rW = _edgeR.GetWidth();
        if (now.x > old.x) {
            strips.emplace_back(old.x - rW, 0, rW, old.y);
        } else if (now.x < old.x && now.x > 0) {
            strips.emplace_back(now.x - rW, 0, rW, std::min(now.y, old.y));
        }
    }
    if (_edgeB.IsOk()) {
        const int bH = _edgeB.GetHeight();
        if (now.y > old.y) {
            strips.emplace_back(0, old.y - bH, old.x, bH);
        } else if (now.y < old.y && now.y > 0) {
            strips.emplace_back(0, now.y - bH, std::min(now.x, old.x), bH);
        }
    }
    return strips;
}

void FoldPanelArea::DoSetSize(int x, int y, int width, int height, int flags) {
    // The old size must be read before the base call overwrites it.
    const wxSize old = GetSize();
    wxPanel::DoSetSize(x, y, width, height, flags);
    for (const wxRect& strip : MovedStrips(old, GetSize())) {
        Refresh(false, &strip);
    }
}

void FoldPanelArea::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void FoldPanelArea::Render(wxDC& dc) {
    const wxSize size = GetSize();
    const int W = size.x;
    const int H = size.y;
    dc.SetPen(*wxTRANSPARENT_PEN);
    auto fill = [&dc](const wxColour& colour, int x, int y, int w, int h) {
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(x, y, w, h);
    };
    // This has to return before the edge sizes are read, since no images were loaded for this
    // type.
    if (_type == FoldPanelPalette) {
        fill(kPalette, 0, 0, W, H);
        return;
    }
    const int tH = _edgeT.GetHeight();
    const int lW = _edgeL.GetWidth();
    const int rW = _edgeR.GetWidth();
    const int bH = _edgeB.GetHeight();
    dc.DrawBitmap(_cornerTL, 0, 0, false);
    // Each picture row becomes a one-pixel line between the corners, so the border fits any width
    // without scaling. The corner pictures must be as wide and high as the edges they join, or
    // gaps or overlaps appear.
    for (int i = 0; i < tH; ++i) {
        fill(ImagePixel(_edgeT, 0, i), lW, i, W - lW - rW, 1);
    }
    dc.DrawBitmap(_cornerTR, W - rW, 0, false);
    for (int i = 0; i < lW; ++i) {
        fill(ImagePixel(_edgeL, i, 0), i, tH, 1, H - tH - bH);
    }
    for (int i = 0; i < rW; ++i) {
        fill(ImagePixel(_edgeR, i, 0), W - rW + i, tH, 1, H - tH - bH);
    }
    dc.DrawBitmap(_cornerBL, 0, H - bH, false);
    for (int i = 0; i < bH; ++i) {
        fill(ImagePixel(_edgeB, 0, i), lW, H - bH + i, W - lW - rW, 1);
    }
    dc.DrawBitmap(_cornerBR, W - rW, H - bH, false);
    // With edges 4 thick on a 200 by 100 window, this fills the remaining 192 by 92.
    fill(_type == FoldPanelLight ? kLight : kDark, lW, tH, W - lW - rW, H - tH - bH);
}
