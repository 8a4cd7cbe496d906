/*
 * Converts sizes, rectangles and colour modes between wxWidgets types and those of the tile
 * library, with variants that scale by a whole factor.
 */
#include "plugin/keswick/app/Geometry.h"

namespace {

// Rounds up for non-negative values, so a partial block at the edge still counts: 9 by 4 gives 12
// / 4 = 3.
int32_t ceilDiv(int value, int f) {
    return (value + f - 1) / f;
}

}  // namespace

void InitSize(lbSize* out, const wxSize& in) {
    *out = lbSize{in.GetWidth(), in.GetHeight()};
}

void InitSize(wxSize* out, const lbSize& in) {
    *out = wxSize(in.width, in.height);
}

void InitSizeScaleDown(lbSize* out, const wxSize& in, int f) {
    *out = lbSize{ceilDiv(in.GetWidth(), f), ceilDiv(in.GetHeight(), f)};
}

void InitSizeScaleUp(wxSize* out, const lbSize& in, int f) {
    *out = wxSize(in.width * f, in.height * f);
}

void InitRect(lbRect* out, const wxRect& in) {
    *out = lbRect{in.x, in.y, in.width, in.height};
}

void InitRect(wxRect* out, const lbRect& in) {
    *out = wxRect(in.x, in.y, in.width, in.height);
}

// Origin and extent are rounded separately: x 7 and width 9 at factor 4 become x 1 and width 3.
// Scaling up again gives x 4 and width 12, so the round trip does not restore the original.
void InitRectScaleDown(lbRect* out, const wxRect& in, int f) {
    *out = lbRect{in.x / f, in.y / f, ceilDiv(in.width, f), ceilDiv(in.height, f)};
}

void InitRectScaleUp(wxRect* out, const lbRect& in, int f) {
    *out = wxRect(in.x * f, in.y * f, in.width * f, in.height * f);
}

void InitColorMode(lbChannelDetails* out, ColourMode mode) {
    if (!out) {
        return;
    }
    switch (mode) {
        case ColourModeRGB:
            *out = LB_CHANNELS_RGB;
            break;
        case ColourModeCMYK:
            *out = LB_CHANNELS_4 | 1;
            break;
        case ColourModeGray:
            *out = LB_CHANNELS_GREY;
            break;
        case ColourModeLab:
            *out = LB_CHANNELS_LAB;
            break;
        default:
            *out = LB_CHANNELS_NONE;
            break;
    }
}
