#pragma once

#include <cstdint>

#include "icc/ParsedProfile.h"

namespace lumo {
namespace icc {

// Converts RGB triples (floats in 0..1, interleaved) from the input profile's device space to
// the output profile's. Both arrays of `floatCount` floats are overwritten; the result is the
// one written last (`source` or `destination`). Null, with both arrays untouched, when no
// chain can be built: a non-RGB profile, missing curves or tables, a singular output matrix.
// Only reads the profiles, so calls on the same profiles may run at once.
float* transformPixels(const ParsedProfile& inputProfile, const ParsedProfile& outputProfile,
                       float* source, float* destination, uint64_t floatCount);

// The colorant matrix [[rX gX bX] [rY gY bY] [rZ gZ bZ]].
Matrix3x3 colorantMatrix(const ParsedProfile& profile);

// The inverse, marked invalid when the determinant is 0.
Matrix3x3 invertMatrix(const Matrix3x3& matrix);

}  // namespace icc
}  // namespace lumo
