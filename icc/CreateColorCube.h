#pragma once

#include <memory>

#include "common/libs/stdlib/icc/ColorCube.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "icc/ColorProfile.h"

namespace lumo {
namespace icc {

// Samples the conversion from `from` to `to` on a lattice of `dimensions` points per axis.
// Null when a profile is missing, a dimension is below 2 or the engine cannot convert between
// the profiles (gray or incomplete profiles, a singular output matrix): the caller logs a
// warning and leaves its pixels unconverted. Dimensions above 256 throw lumo::Exception.
std::unique_ptr<ColorCube> createColorCube(const ColorProfile::Ptr& from,
                                           const ColorProfile::Ptr& to,
                                           const math::GenVec<int, 3>& dimensions);

}  // namespace icc
}  // namespace lumo
