#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

// Paints a bar of width `width` at row `y0`: the left cap at the left edge, the
// right cap at the right edge and, between them, one one-pixel-high rectangle
// per row of the middle column's first pixel colour. A bar narrower than its
// caps gets no middle. With `skipMagenta` rows of pure magenta stay unpainted.
// `maskLeft` draws the left cap with its mask whatever `useMask` says.
void PaintCapBar(wxDC& dc, int width, int y0, const wxBitmap& left, const wxImage& middle,
                 const wxBitmap& right, bool useMask, bool skipMagenta, bool maskLeft = false);

// Fills every row y of a one-pixel-wide gradient strip across `width`; with
// `skipMagenta` rows of pure magenta stay unpainted.
void PaintStrip(wxDC& dc, const wxImage& strip, int width, bool skipMagenta);

// A one-column image made from the colours, top row first.
wxImage StripImage(std::initializer_list<std::pair<unsigned, int>> rows);

// The three pictures of one look of a cap-bar button, in XPM text form.
struct CapBarPieces {
    const char* const* left;
    const char* const* middle;
    const char* const* right;
};

// A painted button's pieces decoded once for each of its ten visual modes.
struct CapBarArt {
    wxBitmap left[10];
    wxImage middle[10];
    wxBitmap right[10];
};

// Decodes look `looks[lookOfMode[m]]` for every visual mode m.
CapBarArt MakeCapBarArt(const CapBarPieces* looks, const int (&lookOfMode)[10]);
