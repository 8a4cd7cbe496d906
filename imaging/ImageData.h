#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/memory/Memory.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/Half.h"
#include "imaging/ImageMemory.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace imaging {

// Whether `srcrect` lies in a source of srcWidth x srcHeight and fits at `dst`
// into a target of dstWidth x dstHeight; each failed condition is reported.
inline bool regionCopyFits(const lumo::math::Recti& srcrect, int32_t srcWidth, int32_t srcHeight,
                           const lumo::math::GenVec<int, 2>& dst, int32_t dstWidth,
                           int32_t dstHeight) {
    bool valid = true;
    if (!(srcrect.mins.x >= 0 && srcrect.maxs.x <= srcWidth)) {
        LUMO_FAIL("srcrect.xmin() >= 0 && srcrect.xmax() <= src->width()");
        valid = false;
    }
    if (!(srcrect.mins.y >= 0 && srcrect.maxs.y <= srcHeight)) {
        LUMO_FAIL("srcrect.ymin() >= 0 && srcrect.ymax() <= src->height()");
        valid = false;
    }
    if (!(dst.x >= 0 && dst.x + srcrect.width() <= dstWidth)) {
        LUMO_FAIL("dst.x >= 0 && dst.x + srcrect.width() <= _width");
        valid = false;
    }
    if (!(dst.y >= 0 && dst.y + srcrect.height() <= dstHeight)) {
        LUMO_FAIL("dst.y >= 0 && dst.y + srcrect.height() <= _height");
        valid = false;
    }
    return valid;
}

// The memory block behind an image, and whether and how it is freed.
template <typename T>
class ImageDataBuffer {
public:
    ImageDataBuffer(T* data, uint64_t stride, int32_t height, bool owns, bool aligned)
        : _data(data), _stride(stride), _height(height), _owns(owns), _aligned(aligned) {}

    ImageDataBuffer(const ImageDataBuffer&) = delete;
    ImageDataBuffer& operator=(const ImageDataBuffer&) = delete;

    ~ImageDataBuffer() {
        if (!_owns) {
            return;
        }
        trackImageRelease(bytes());
        if (_aligned) {
            lumo::memory::freeAligned(_data);
        } else {
            delete[] _data;
        }
    }

    uint64_t bytes() const { return _stride * static_cast<uint64_t>(_height) * sizeof(T); }

private:
    T* _data;
    uint64_t _stride;
    int32_t _height;
    bool _owns;
    bool _aligned;
};

// A CPU pixel array: width x height pixels of N interleaved samples of T, rows
// `stride` samples apart (row slack is never read or written). Allocated
// images have 32-byte aligned rows. A failed precondition is reported and the
// operation then does nothing (or the constructor throws): no memory outside
// the image is touched.
template <typename T, int N>
class ImageData {
    static_assert(N > 0, "image data has at least one channel");

public:
    using Ptr = lumo::util::SharedPtr<ImageData>;

    ImageData(int32_t width, int32_t height)
        : _width(width), _height(height), _stride(rowStride(width)) {
        checkSize(width, height);
        const uint64_t bytes = _stride * static_cast<uint64_t>(height) * sizeof(T);
        trackImageAllocation(bytes);
        void* block = lumo::memory::allocAligned(bytes, 32);
        if (!block) {
            LUMO_FAIL("ptr");
            throw std::bad_alloc();
        }
        _data = static_cast<T*>(block);
        _buffer.reset(new ImageDataBuffer<T>(_data, _stride, height, true, true));
    }

    // Wraps existing memory; a stride of 0 is computed. With `owns` the memory
    // came from new[] and is freed with the image.
    ImageData(int32_t width, int32_t height, T* src, uint64_t stride, bool owns)
        : _width(width), _height(height), _stride(stride ? stride : rowStride(width)), _data(src) {
        checkSize(width, height);
        if (!src) {
            LUMO_FAIL("src");
            throw ImagingException(ImagingException::Unknown, "image over a null buffer",
                                   "imaging/ImageData");
        }
        if (owns) {
            trackImageAllocation(_stride * static_cast<uint64_t>(height) * sizeof(T));
        }
        _buffer.reset(new ImageDataBuffer<T>(src, _stride, height, owns, false));
    }

    ImageData(const ImageData&) = delete;
    ImageData& operator=(const ImageData&) = delete;

    static Ptr create(int32_t width, int32_t height) { return Ptr(new ImageData(width, height)); }

    static Ptr create(int32_t width, int32_t height, T* src, uint64_t stride, bool owns) {
        return Ptr(new ImageData(width, height, src, stride, owns));
    }

