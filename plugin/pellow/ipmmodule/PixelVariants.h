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

// Expands M(Impl, S, B) for each of the six variants.
#define TOLVAR_FOR_EACH_VARIANT(M)               \
    M(nvImplementationSSE2, unsigned short, 16)  \
    M(nvImplementationSSE2, unsigned char, 16)   \
    M(nvImplementationSSE2, unsigned char, 8)    \
    M(nvImplementationANSIC, unsigned short, 16) \
    M(nvImplementationANSIC, unsigned char, 16)  \
    M(nvImplementationANSIC, unsigned char, 8)
