#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

// A pixel format is one packed 32-bit code:
//   bits 0-3 sample type, 4-11 bits per channel, 12-14 channel count,
//   15-19 the channels present (R, G, B, A, L), 20 reversed colour order.
#define RAW_PF_UINT 1u
#define RAW_PF_FLOAT 2u
#define RAW_PF_EXTRACT_TYPE(pf) (static_cast<uint32_t>(pf) & 0xFu)
#define RAW_PF_EXTRACT_BITS(pf) static_cast<uint8_t>((static_cast<uint32_t>(pf) >> 4) & 0xFFu)
#define RAW_PF_EXTRACT_NUM_CHANNELS(pf) ((static_cast<uint32_t>(pf) >> 12) & 0x7u)

namespace lumo {
namespace imaging {

enum RawPixelFormat : uint32_t {
    PfInvalid = 0x0,
    PfR8 = 0x9081,
    PfR16 = 0x9101,
    PfR16F = 0x9102,
    PfR32 = 0x9201,
    PfR32F = 0x9202,
    PfRGB8 = 0x3B081,
    PfRGB16 = 0x3B101,
    PfRGB16F = 0x3B102,
    PfRGB32 = 0x3B201,
    PfRGB32F = 0x3B202,
    PfA8 = 0x41081,
    PfA16 = 0x41101,
    PfA16F = 0x41102,
    PfA32 = 0x41201,
    PfA32F = 0x41202,
    PfRGBA8 = 0x7C081,
    PfRGBA16 = 0x7C101,
    PfRGBA16F = 0x7C102,
    PfRGBA32 = 0x7C201,
    PfRGBA32F = 0x7C202,
    PfL8 = 0x81081,
    PfL16 = 0x81101,
    PfL16F = 0x81102,
    PfL32 = 0x81201,
    PfL32F = 0x81202,
    PfBGRA8 = 0x17C081,
    PfBGRA32F = 0x17C202,
};

// The formats the raw pixel storage keeps a buffer for, in its member order.
constexpr RawPixelFormat kStorageFormats[21] = {
    PfL8,      PfL16,    PfL32,    PfL16F,  PfL32F,   PfRGB8,   PfRGB16,
    PfRGB32,   PfRGB16F, PfRGB32F, PfRGBA8, PfRGBA16, PfRGBA32, PfRGBA16F,
    PfRGBA32F, PfBGRA8,  PfR8,     PfR16,   PfR32,    PfR16F,   PfR32F};

// The storage formats and the alpha-only formats: any of them converts into any other.
constexpr RawPixelFormat kConversionFormats[26] = {
    PfR8,     PfR16,     PfR16F, PfR32,  PfR32F, PfRGB8, PfRGB16, PfRGB16F, PfRGB32,
    PfRGB32F, PfA8,      PfA16,  PfA16F, PfA32,  PfA32F, PfRGBA8, PfRGBA16, PfRGBA16F,
    PfRGBA32, PfRGBA32F, PfL8,   PfL16,  PfL16F, PfL32,  PfL32F,  PfBGRA8};

// The formats the CPU filter kernels dispatch on, in their dispatch order.
constexpr RawPixelFormat kKernelFormats[13] = {PfR8,      PfR16,     PfR16F,   PfR32F,  PfRGB8,
                                               PfRGB16,   PfRGB16F,  PfRGB32F, PfRGBA8, PfRGBA16,
                                               PfRGBA16F, PfRGBA32F, PfBGRA8};

// The formats the image output has a typed export path for.
constexpr RawPixelFormat kExportFormats[8] = {PfRGB8,  PfRGB16,  PfRGB16F,  PfRGB32F,
                                              PfRGBA8, PfRGBA16, PfRGBA16F, PfRGBA32F};

// The name every log line uses for a format, for example "RGB8u" or "ABGR8u".
lumo::text::FastString<char> pixelFormatToString(RawPixelFormat format);

// Whether data held in `source` can stand for data requested in `dest`.
bool isConvertible(RawPixelFormat source, RawPixelFormat dest);

bool isConversionFormat(RawPixelFormat format);
bool isStorageFormat(RawPixelFormat format);

// The bits of a code that give its channels: count, channels present and colour order.
constexpr uint32_t kPixelFormatChannelBits = 0x1FF000u;

// The format with the channels of `format` (count, set and order) and 32-bit float samples.
constexpr RawPixelFormat floatFormatOf(RawPixelFormat format) {
    return static_cast<RawPixelFormat>((static_cast<uint32_t>(format) & kPixelFormatChannelBits) |
                                       (32u << 4) | RAW_PF_FLOAT);
}

inline uint32_t bytesPerPixel(RawPixelFormat format) {
    return RAW_PF_EXTRACT_NUM_CHANNELS(format) * ((static_cast<uint32_t>(format) >> 7) & 0x1Fu);
}

// Bytes of a width x height image without row padding.
inline uint64_t imageMemorySize(int32_t width, int32_t height, RawPixelFormat format) {
    if (format == PfInvalid) {
        return 0;
    }
    return static_cast<uint64_t>(static_cast<int64_t>(width) * static_cast<int64_t>(height)) *
           ((static_cast<uint32_t>(format) >> 7) & 0x1Fu) * RAW_PF_EXTRACT_NUM_CHANNELS(format);
}

}  // namespace imaging
}  // namespace lumo
