#pragma once

#include <cstdint>

#include <wx/gdicmn.h>

#include "classic/preview/ImageMode.h"
#include "classic/tile/lbTile.h"

// A size in the tile library's terms.
struct lbSize {
    int32_t width;
    int32_t height;
};

// Conversions between the interface's geometry and the tile library's. The scaling forms go
// between full-resolution and reduced coordinates by a whole factor f of 1 or more: down
// divides origins toward zero and rounds extents up, up multiplies every field.
void InitSize(lbSize* out, const wxSize& in);
void InitSize(wxSize* out, const lbSize& in);
void InitSizeScaleDown(lbSize* out, const wxSize& in, int f);
void InitSizeScaleUp(wxSize* out, const lbSize& in, int f);
void InitRect(lbRect* out, const wxRect& in);
void InitRect(wxRect* out, const lbRect& in);
void InitRectScaleDown(lbRect* out, const wxRect& in, int f);
void InitRectScaleUp(wxRect* out, const lbRect& in, int f);
// The channel description of a colour mode (count in the upper 16 bits, kind below); 0, no
// channels, for a mode without one. Nothing for a null output.
void InitColorMode(lbChannelDetails* out, ColourMode mode);
