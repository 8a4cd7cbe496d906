#pragma once
// The measured camera responses built into Tessel: 256 single-precision values each, rising
// from 0 at index 0, as stored (before any normalisation). Between the measured rows the
// values follow a monotone cubic through them.

#include <array>

namespace lumo::kelda {

using ResponseTable = std::array<float, 256>;

// Holds 0.18 at index 128; it is also where the camera response estimation starts.
const ResponseTable& responseTable5DII();
// Holds 0.18 at index 128.
const ResponseTable& responseTableD90();
// Holds 0.238967 at index 128.
const ResponseTable& responseTableD7000();

}  // namespace lumo::kelda
