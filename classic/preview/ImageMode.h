#pragma once

// Colour modes of preview buffers and extended colours. The host's colour
// services number the same spaces differently (RGB 0, CMYK 2, Lab 3, grey 4).
// A fixed 32-bit type: -1 stands for a mode without a colour mode where callers need one.
enum ColourMode : int {
    ColourModeRGB = 0,
    ColourModeCMYK = 1,
    ColourModeGray = 2,
    ColourModeLab = 3
};

// Looks a host image mode up in the table of the modes a buffer can hold and
// writes each output whose pointer is not null. False, writing nothing, for an
// unsupported mode (bitmap, indexed, HSL, HSB, multichannel, duotone, 32-bit).
bool SetVariablesFromImageMode(int imageMode, ColourMode* colourMode, int* channels, int* depth);

// The colour mode a preview control panel shows for a host image mode: grey for the grey
// modes (1, 10), CMYK for 4 and 13, Lab for 9 and 12, RGB for every other mode.
ColourMode PreviewColourModeOf(int imageMode);
