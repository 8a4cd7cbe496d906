#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

// Paints a bar of width `width` at row `y0`: the left cap at the left edge, the
// right cap at the right edge and, between them, one one-pixel-high rectangle
// per row of the middle column's first pixel colour. A bar narrower than its
// caps gets no middle. With `skipMagenta` rows of pure magenta stay unpainted.
void PaintCapBar(wxDC& dc, int width, int y0, const wxBitmap& left, const wxImage& middle,
                 const wxBitmap& right, bool useMask, bool skipMagenta);

// Fills every row y of a one-pixel-wide gradient strip across `width`; with
// `skipMagenta` rows of pure magenta stay unpainted.
void PaintStrip(wxDC& dc, const wxImage& strip, int width, bool skipMagenta);

// A one-column image made from the colours, top row first.
wxImage StripImage(std::initializer_list<std::pair<unsigned, int>> rows);
