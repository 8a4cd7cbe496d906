#pragma once

#include <cstdint>

// The adjustment record of one control point, derived from its sliders and the
// image colour under it by the pre-filter call.
struct handle_params {
    float posX = 0, posY = 0;
    float refLum = 0, refChroma1 = 0, refChroma2 = 0;
    float reach = 0;  // 0: the point reaches no pixel
    float lumWeight = 60;
    float chromaWeight = 80;
    int32_t distanceFloor = 0;
    int32_t contrast = 0;  // 256 per slider unit
    int32_t structure = 0;
    int32_t unused = 0;
    int32_t shadow = 0;
    float brightness = 0;                                    // 256 per slider unit
    float matrix[9] = {1024, 0, 0, 0, 1024, 0, 0, 0, 1024};  // row-major, 1024 = 1.0
    int32_t inking = 0;
    bool active = false;
};
