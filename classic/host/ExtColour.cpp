/*
 * Fills one half of a colour record from the other: native components from a display colour, or
 * RGB from native components. RGB and grey are worked out here, while CMYK and Lab go through the
 * host's conversion, which runs in place on a copy of the source components.
 */
#include "classic/host/ExtColour.h"

#include <algorithm>

#include "classic/host/ColourServices.h"

namespace {

// The host's colour space of the components of a CMYK or Lab colour.
int16 HostSpace(int mode) {
    return mode == ColourModeCMYK ? plugIncolorServicesCMYKSpace : plugIncolorServicesLabSpace;
}

// Without the call-back the array stays as passed in, so the target half then holds the source
// numbers.
void ConvertIfServed(FilterRecord* record, int16 fromSpace, int16 toSpace, int16 components[4]) {
    if (record && record->colorServices) {
        PSColServiceConvert(record, fromSpace, toSpace, components);
    }
}

}  // namespace

void InitExtColInfo(FilterRecord* record, const wxColour& colour, ColourMode mode,
                    stExtColourInfo* info) {
    if (!info) {
        return;
    }
    const int16 red = colour.Red();
    const int16 green = colour.Green();
    const int16 blue = colour.Blue();
    const int16 rgb[4] = {red, green, blue, 0};
    switch (mode) {
        case ColourModeRGB:
        case ColourModeCMYK:
        case ColourModeLab:
            std::copy(rgb, rgb + 4, info->rgb);
            std::copy(rgb, rgb + 4, info->native);
            if (mode != ColourModeRGB) {
                ConvertIfServed(record, plugIncolorServicesRGBSpace, HostSpace(mode), info->native);
            }
            break;
        case ColourModeGray: {
            // The weights 2, 3 and 1 add up to 6, so white stays 255; red 200, green 100 and blue
            // 50 give 750 / 6 = 125.
            const int16 grey = static_cast<int16>((2 * red + 3 * green + blue) / 6);
            const int16 greys[4] = {grey, grey, grey, 0};
            std::copy(greys, greys + 4, info->rgb);
            const int16 native[4] = {grey, 0, 0, 0};
            std::copy(native, native + 4, info->native);
            break;
        }
        // Leaving before the mode is stored keeps the record's old mode and components together.
        default:
            return;
    }
    info->mode = mode;
}

void InitExtColInfo(FilterRecord* record, stExtColourInfo* info) {
    if (!info) {
        return;
    }
    // Mode and native components have to be set beforehand; an unknown mode leaves rgb as it was.
    switch (info->mode) {
        case ColourModeRGB:
            std::copy(info->native, info->native + 3, info->rgb);
            info->rgb[3] = 0;
            break;
        case ColourModeCMYK:
        case ColourModeLab:
            // All four are copied because CMYK needs its fourth component as conversion input.
            std::copy(info->native, info->native + 4, info->rgb);
            ConvertIfServed(record, HostSpace(info->mode), plugIncolorServicesRGBSpace, info->rgb);
            break;
        case ColourModeGray:
            std::fill(info->rgb, info->rgb + 3, info->native[0]);
            info->rgb[3] = 0;
            break;
        default:
            break;
    }
}