    static uint64_t rowStride(int32_t width) {
        return computeRowStride(static_cast<uint32_t>(width), sizeof(T), N, 32);
    }

    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    uint64_t stride() const { return _stride; }
    T* data() { return _data; }
    const T* data() const { return _data; }

    T* line(int32_t ln) {
        LUMO_ASSERT(ln >= 0 && ln < _height);
        return _data + static_cast<int64_t>(ln) * static_cast<int64_t>(_stride);
    }
    const T* line(int32_t ln) const {
        LUMO_ASSERT(ln >= 0 && ln < _height);
        return _data + static_cast<int64_t>(ln) * static_cast<int64_t>(_stride);
    }

    T* pixel(int32_t x, int32_t y) {
        LUMO_ASSERT(x >= 0 && x < _width);
        LUMO_ASSERT(y >= 0 && y < _height);
        return _data + offsetOf(x, y);
    }
    const T* pixel(int32_t x, int32_t y) const {
        LUMO_ASSERT(x >= 0 && x < _width);
        LUMO_ASSERT(y >= 0 && y < _height);
        return _data + offsetOf(x, y);
    }

    // Turns this image into a view of `rect` of itself; nothing is copied.
    void crop(const lumo::math::Recti& rect) {
        if (!fits(rect)) {
            return;
        }
        const int32_t x0 = std::min(rect.mins.x, rect.maxs.x);
        const int32_t y0 = std::min(rect.mins.y, rect.maxs.y);
        if (x0 < 0 || y0 < 0) {
            LUMO_FAIL("x >= 0 && x < _width");
            return;
        }
        _data += offsetOf(x0, y0);
        _width = rect.maxs.x - x0;
        _height = rect.maxs.y - y0;
    }

    // An independent image holding a copy of `rect`; empty when `rect` is
    // empty or not inside this image.
    Ptr copy(const lumo::math::Recti& rect) const {
        if (!fits(rect) || rect.empty()) {
            return Ptr();
        }
        const int32_t x0 = std::min(rect.mins.x, rect.maxs.x);
        const int32_t y0 = std::min(rect.mins.y, rect.maxs.y);
        Ptr result = create(rect.maxs.x - x0, rect.maxs.y - y0);
        for (int32_t y = y0; y < rect.maxs.y; ++y) {
            std::memcpy(result->line(y - y0), _data + offsetOf(x0, y),
                        static_cast<size_t>(result->width()) * N * sizeof(T));
        }
        return result;
    }

    // Copies `srcrect` of `src` to `dst` of this image, same sample type and
    // channels; a rectangle that does not fit is reported and nothing is copied.
    void copyFrom(const lumo::math::GenVec<int, 2>& dst, const Ptr& src,
                  const lumo::math::Recti& srcrect) {
        if (srcrect.empty()) {
            return;
        }
        if (!regionCopyFits(srcrect, src->width(), src->height(), dst, _width, _height)) {
            return;
        }
        const size_t bytes = static_cast<size_t>(srcrect.width()) * N * sizeof(T);
        for (int32_t y = srcrect.mins.y; y < srcrect.maxs.y; ++y) {
            std::memcpy(_data + offsetOf(dst.x, dst.y + (y - srcrect.mins.y)),
                        src->data() + src->offsetOf(srcrect.mins.x, y), bytes);
        }
    }

private:
    static void checkSize(int32_t width, int32_t height) {
        if (width <= 0 || height <= 0) {
            LUMO_ASSERT(width > 0);
            LUMO_ASSERT(height > 0);
            throw ImagingException(ImagingException::Unknown, "image of an empty size",
                                   "imaging/ImageData");
        }
    }

    int64_t offsetOf(int32_t x, int32_t y) const {
        return static_cast<int64_t>(y) * static_cast<int64_t>(_stride) +
               static_cast<int64_t>(x) * N;
    }

    bool fits(const lumo::math::Recti& rect) const {
        bool valid = true;
        if (!(rect.mins.x >= 0 && rect.maxs.x <= _width)) {
            LUMO_FAIL("rect.mins.x >= 0 && rect.maxs.x <= _width");
            valid = false;
        }
        if (!(rect.mins.y >= 0 && rect.maxs.y <= _height)) {
            LUMO_FAIL("rect.mins.y >= 0 && rect.maxs.y <= _height");
            valid = false;
        }
        return valid;
    }

    int32_t _width;
    int32_t _height;
    uint64_t _stride;
    std::unique_ptr<ImageDataBuffer<T>> _buffer;
    T* _data = nullptr;
};

}  // namespace imaging
}  // namespace lumo
