/*
 * Uploads a rectangle of a CPU image into one level of a texture with glTexSubImage2D. The typed
 * upload methods and uploadLevel all funnel into one template, which checks the request, widens
 * the rectangle at level 0 where it touches the image's edge so that padding and border texels
 * repeat the edge pixels, and sends the rows either straight from the image or through a packed
 * copy. The packed route relies on the pixel-store values resting at GL's defaults, so the direct
 * route puts them back after its transfer.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "gpu/gl2/util.h"

namespace lumo {
namespace gpu {

using lumo::imaging::ImageData;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Sets a pixel-store value for a scope and restores `restore` when it ends.
class PixelStoreGuard {
public:
    // The value to restore is passed in, not queried from GL, so a caller must name the one other
    // code expects to find. The uses below name GL's defaults: row length 0 and alignment 4.
    PixelStoreGuard(GLenum name, GLint value, GLint restore) : _name(name), _restore(restore) {
        glPixelStorei(name, value);
    }
    ~PixelStoreGuard() { glPixelStorei(_name, _restore); }
    PixelStoreGuard(const PixelStoreGuard&) = delete;
    PixelStoreGuard& operator=(const PixelStoreGuard&) = delete;

private:
    GLenum _name;
    GLint _restore;
};

// Copies `rect` of `src` into `dst` at `at` and fills every other texel of
// `dst` with the nearest copied texel (edge replication).
template <typename T, int C>
void copyWithEdgeReplication(ImageData<T, C>& dst, const ImageData<T, C>& src, const Recti& rect,
                             const Vec2i& at) {
    // Both must be at least 1, or the clamp below would yield row -1; uploadRegion returns on an
    // empty rectangle before it gets here. dst must also be at least at.x + w wide, because the
    // middle part is copied unclipped.
    const int32_t w = rect.width();
    const int32_t h = rect.height();
    for (int32_t y = 0; y < dst.height(); ++y) {
        // Rows above and below the copied block repeat its first and last row. With at.y = 1 and h
        // = 3, destination rows 0 to 5 read source rows 0, 0, 1, 2, 2, 2 of the rectangle.
        const int32_t sy = rect.mins.y + std::min(std::max(y - at.y, 0), h - 1);
        const T* in = src.line(sy) + static_cast<int64_t>(rect.mins.x) * C;
        T* out = dst.line(y);
        std::memcpy(out + static_cast<int64_t>(at.x) * C, in,
                    static_cast<size_t>(w) * C * sizeof(T));
        for (int32_t x = 0; x < at.x; ++x) {
            std::memcpy(out + static_cast<int64_t>(x) * C, in, C * sizeof(T));
        }
        const T* last = in + static_cast<int64_t>(w - 1) * C;
        for (int32_t x = at.x + w; x < dst.width(); ++x) {
            std::memcpy(out + static_cast<int64_t>(x) * C, last, C * sizeof(T));
        }
    }
}

}  // namespace

// T and C give the layout in memory while transferFormat gives the format and type told to GL, so
// the two must agree: PfRGBA8 goes with uint8_t and 4. Nothing here checks that.
template <typename T, int C>
void TextureGL::uploadRegion(const Image<T, C>& source, const Recti& sourceRect, const Vec2i& pos,
                             RawPixelFormat transferFormat, int level) {
    if (!source) {
        LUMO_FAIL("img");
        return;
    }
    if (isHalfFloat(transferFormat) &&
        !(Renderer::HalfFloatPixelBit & renderer()->getSystemInfo())) {
        LUMO_FAIL("Renderer::HalfFloatPixelBit & renderer()->getSystemInfo()");
    }
    if (sourceRect.empty()) {
        return;
    }
    // Mipmap levels above 0 arrive complete, border included, and go as they are.
    if (level == 0 && !lumo::imaging::regionCopyFits(sourceRect, source->width(), source->height(),
                                                     pos, _size.x, _size.y)) {
        // Reading past the image would hand OpenGL memory that is not ours.
        return;
    }
    // A second reference, so the staging image can take its place below while the caller's pointer
    // stays as it was.
    Image<T, C> img = source;
    Recti rect = sourceRect;
    const int32_t w = rect.width();
    const int32_t h = rect.height();
    Recti dst(pos, Vec2i(pos.x + w, pos.y + h));
    const bool padded = level == 0;
    // Only an upload that reaches the image's right edge fills the padding beyond it. With _size.x
    // 100, _texSize.x 128 and a border of 1, a rectangle ending at 100 is widened to end at 129,
    // covering 28 padding columns and the border.
    if (padded && (_size.x < _texSize.x || _border) && pos.x + w == _size.x) {
        dst.maxs.x = _texSize.x + _border;
    }
    if (padded && (_size.y < _texSize.y || _border) && pos.y + h == _size.y) {
        dst.maxs.y = _texSize.y + _border;
    }
    // GL counts border texels outside the image proper, so the left border column has x offset -1.
    if (padded && _border && pos.x == 0) {
        dst.mins.x = -1;
    }
    if (padded && _border && pos.y == 0) {
        dst.mins.y = -1;
    }
    // If no side has grown, the source rows are sent as they are and no staging copy is made.
    if (!(dst == Recti(pos, Vec2i(pos.x + w, pos.y + h)))) {
        const int32_t sw = dst.width();
        const int32_t sh = dst.height();
        const uint64_t stride = ImageData<T, C>::rowStride(sw);
        // The stride counts elements of T, not bytes, hence the factor sizeof(T).
        T* memory = reinterpret_cast<T*>(stagingBuffer(stride * sh * sizeof(T)));
        Image<T, C> staging = ImageData<T, C>::create(sw, sh, memory, stride, false);
        copyWithEdgeReplication(*staging, *img, rect,
                                Vec2i(pos.x - dst.mins.x, pos.y - dst.mins.y));
        // From here on the staging image stands in for the source and is sent whole, while
        // dst.mins still says where it lands in the texture.
        img = staging;
        rect = Recti(Vec2i(sw, sh));
    }
    TextureBindingGuard binding(*this);
    const GLenum format = glFormat(transferFormat);
    const GLenum type = glDataType(transferFormat);
    const size_t rowBytes = static_cast<size_t>(rect.width()) * C * sizeof(T);
    static const bool readbackAfterUpload = Renderer::isReadbackAfterTextureDataUploadEnforced();
    if (C > 1 && img->stride() % C != 0) {
        LUMO_FAIL("img->stride() % C == 0");
    }
    // Rows whose stride is not a whole number of pixels are packed first.
    if ((renderer()->getSystemInfo() & Renderer::UnpackSubImageBit) && img->stride() % C == 0) {
        const size_t strideBytes = img->stride() * sizeof(T);
        // GL counts the row length in pixels, so the stride is divided by the channels: 300
        // elements of RGB are 100 pixels. This is why the branch needs a stride that C divides
        // evenly.
        PixelStoreGuard rowLength(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(img->stride() / C), 0);
        // With alignment 4, GL would round a 10-byte stride up to 12 and each further row would be
        // read 2 bytes later than it starts. Alignment 1 keeps such strides exact.
        PixelStoreGuard alignment(GL_UNPACK_ALIGNMENT, strideBytes % 4 == 0 ? 4 : 1, 4);
        glTexSubImage2D(_target, level, dst.mins.x, dst.mins.y, rect.width(), rect.height(), format,
                        type, img->line(rect.mins.y) + static_cast<int64_t>(rect.mins.x) * C);
    } else {
        // Rows are padded to the 4-byte alignment GL assumes by default: 5 RGB pixels of 8 bits
        // take 15 bytes and occupy 16.
        const size_t packedRow = (rowBytes + 3) & ~static_cast<size_t>(3);
        std::vector<uint8_t> packed(packedRow * rect.height());
        for (int32_t y = 0; y < rect.height(); ++y) {
            std::memcpy(packed.data() + packedRow * y,
                        img->line(rect.mins.y + y) + static_cast<int64_t>(rect.mins.x) * C,
                        rowBytes);
        }
        glTexSubImage2D(_target, level, dst.mins.x, dst.mins.y, rect.width(), rect.height(), format,
                        type, packed.data());
    }
    // GL pads the rows it writes to 4 bytes too, so the buffer is sized with 3 spare pixels per
    // row. Higher levels are no larger than level 0 and fit as well.
    if (readbackAfterUpload) {
        // Reading the level back makes the driver finish the transfer now.
        const size_t levelBytes = static_cast<size_t>(_texSize.y + 2 * _border) *
                                  (_texSize.x + 2 * _border + 3) * C * sizeof(T);
        std::vector<uint8_t> sink(levelBytes + 4 * C * sizeof(T));
        glGetTexImage(_target, level, format, type, sink.data());
    }
    checkGLError();
}

// Each use defines one overload that uploads to level 0. BGRA and luminance need method names of
// their own because their image types equal those of the RGBA and single-channel overloads.
#define LUMO_REGION_UPLOAD(method, T, N, format)                                          \
    void TextureGL::method(const Image<T, N>& img, const Recti& rect, const Vec2i& pos) { \
        uploadRegion<T, N>(img, rect, pos, format, 0);                                    \
    }

LUMO_REGION_UPLOAD(upload, uint8_t, 3, lumo::imaging::PfRGB8)
LUMO_REGION_UPLOAD(upload, uint16_t, 3, lumo::imaging::PfRGB16)
LUMO_REGION_UPLOAD(upload, half, 3, lumo::imaging::PfRGB16F)
LUMO_REGION_UPLOAD(upload, float, 3, lumo::imaging::PfRGB32F)
LUMO_REGION_UPLOAD(upload, uint8_t, 4, lumo::imaging::PfRGBA8)
LUMO_REGION_UPLOAD(upload, uint16_t, 4, lumo::imaging::PfRGBA16)
LUMO_REGION_UPLOAD(upload, half, 4, lumo::imaging::PfRGBA16F)
LUMO_REGION_UPLOAD(upload, float, 4, lumo::imaging::PfRGBA32F)
LUMO_REGION_UPLOAD(uploadBGRA, uint8_t, 4, lumo::imaging::PfBGRA8)
LUMO_REGION_UPLOAD(uploadLuminance, uint8_t, 1, lumo::imaging::PfL8)
LUMO_REGION_UPLOAD(uploadLuminance, uint16_t, 1, lumo::imaging::PfL16)
LUMO_REGION_UPLOAD(uploadLuminance, half, 1, lumo::imaging::PfL16F)
LUMO_REGION_UPLOAD(uploadLuminance, float, 1, lumo::imaging::PfL32F)
LUMO_REGION_UPLOAD(upload, uint8_t, 1, lumo::imaging::PfR8)
LUMO_REGION_UPLOAD(upload, uint16_t, 1, lumo::imaging::PfR16)
LUMO_REGION_UPLOAD(upload, half, 1, lumo::imaging::PfR16F)
LUMO_REGION_UPLOAD(upload, float, 1, lumo::imaging::PfR32F)

#undef LUMO_REGION_UPLOAD

void TextureGL::uploadLevel(const Image<uint8_t, 4>& img, const Recti& rect, const Vec2i& pos,
                            int level, RawPixelFormat transferFormat) {
    // The caller chooses the transfer format here, so one image type can carry different channel
    // orders, and it must match the four channels of this type.
    uploadRegion<uint8_t, 4>(img, rect, pos, transferFormat, level);
}

void TextureGL::uploadLevel(const Image<uint16_t, 4>& img, const Recti& rect, const Vec2i& pos,
                            int level, RawPixelFormat transferFormat) {
    uploadRegion<uint16_t, 4>(img, rect, pos, transferFormat, level);
}

void TextureGL::uploadLevel(const Image<float, 4>& img, const Recti& rect, const Vec2i& pos,
                            int level, RawPixelFormat transferFormat) {
    uploadRegion<float, 4>(img, rect, pos, transferFormat, level);
}

}  // namespace gpu
}  // namespace lumo
