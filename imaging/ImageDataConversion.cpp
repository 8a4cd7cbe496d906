/*
 * Checks a conversion request, then fills the destination pixels by one of two paths. Equal
 * formats are copied as raw bytes, while different formats go through a converter looked up for
 * the pair. The checks run before either path, so both can rely on equal sizes and non-null
 * pointers.
 */
#include "imaging/ImageDataConversion.h"

#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "imaging/RowConverter.h"

namespace lumo {
namespace imaging {

namespace {

// Equal formats: one block when both sides share the stride (the row slack is
// copied too), otherwise row by row at each side's own stride.
void copyPixels(const ImageDataDesc& dst, void* dstData, const ImageDataDesc& src,
                const void* srcData) {
    const uint64_t bitsPerSample = RAW_PF_EXTRACT_BITS(dst.format);
    // A negative stride steps backwards from the data pointer, which a single forward block could
    // not follow, so it takes the row loop.
    if (dst.stride == src.stride && dst.stride >= 0) {
        std::memcpy(dstData, srcData,
                    bitsPerSample * dst.height * static_cast<uint64_t>(dst.stride) / 8);
        return;
    }
    // Strides count samples, so offsets need the sample size: with 16-bit samples a stride of 400
    // advances 800 bytes. Only the pixels of a row are copied, which leaves the destination's
    // slack untouched.
    const int64_t bytesPerSample = static_cast<int64_t>(bitsPerSample / 8);
    const uint64_t rowBytes = dst.width * bytesPerPixel(dst.format);
    auto* out = static_cast<unsigned char*>(dstData);
    const auto* in = static_cast<const unsigned char*>(srcData);
    for (uint64_t r = 0; r < dst.height; ++r) {
        const int64_t row = static_cast<int64_t>(r);
        std::memcpy(out + row * dst.stride * bytesPerSample, in + row * src.stride * bytesPerSample,
                    rowBytes);
    }
}

// Different formats: the pair is resolved once, then its row loop runs.
void convertPixels(const ImageDataDesc& dst, void* dstData, const ImageDataDesc& src,
                   const void* srcData) {
    // Both strides are passed on in samples; the source size serves for both sides because the
    // caller has compared them.
    const RowConverter converter = findRowConverter(dst.format, src.format);
    converter(dstData, dst.stride, srcData, src.stride, src.width, src.height);
}

}  // namespace

bool convertImageData(const ImageDataDesc& dst, void* dstData, const ImageDataDesc& src,
                      const void* srcData) {
    if (dst.width != src.width || dst.height != src.height) {
        LUMO_FAIL("dst.width == src.width && dst.height == src.height");
        return false;
    }
    if (!dstData || !srcData) {
        LUMO_FAIL("dstData && srcData");
        return false;
    }
    if (!isConversionFormat(dst.format) || !isConversionFormat(src.format)) {
        LUMO_LOGF(CRITICAL, "Cannot convert from %* to %*") % pixelFormatToString(src.format) %
            pixelFormatToString(dst.format);
        LUMO_FAIL("false");
        return false;
    }
    if (dst.format == src.format) {
        copyPixels(dst, dstData, src, srcData);
    } else {
        convertPixels(dst, dstData, src, srcData);
    }
    return true;
}

}  // namespace imaging
}  // namespace lumo
