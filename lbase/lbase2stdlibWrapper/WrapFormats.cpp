/*
 * Turns a framework pixel format into the lbase sample type, channel layout and byte strides of
 * the same pixels. Sample size and channel count are read from bit fields of the format value,
 * while the switch in withFormat decides which formats are accepted.
 */
#include "lbase/lbase2stdlibWrapper/WrapFormats.h"

#include <string>

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::lbwrap {

RawPixelFormat servedFormat(RawPixelFormat format) {
    if (format == imaging::PfRGB16F) {
        return imaging::PfRGB32F;
    }
    return format == imaging::PfRGBA16F ? imaging::PfRGBA32F : format;
}

bool isServed(RawPixelFormat format) {
    return withFormat(format, [](auto) {});
}

// Bits 4 to 11 hold the bits per sample: 0x3B102 gives 0x10, so 16 / 8 = 2 bytes.
int32_t bytesPerSample(RawPixelFormat format) {
    return int32_t((format >> 4) & 0xff) / 8;
}

int32_t channelCount(RawPixelFormat format) {
    return int32_t((format >> 12) & 0x7);
}

// Half-float formats have to go through servedFormat first: they are not in the table, so they
// fail here and leave both outputs unwritten.
lbError toLbFormat(RawPixelFormat format, lbSampleType* sampleType, lbChannelDetails* details) {
    if (!isServed(format)) {
        failedAssertion(88, "0");
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const int32_t bytes = bytesPerSample(format);
    *sampleType =
        bytes == 1 ? LB_SAMPLE_UINT8 : (bytes == 2 ? LB_SAMPLE_UINT16 : LB_SAMPLE_FLOAT32);
    const int32_t channels = channelCount(format);
    *details =
        channels == 1 ? LB_CHANNELS_GRAY : (channels == 3 ? LB_CHANNELS_RGB : LB_CHANNELS_RGBA);
    return LB_ERROR_NONE;
}

// 16-bit RGB with 300 samples a row gives strides of 6, 600 and 2 bytes; a single channel has
// channel stride 0.
void computeStrides(RawPixelFormat format, uint64_t rowStrideInSamples, int32_t* pixelStride,
                    int32_t* rowStride, int32_t* channelStride) {
    const int32_t bytes = bytesPerSample(format);
    const int32_t channels = channelCount(format);
    *pixelStride = bytes * channels;
    *rowStride = int32_t(rowStrideInSamples * uint64_t(bytes));
    *channelStride = channels == 1 ? 0 : bytes;
}

void failedAssertion(int line, const char* expression) {
    const std::string message =
        "assertion failed lbase/lbase2stdlibWrapper:" + std::to_string(line) + "\"" + expression +
        "\"";
    debug::log_with_stacktrace(message.c_str(), debug::CRITICAL);
    base::abortIfAssertionsAreFatal();
}

}  // namespace lumo::lbwrap
