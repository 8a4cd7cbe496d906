#pragma once

#include <wx/gdicmn.h>

// The grid of base tiles that the preview lays over the filter rectangle, and
// the spans of its tiles aligned to the display denominator. Spans are offsets
// from the filter rectangle's origin, kept in 32 bits so that documents wider
// than 65,535 pixels keep their tiles.
namespace PreviewGrid {

// i x s moved down to a multiple of d (when d is 2 or more).
int GetBegin(int index, int size, int den);
// The last offset of tile `index`: the next tile's begin less one, or `max`
// for the last tile and wherever that would pass it.
int GetEnd(int index, int size, int den, int last, int max);
// The smallest of a - (a mod k) for k = 2 .. count - 1 (a itself when count < 3):
// a start that is aligned for every display denominator below the count.
int GetMinStart(int a, int count);

// The visible and last columns and rows of a grid of `tile` over the filter
// rectangle; false when nothing is visible.
struct Ranges {
    wxPoint first;
    wxPoint lastVisible;
    wxPoint last;
};
bool VisibleRanges(const wxRect& visible, const wxRect& filterRect, const wxSize& tile,
                   Ranges* ranges);

// The (column, row) of the tile whose aligned span `rect` covers, or (-1, -1).
wxPoint GetTile(const wxRect& rect, const wxSize& tile, int den, const Ranges& ranges,
                const wxRect& filterRect);
// The (column, row) of the tile whose aligned span holds `rect`, or (-1, -1).
wxPoint GetBaseTile(const wxRect& rect, const wxSize& tile, int den, const Ranges& ranges,
                    const wxRect& filterRect);

}  // namespace PreviewGrid
