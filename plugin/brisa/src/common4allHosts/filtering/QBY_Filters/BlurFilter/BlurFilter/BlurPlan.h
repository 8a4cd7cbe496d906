#pragma once

#include <cstdint>

#include "common/libs/stdlib/math/GenRect.h"
#include "filtering/FilterData.h"

// How the CPU blur treats one level: the sigma its parameters give there, the method that sigma
// selects and the margin a destination tile needs around it.
enum class BlurMethod {
    // Below 0.01: an unchanged copy.
    Copy,
    // Direct convolution with a truncated kernel (small sigmas, or method 0).
    Direct,
    // The recursive Gaussian, whose cost does not grow with sigma (0.5 to 40).
    Recursive,
    // Three box means over summed-area tables, one channel at a time (methods 1 and 2).
    Box,
    // A cascade of recursive Gaussians of sigmas 15 to 40 (method 3, when it can reach sigma).
    Cascade,
};

// The first and last sigma of the cascade's passes.
constexpr double kCascadeFirstSigma = 15.0;
constexpr double kCascadeLastSigma = 40.0;

struct BlurPlan {
    double sigma = 0.0;
    BlurMethod method = BlurMethod::Copy;
    // The margin the method reads beyond a pixel: a tile, or the level blurred whole, is
    // extended by it with the level's edges repeated.
    int32_t border = 0;
    // The cascade's number of passes.
    uint64_t passes = 0;

    // Large blurs read nearly the whole level for every tile: they run once per level into a
    // shared image, from which the tiles are copied. The others blur each tile on its own.
    bool wholeLevel() const { return method == BlurMethod::Box || method == BlurMethod::Cascade; }
    bool operator==(const BlurPlan& other) const {
        return sigma == other.sigma && method == other.method && passes == other.passes;
    }
};

// Sigma in pixels of a level of `size`: "absoluteRadius" when "useAbsoluteRadius" is set, else
// "blurRadius" times the level's diagonal, each limited to its range.
double blurSigma(const lumo::filtering::FilterData& data, const lumo::math::Vec2i& size);

// "largeSigmaMethod" truncated; any value outside 0 to 3 (NaN too) counts as 2.
int largeSigmaMethod(const lumo::filtering::FilterData& data);

BlurPlan planBlur(const lumo::filtering::FilterData& data, const lumo::math::Vec2i& size);
