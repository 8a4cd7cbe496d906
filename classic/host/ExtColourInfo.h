#pragma once

#include <cstdint>

// A colour kept both as RGB for display and in the document's own colour space,
// as the host's colour services express it (20 bytes, the layout parameters
// store and the control set share).
struct stExtColourInfo {
    int16_t rgb[4];     // red, green, blue (0-255) and a fourth component, 0 for display
    int16_t native[4];  // components in the colour mode; unused ones are 0
    int32_t mode;       // ColourMode of the native components
};
static_assert(sizeof(stExtColourInfo) == 20, "the record is stored as 20 bytes");
