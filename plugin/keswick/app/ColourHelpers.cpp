/*
 * Fills an extended colour record from a display colour, and splits a host image mode into sample
 * size, channel count and colour mode. Neither function keeps state or reports an error. For an
 * unknown mode the first leaves its output untouched, while the second still writes its outputs,
 * from the empty row it starts with.
 */
#include "plugin/keswick/app/ColourHelpers.h"

void InitExtColInfo(const wxColour& colour, ColourMode mode, stExtColourInfo* info) {
    const int16_t r = colour.Red(), g = colour.Green(), b = colour.Blue();
    auto display = [&](int16_t c0, int16_t c1, int16_t c2) {
        info->rgb[0] = c0;
        info->rgb[1] = c1;
        info->rgb[2] = c2;
        info->rgb[3] = 0;
    };
    switch (mode) {
        case ColourModeRGB:
            display(r, g, b);
            info->native[0] = r;
            info->native[1] = g;
            info->native[2] = b;
            info->native[3] = 0;
            break;
        case ColourModeGray: {
            // The weights add up to 6, so white stays 255 and pure red gives 2 * 255 / 6 = 85. The
            // sum is computed as int and reaches at most 1,530.
            const int16_t grey = static_cast<int16_t>((2 * r + 3 * g + b) / 6);
            display(grey, grey, grey);
            info->native[0] = grey;
            info->native[1] = info->native[2] = info->native[3] = 0;
            break;
        }
        case ColourModeCMYK:
        case ColourModeLab:
            display(r, g, b);
            break;
        default:
            return;
    }
    info->mode = mode;
}

void DepthChannelsMode(int imageMode, int* depth, int* channels, ColourMode* mode) {
    struct Row {
        int depth;
        int channels;
        ColourMode mode;
    };
    Row row{0, 0, kNoColourMode};
    switch (imageMode) {
        case 1:
            row = {1, 1, ColourModeGray};
            break;
        case 3:
            row = {1, 3, ColourModeRGB};
            break;
        case 4:
            row = {1, 4, ColourModeCMYK};
            break;
        case 9:
            row = {1, 3, ColourModeLab};
            break;
        case 10:
            row = {2, 1, ColourModeGray};
            break;
        case 11:
            row = {2, 3, ColourModeRGB};
            break;
        case 12:
            row = {2, 3, ColourModeLab};
            break;
        case 13:
            row = {2, 4, ColourModeCMYK};
            break;
        default:
            break;
    }
    if (depth) {
        *depth = row.depth;
    }
    if (channels) {
        *channels = row.channels;
    }
    if (mode) {
        *mode = row.mode;
    }
}
