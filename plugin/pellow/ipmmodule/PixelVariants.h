#pragma once

#include "plugin/pellow/src/image/PixelCursors.h"

// The parts of one pixel variant lumoPixel<Impl, S, 3, B> of the module's kernels.
template <class P>
struct PixelVariant;

template <class I, class S, int B>
struct PixelVariant<lumoPixel<I, S, 3, B>> {
    using Impl = I;
    using Storage = S;
    static constexpr int kBits = B;
};
