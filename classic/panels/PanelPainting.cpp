/*
 * Paints bars and gradients whose colour varies only from row to row, so a one-column image is
 * enough to fill any width. StripImage makes such an image from colour runs, and MakeCapBarArt
 * decodes the XPM pieces that PaintCapBar takes as caps and middle.
 */
#include "classic/panels/PanelPainting.h"

#include <algorithm>
#include <vector>

namespace {

bool IsMagenta(const wxImage& image, int y) {
    return image.GetRed(0, y) == 255 && image.GetGreen(0, y) == 0 && image.GetBlue(0, y) == 255;
}

wxColour RowColour(const wxImage& image, int y) {
    return wxColour(image.GetRed(0, y), image.GetGreen(0, y), image.GetBlue(0, y));
}

}  // namespace

void PaintCapBar(wxDC& dc, int width, int y0, const wxBitmap& left, const wxImage& middle,
                 const wxBitmap& right, bool useMask, bool skipMagenta, bool maskLeft) {
    // A missing cap counts as zero wide, so the middle reaches that edge. At width 100 with caps
    // of 8 and 10, the middle starts at 8 and is 82 wide.
    const int lw = left.IsOk() ? left.GetWidth() : 0;
    const int rw = right.IsOk() ? right.GetWidth() : 0;
    if (left.IsOk()) {
        dc.DrawBitmap(left, 0, y0, useMask || maskLeft);
    }
    if (right.IsOk()) {
        dc.DrawBitmap(right, width - rw, y0, useMask);
    }
    const int middleWidth = width - lw - rw;
    if (middleWidth <= 0 || !middle.IsOk()) {
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int i = 0; i < middle.GetHeight(); ++i) {
        if (skipMagenta && IsMagenta(middle, i)) {
            continue;
        }
        dc.SetBrush(wxBrush(RowColour(middle, i)));
        dc.DrawRectangle(lw, y0 + i, middleWidth, 1);
    }
}

void PaintStrip(wxDC& dc, const wxImage& strip, int width, bool skipMagenta) {
    if (!strip.IsOk()) {
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    for (int y = 0; y < strip.GetHeight(); ++y) {
        if (skipMagenta && IsMagenta(strip, y)) {
            continue;
        }
        dc.SetBrush(wxBrush(RowColour(strip, y)));
        dc.DrawRectangle(0, y, width, 1);
    }
}

// Each pair is a 0xRRGGBB colour and its number of rows: {0xff0000, 2}, {0x00ff00, 1} gives two
// red rows above a green one. Negative counts add no row.
wxImage StripImage(std::initializer_list<std::pair<unsigned, int>> rows) {
    std::vector<unsigned> colours;
    for (const auto& row : rows) {
        colours.insert(colours.end(), static_cast<size_t>(std::max(row.second, 0)), row.first);
    }
    wxImage image(1, static_cast<int>(colours.size()));
    for (size_t y = 0; y < colours.size(); ++y) {
        const unsigned c = colours[y];
        image.SetRGB(0, static_cast<int>(y), (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
    }
    return image;
}

CapBarArt MakeCapBarArt(const CapBarPieces* looks, const int (&lookOfMode)[10]) {
    CapBarArt made;
    for (int m = 0; m < 10; ++m) {
        // Several modes may share a look. The index is not checked, so each entry of lookOfMode
        // must lie within looks.
        const CapBarPieces& look = looks[lookOfMode[m]];
        made.left[m] = wxBitmap(look.left);
        made.middle[m] = wxBitmap(look.middle).ConvertToImage();
        made.right[m] = wxBitmap(look.right);
    }
    return made;
}
