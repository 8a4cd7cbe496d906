#pragma once

#include <cstdint>

#include "plugin/pellow/src/filtermodule/ZuzCalls.h"

// One band of the effect pass: the rows first_row to last_row of the call's rectangle.
struct effect_loop_params {
    int32_t first_row;
    int32_t last_row;
    _lumoImage* brightness_map;          // float, channel 0
    _lumoImage* blurred_brightness_map;  // float, channel 0
    _lumoImage* unused1;
    _lumoImage* lsc_image;  // 16-bit, one channel: 11-bit levels << 5
    _lumoImage* unused2;
    _lumoImage* tone_image;     // 16-bit: contrast, shadow, target level
    _lumoImage* color_image;    // 16-bit: the colour-corrected pixel
    _lumoImage* structure_map;  // float, channel 0
    _lumoImage* prepared_image;
    ZUZ_CALL_FILTER* filter_call;
};
