#pragma once

#include <cstdint>

#include "imaging/PixelFormat.h"

namespace lumo {
namespace imgio {

/// Divides the colour of `pixels` RGBA pixels of `format` by their alpha, for files whose alpha
/// is associated. Integer samples: c x M / a rounded to the nearest and clamped to M, for alpha
/// neither 0 nor the full value M. Float samples: c / a for alpha neither 0 nor 1. Formats of
/// fewer than four channels are reported and left alone.
void unpremultiply(uint8_t* pixels, int64_t count, lumo::imaging::RawPixelFormat format);

}  // namespace imgio
}  // namespace lumo
