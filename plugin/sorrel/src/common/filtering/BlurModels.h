#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// Zoom and rotate blur around a movable centre with a sharp protected area: "centerX",
// "centerY", "protectCenter", "zoomStrength", "rotateStrength", over a
// `DirectionalBlurByParameters`.
class MotionblurZoomrotateModel : public lumo::filtermodule::FilterModel {
public:
    MotionblurZoomrotateModel();
};

// Motion blur along up to eight vectors: the global "radius", "alpha", "innerRadiusX",
// "innerRadiusY" and "outerRadiusFactor", then for each vector n its "onoff" n (vectors 1 to
// 7; vector 0 is always on), "angle" n, "length" n, "centerX" n and "centerY" n, over a
// `DirectionalBlurByVectors`.
class MultiDirectionalBlurModel : public lumo::filtermodule::FilterModel {
public:
    static constexpr int kVectorCount = 8;

    MultiDirectionalBlurModel();
};

// The key of a per-vector parameter: the base name and the vector number in decimal,
// "angle7".
lumo::filtermodule::String multiDirectionalBlurKey(const char* base, int vector);

}  // namespace sorrel
}  // namespace lumo
