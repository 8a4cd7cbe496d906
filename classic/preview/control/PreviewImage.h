#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>

// Copies one tile's alpha plane (alphaSize, one byte per pixel, row after row)
// into the image's alpha channel at the tile's display position, clipped to the
// image; the position follows from the tile's image rectangle, the visible
// rectangle, the display offset and the scale.
void copyAlpha(wxImage* image, const wxRect& visible, const wxPoint& offset, int numerator,
               int denominator, unsigned char* alpha, const wxSize& alphaSize,
               const wxRect& tileRect);

// The display position, in its image area, of a tile rectangle: the scale times
// the rectangle's distance from the visible origin, rounded down, less the
// display offset.
wxPoint previewTilePosition(const wxRect& tileRect, const wxRect& visible, const wxPoint& offset,
                            int numerator, int denominator);
