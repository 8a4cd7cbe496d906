#pragma once

#include <cstdint>

#include "imaging/Half.h"
#include "imaging/PixelFormat.h"

namespace lumo {
namespace imaging {

namespace detail {

template <uint32_t Type, uint32_t Bits>
struct SampleOfCode;
template <>
struct SampleOfCode<RAW_PF_UINT, 8> {
    using type = uint8_t;
};
template <>
struct SampleOfCode<RAW_PF_UINT, 16> {
    using type = uint16_t;
};
template <>
struct SampleOfCode<RAW_PF_UINT, 32> {
    using type = uint32_t;
};
template <>
struct SampleOfCode<RAW_PF_FLOAT, 16> {
    using type = half;
};
template <>
struct SampleOfCode<RAW_PF_FLOAT, 32> {
    using type = float;
};

}  // namespace detail

// What code instantiated for one format knows of it at compile time.
template <RawPixelFormat PF>
struct PixelFormatTraits {
    using Sample =
        typename detail::SampleOfCode<RAW_PF_EXTRACT_TYPE(PF), RAW_PF_EXTRACT_BITS(PF)>::type;
    static constexpr uint32_t channels = RAW_PF_EXTRACT_NUM_CHANNELS(PF);
    static constexpr bool luminance = (PF & 0x80000u) != 0;
    static constexpr bool reversed = (PF & 0x100000u) != 0;
    // Memory positions of red and blue in a pixel of three or four samples.
    static constexpr uint32_t red = reversed ? 2 : 0;
    static constexpr uint32_t blue = reversed ? 0 : 2;
};

template <RawPixelFormat PF>
using SampleOf = typename PixelFormatTraits<PF>::Sample;

}  // namespace imaging
}  // namespace lumo
