/*
 * Fills the smaller levels of a mipmapped texture from its level 0. generateMipmaps lets the
 * driver do it where that is supported and not marked slow; otherwise it picks a sample type for
 * the pixel format and calls buildMipmaps. That reads level 0 back, halves the image in place and
 * uploads the result, level after level. All levels share one scratch-pad block, so a level has to
 * be uploaded before the next halving overwrites it.
 */
#include <cstring>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/thread/ScratchPad.h"
#include "gpu/Renderer.h"
#include "gpu/gl2/TextureGL.h"
#include "gpu/gl2/glw.h"
#include "imaging/ImageDataOps.h"

namespace lumo {
namespace gpu {

using lumo::imaging::ImageData;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

template <typename T>
using Image4 = lumo::util::SharedPtr<ImageData<T, 4>>;

template <typename T>
void halve(const Image4<T>& image, bool horizontal, bool vertical) {
    // At least one flag must be set, because the last branch halves the height without testing
    // `vertical`. The loop in buildMipmaps ends at 1 x 1 and so keeps to this.
    if (horizontal && vertical) {
        lumo::imaging::downsampleInPlace(image);
    } else if (horizontal) {
        lumo::imaging::halveWidthInPlace(image);
    } else {
        lumo::imaging::halveHeightInPlace(image);
    }
}

// Rebuilds the one-texel border around the inner texels of `image` by edge replication.
template <typename T>
void replicateBorder(ImageData<T, 4>& image) {
    const int32_t w = image.width();
    const int32_t h = image.height();
    // Inner rows get their side texels first: a four-texel row ? a b ? becomes a a b b. The image
    // must be at least 3 x 3, border included.
    for (int32_t y = 1; y < h - 1; ++y) {
        T* row = image.line(y);
        std::memcpy(row, row + 4, 4 * sizeof(T));
        std::memcpy(row + static_cast<int64_t>(w - 1) * 4, row + static_cast<int64_t>(w - 2) * 4,
                    4 * sizeof(T));
    }
    // Whole rows are copied once their sides are filled, so the corners receive the nearest inner
    // texel. In the opposite order they would keep stale data.
    const size_t rowBytes = static_cast<size_t>(w) * 4 * sizeof(T);
    std::memcpy(image.line(0), image.line(1), rowBytes);
    std::memcpy(image.line(h - 1), image.line(h - 2), rowBytes);
}

// Only 8-bit images exist in two channel orders here, so the other overloads ignore the format.
void readLevel(TextureGL& texture, Image4<uint8_t>& image, RawPixelFormat readFormat) {
    if (readFormat == lumo::imaging::PfBGRA8) {
        texture.readBackBGRA(image);
    } else {
        texture.readBack(image);
    }
}
void readLevel(TextureGL& texture, Image4<uint16_t>& image, RawPixelFormat) {
    texture.readBack(image);
}
void readLevel(TextureGL& texture, Image4<float>& image, RawPixelFormat) {
    texture.readBack(image);
}

}  // namespace

template <typename T>
void TextureGL::buildMipmaps(RawPixelFormat readFormat, RawPixelFormat transferFormat) {
    const int32_t b = _border;
    const int32_t w = _texSize.x + 2 * b;
    const int32_t h = _texSize.y + 2 * b;
    const uint64_t stride = ImageData<T, 4>::rowStride(w);
    // The stride counts samples, not bytes, hence the sizeof(T). The block is sized for level 0
    // with its border, and the smaller levels fit in it.
    T* memory =
        static_cast<T*>(lumo::thread::globalScratchPad()->getBuffer(stride * h * sizeof(T)));
    Image4<T> full = ImageData<T, 4>::create(w, h, memory, stride, false);
    readLevel(*this, full, readFormat);
    if (b != 0 && b != 1) {
        LUMO_FAIL("border == 1");
        return;
    }
    Vec2i inner = _texSize;
    for (int level = 1; inner.x > 1 || inner.y > 1; ++level) {
        const bool horizontal = inner.x > 1;
        const bool vertical = inner.y > 1;
        inner = Vec2i(horizontal ? inner.x / 2 : 1, vertical ? inner.y / 2 : 1);
        if (b == 0) {
            // Halving also updates the image's width and height, which the upload below uses as
            // the level's size.
            halve(full, horizontal, vertical);
            uploadLevel(full, Recti(Vec2i(full->width(), full->height())), Vec2i(0, 0), level,
                        transferFormat);
            continue;
        }
        // The view leaves out the border, so that replicated edge texels are not averaged into the
        // next level.
        Image4<T> view = ImageData<T, 4>::create(full->width() - 2, full->height() - 2,
                                                 full->pixel(1, 1), stride, false);
        halve(view, horizontal, vertical);
        // The halved texels still start at pixel (1, 1) of the block, so a new border fits around
        // them without moving data. An 8 x 8 interior in a 10 x 10 image becomes 4 x 4 in 6 x 6.
        full = ImageData<T, 4>::create(inner.x + 2, inner.y + 2, memory, stride, false);
        replicateBorder(*full);
        // GL counts border texels from -1, so this position puts the first inner texel at (0, 0).
        uploadLevel(full, Recti(Vec2i(full->width(), full->height())), Vec2i(-1, -1), level,
                    transferFormat);
    }
}

void TextureGL::generateMipmaps() {
    LUMO_ASSERT(_drawParameters.isMipmapped());
    if (!_drawParameters.isMipmapped() || _mipmapsGenerated) {
        return;
    }
    // Set before the work starts, so it stays set even if a step below throws.
    _mipmapsGenerated = true;
    TextureBindingGuard binding(*this);
    const uint32_t systemInfo = renderer()->getSystemInfo();
    if ((systemInfo & Renderer::FrameBufferObjectBit) &&
        !(systemInfo & Renderer::SlowGPUGenerateMipmaps)) {
        glGenerateMipmapEXT(_target);
    } else {
        // Three-channel textures are read as four channels, so one halving path serves both.
        // Half-float formats are processed as 32-bit floats, and BGRA keeps its order in both
        // directions.
        switch (_pixelFormat) {
            case lumo::imaging::PfRGB8:
            case lumo::imaging::PfRGBA8:
                buildMipmaps<uint8_t>(lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA8);
                break;
            case lumo::imaging::PfBGRA8:
                buildMipmaps<uint8_t>(lumo::imaging::PfBGRA8, lumo::imaging::PfBGRA8);
                break;
            case lumo::imaging::PfRGB16:
            case lumo::imaging::PfRGBA16:
                LUMO_FAIL("0");
                buildMipmaps<uint16_t>(lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA16);
                break;
            case lumo::imaging::PfRGB16F:
            case lumo::imaging::PfRGB32F:
            case lumo::imaging::PfRGBA16F:
            case lumo::imaging::PfRGBA32F:
                buildMipmaps<float>(lumo::imaging::PfRGBA32F, lumo::imaging::PfRGBA32F);
                break;
            default:
                LUMO_FAIL("false");
                break;
        }
    }
    checkGLError();
}

}  // namespace gpu
}  // namespace lumo
