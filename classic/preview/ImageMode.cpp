/*
 * Describes host image modes for the preview code: one function finds a mode's colour mode,
 * channel count and sample depth in a table, the other picks the colour mode a control panel
 * shows. They differ for a mode outside the table: the first answers false, the second RGB.
 */
#include "classic/preview/ImageMode.h"

#include "platform/hostapi/Types.h"

namespace {

struct ImageModeRow {
    int imageMode;
    ColourMode colourMode;
    int channels;
    int depth;
};

// Depth counts bytes per sample, not bits: an RGB48 pixel has 3 channels of 2 bytes, 6 bytes in
// all.
constexpr ImageModeRow kImageModes[] = {
    {plugInModeGrayScale, ColourModeGray, 1, 1}, {plugInModeRGBColor, ColourModeRGB, 3, 1},
    {plugInModeCMYKColor, ColourModeCMYK, 4, 1}, {plugInModeLabColor, ColourModeLab, 3, 1},
    {plugInModeGray16, ColourModeGray, 1, 2},    {plugInModeRGB48, ColourModeRGB, 3, 2},
    {plugInModeLab48, ColourModeLab, 3, 2},      {plugInModeCMYK64, ColourModeCMYK, 4, 2},
};

}  // namespace

bool SetVariablesFromImageMode(int imageMode, ColourMode* colourMode, int* channels, int* depth) {
    for (const ImageModeRow& row : kImageModes) {
        if (row.imageMode != imageMode) {
            continue;
        }
        if (colourMode) {
            *colourMode = row.colourMode;
        }
        if (channels) {
            *channels = row.channels;
        }
        if (depth) {
            *depth = row.depth;
        }
        return true;
    }
    return false;
}

ColourMode PreviewColourModeOf(int imageMode) {
    switch (imageMode) {
        case 1:
        case 10:
            return ColourModeGray;
        case 4:
        case 13:
            return ColourModeCMYK;
        case 9:
        case 12:
            return ColourModeLab;
        // Modes missing from the table end here too, so an RGB answer does not show that a buffer
        // can hold the mode.
        default:
            return ColourModeRGB;
    }
}
