#pragma once
// The wrapper's table between framework pixel formats and lbase sample types, channel layouts,
// strides and buffer types, and its assertion reports.

#include <tuple>
#include <type_traits>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/PixelFormat.h"
#include "imaging/PixelFormatTraits.h"
#include "lbase/lbTypes.h"

namespace lumo::lbwrap {

using imaging::RawPixelFormat;

// The nine buffer types, in the order that indexes the slots of handles and holders.
template <template <typename> class Ptr>
using BufferSlots =
    std::tuple<Ptr<imaging::ImageData<uint8_t, 1>>, Ptr<imaging::ImageData<uint16_t, 1>>,
               Ptr<imaging::ImageData<uint8_t, 3>>, Ptr<imaging::ImageData<uint16_t, 3>>,
               Ptr<imaging::ImageData<uint8_t, 4>>, Ptr<imaging::ImageData<uint16_t, 4>>,
               Ptr<imaging::ImageData<float, 1>>, Ptr<imaging::ImageData<float, 3>>,
               Ptr<imaging::ImageData<float, 4>>>;

template <typename T>
using ConstPtr = util::SharedPtr<const T>;
template <typename T>
using MutablePtr = util::SharedPtr<T>;

// 0x3B102 and 0x7C102 are served as their 32-bit float counterparts.
RawPixelFormat servedFormat(RawPixelFormat format);

// 0, or 33 after the assertion of line 88 for a format outside the table.
lbError toLbFormat(RawPixelFormat format, lbSampleType* sampleType, lbChannelDetails* details);
bool isServed(RawPixelFormat format);
void computeStrides(RawPixelFormat format, uint64_t rowStrideInSamples, int32_t* pixelStride,
                    int32_t* rowStride, int32_t* channelStride);
int32_t bytesPerSample(RawPixelFormat format);
int32_t channelCount(RawPixelFormat format);

// Logs "assertion failed lbase/lbase2stdlibWrapper:<line>"<expression>"" at CRITICAL.
void failedAssertion(int line, const char* expression);

template <RawPixelFormat PF>
using DataOf = imaging::ImageData<imaging::SampleOf<PF>, imaging::PixelFormatTraits<PF>::channels>;
template <RawPixelFormat PF>
using FormatTag = std::integral_constant<RawPixelFormat, PF>;

// Calls f(FormatTag<PF>()) for a format of the table; false for any other.
template <typename F>
bool withFormat(RawPixelFormat format, F&& f) {
    switch (format) {
#define LBWRAP_FORMAT(PF)            \
    case imaging::PF:                \
        f(FormatTag<imaging::PF>()); \
        return true;
        LBWRAP_FORMAT(PfR8)
        LBWRAP_FORMAT(PfL8)
        LBWRAP_FORMAT(PfR16)
        LBWRAP_FORMAT(PfL16)
        LBWRAP_FORMAT(PfR32F)
        LBWRAP_FORMAT(PfL32F)
        LBWRAP_FORMAT(PfRGB8)
        LBWRAP_FORMAT(PfRGB16)
        LBWRAP_FORMAT(PfRGB32F)
        LBWRAP_FORMAT(PfRGBA8)
        LBWRAP_FORMAT(PfRGBA16)
        LBWRAP_FORMAT(PfRGBA32F)
#undef LBWRAP_FORMAT
        default:
            return false;
    }
}

}  // namespace lumo::lbwrap
