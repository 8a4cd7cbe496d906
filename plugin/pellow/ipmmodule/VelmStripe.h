#pragma once

#include <cstdint>
#include <vector>

#include "plugin/pellow/ipmmodule/FourLanes.h"
#include "plugin/pellow/src/filtermodule/ZuzCalls.h"

// A control point's values as the weighting stripes read them, each broadcast to the
// lanes of the implementation (V is float, or four SSE2 lanes).
template <class V>
struct vColorHandle {
    V posX, posY;  // in the pixels of the call's scaled image
    V refLum, refChroma1, refChroma2;
    V reach, lumWeight, chromaWeight;  // per pixel and per 16-bit step, over 32768
    V distanceFloor;
    V contrast, structure, shadow, brightness;
    V matrix[9];  // 1.0 for 1.0
};

template <class V>
using vColorHandles = std::vector<vColorHandle<V>>;

// One band of the weighting pass: the rows first_row to last_row of `rect`.
template <class V>
struct velm_loop_params {
    int32_t first_row;
    int32_t last_row;
    _lumoImage* brightness_map;  // float, channel 0 written
    _lumoImage* tone_image;      // 16-bit: contrast, shadow, target level
    _lumoImage* color_image;     // 16-bit: the pixel through the weighted matrices
    _lumoImage* structure_map;   // float, channel 0 written
    _lumoImage* prepared_image;  // the pre-processed image, read
    lumoRect rect;
    ZUZ_CALL_FILTER* filter_call;
    const vColorHandles<V>* handle_vectors;
};
