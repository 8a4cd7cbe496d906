/*
 * Copies level 0 of a texture into CPU images, and framebuffer pixels into a texture. The readBack
 * variants differ only in sample type, channel count and transfer format, and they all end in
 * readBackInto. glGetTexImage writes the entire allocated level with its border, so a destination
 * is measured against that size and not the logical one. If it can't take the level directly, a
 * temporary image does, and the overlapping part is copied over.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"
#include "imaging/ImageDataOps.h"

namespace lumo {
namespace gpu {

using lumo::imaging::ImageData;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

bool isPowerOfTwo(int32_t v) {
    // v & (v - 1) clears the lowest set bit, so nothing remains of a power of two: 8 & 7 is 0, but
    // 12 & 11 is 8. Zero would pass that test and is excluded first.
    return v > 0 && (v & (v - 1)) == 0;
}

class PackStoreGuard {
public:
    PackStoreGuard(GLint rowLength, GLint alignment) {
        glPixelStorei(GL_PACK_ROW_LENGTH, rowLength);
        glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    }
    ~PackStoreGuard() {
        // 0 and 4 are GL's default values, not the ones found on entry, so an inner guard would
        // cancel the settings of an outer one.
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
    }
    PackStoreGuard(const PackStoreGuard&) = delete;
    PackStoreGuard& operator=(const PackStoreGuard&) = delete;
};

}  // namespace

template <typename T, int C>
void TextureGL::readBackInto(Image<T, C>& dst, RawPixelFormat transferFormat) {
    if (!dst) {
        LUMO_FAIL("dst");
        return;
    }
    if (isHalfFloat(transferFormat) &&
        !(Renderer::HalfFloatPixelBit & renderer()->getSystemInfo())) {
        LUMO_FAIL("Renderer::HalfFloatPixelBit & renderer()->getSystemInfo()");
    }
    const GLenum format = glFormat(transferFormat);
    const GLenum type = glDataType(transferFormat);
    // For example, a 300 x 200 texture held in 512 x 256 needs a destination of that size, or 514
    // x 258 with a border.
    const int32_t levelWidth = _texSize.x + 2 * _border;
    const int32_t levelHeight = _texSize.y + 2 * _border;
    const bool wideEnough = dst->width() >= levelWidth;
    const bool highEnough = dst->height() >= levelHeight;
    if (!wideEnough) {
        LUMO_FAIL_MSG("dst->width() >= tex->width() + 2 * tex->border()",
                      "Insufficient space allocated for destination image data!");
    }
    if (!highEnough) {
        LUMO_FAIL_MSG("dst->height() >= tex->height() + 2 * tex->border()",
                      "Insufficient space allocated for destination image data!");
    }
    static const uint32_t systemInfo = renderer()->getSystemInfo();
    // Applies to three-channel images only, and only if the renderer reports the defect, the
    // address is a multiple of 64 and the allocated width is not a power of two.
    const bool tooAligned = C == 3 && (systemInfo & Renderer::TooAlignedMemoryDefect) &&
                            reinterpret_cast<uintptr_t>(dst->data()) % 64 == 0 &&
                            !isPowerOfTwo(_texSize.x);
    // A destination smaller than the level, or one the driver mishandles,
    // receives the level through a temporary image so that nothing outside it
    // is written.
    Image<T, C> target = dst;
    std::vector<T> temporary;
    // GL_PACK_ROW_LENGTH counts pixels while the stride counts samples. A stride of 1000 with
    // three channels is no whole number of pixels, so such a destination goes through the
    // temporary.
    if (C > 1 && dst->stride() % C != 0) {
        LUMO_FAIL("dst->stride() % C == 0");
    }
    if (!wideEnough || !highEnough || tooAligned || dst->stride() % C != 0) {
        const uint64_t stride = ImageData<T, C>::rowStride(levelWidth);
        // The extra elements leave room to move the start by 32 bytes, which is 8 floats or 16
        // uint16_t.
        temporary.resize(stride * levelHeight + 32 / sizeof(T) + 1);
        T* start = temporary.data();
        if (reinterpret_cast<uintptr_t>(start) % 256 == 0) {
            start += 32 / sizeof(T);
        }
        target = ImageData<T, C>::create(levelWidth, levelHeight, start, stride, false);
    }
    {
        TextureBindingGuard binding(*this);
        const size_t strideBytes = target->stride() * sizeof(T);
        // GL rounds the start of each row up to the pack alignment. With three 8-bit channels and
        // a stride of 510, the row length is 170 pixels; alignment 4 would step 512 bytes and skew
        // the image, so 1 is used.
        PackStoreGuard packing(static_cast<GLint>(target->stride() / C),
                               strideBytes % 4 == 0 ? 4 : 1);
        glGetTexImage(_target, 0, format, type, target->data());
        checkGLError();
    }
    if (target.get() != dst.get()) {
        // Only the overlap is copied: a 300 x 300 destination receives 300 x 256 of a 512 x 256
        // level, and its other rows stay as they were.
        const Recti copied(
            Vec2i(std::min(dst->width(), levelWidth), std::min(dst->height(), levelHeight)));
        lumo::imaging::copyImageRegion<T, C>(dst, target, copied, Vec2i(0, 0), 0);
    }
}

// The image type selects the overload, but it cannot express channel order, so BGRA has a method
// name of its own.
#define LUMO_READBACK(method, T, N, format) \
    void TextureGL::method(Image<T, N>& dst) { readBackInto<T, N>(dst, format); }

LUMO_READBACK(readBack, uint8_t, 3, lumo::imaging::PfRGB8)
LUMO_READBACK(readBack, uint16_t, 3, lumo::imaging::PfRGB16)
LUMO_READBACK(readBack, half, 3, lumo::imaging::PfRGB16F)
LUMO_READBACK(readBack, float, 3, lumo::imaging::PfRGB32F)
LUMO_READBACK(readBack, uint8_t, 4, lumo::imaging::PfRGBA8)
LUMO_READBACK(readBackBGRA, uint8_t, 4, lumo::imaging::PfBGRA8)
LUMO_READBACK(readBackBGRA, float, 4, lumo::imaging::PfBGRA32F)
LUMO_READBACK(readBack, uint16_t, 4, lumo::imaging::PfRGBA16)
LUMO_READBACK(readBack, half, 4, lumo::imaging::PfRGBA16F)
LUMO_READBACK(readBack, float, 4, lumo::imaging::PfRGBA32F)
LUMO_READBACK(readBack, uint8_t, 1, lumo::imaging::PfR8)
LUMO_READBACK(readBack, uint16_t, 1, lumo::imaging::PfR16)
LUMO_READBACK(readBack, half, 1, lumo::imaging::PfR16F)
LUMO_READBACK(readBack, float, 1, lumo::imaging::PfR32F)

#undef LUMO_READBACK

void TextureGL::copyFromFramebuffer(const Recti& rect) {
    TextureBindingGuard binding(*this);
    if (!(_size.x == rect.width() && _size.y == rect.height())) {
        LUMO_FAIL("size() == rect.size()");
    }
    // The pixels land at texel (0, 0) of level 0. Allocated texels outside the rectangle's width
    // and height are not written.
    glCopyTexSubImage2D(_target, 0, 0, 0, rect.mins.x, rect.mins.y, rect.width(), rect.height());
    checkGLError();
}

}  // namespace gpu
}  // namespace lumo
