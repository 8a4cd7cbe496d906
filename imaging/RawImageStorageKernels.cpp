#include "common/libs/stdlib/debug/Log.h"
#include "imaging/ImageDataConversion.h"
#include "imaging/RawImageStorage.h"

// The conversion kernels of the raw storage: one per target format, each
// taking any storage format as the native one.
namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

template <RawPixelFormat PF>
SharedPtr<RawImageStorage::Adapter<PF>> RawImageStorage::allocateAndConvert(
    const void* srcPixels, RawPixelFormat srcFormat, uint64_t srcStride, int32_t width,
    int32_t height) {
    // No cache can give memory back yet, so a failed allocation propagates.
    SharedPtr<Adapter<PF>> buffer = createBuffer<PF>(width, height);
    const DataPtr<PF> data = buffer->getData(false);
    const ImageDataDesc dst{PF, static_cast<int64_t>(data->stride()), static_cast<uint64_t>(width),
                            static_cast<uint64_t>(height)};
    const ImageDataDesc src{srcFormat, static_cast<int64_t>(srcStride), dst.width, dst.height};
    convertImageData(dst, data->data(), src, srcPixels);
    return buffer;
}

// The native buffer is read through one untyped view, so each target format
// has one kernel whatever the native format is.
template <RawPixelFormat PF>
void RawImageStorage::convertFromNative() {
    const Pixels native = pixelsOf(_nativeFormat);
    if (!native.data) {
        LUMO_LOGF(CRITICAL, "Trying to switch FROM an unsupported pixel format");
        LUMO_FAIL("false");
        return;
    }
    slot<PF>() = allocateAndConvert<PF>(native.data, _nativeFormat, native.stride, native.width,
                                        native.height);
}

bool RawImageStorage::convertTo(RawPixelFormat format) {
    return forStorageFormat(format, [&](auto tag) { convertFromNative<decltype(tag)::value>(); });
}

}  // namespace imaging
}  // namespace lumo
