#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "common/libs/stdlib/container/Array2D.h"
#include "common/libs/stdlib/debug/Report.h"
#include "imaging/ImageData.h"
#include "imaging/RegionCopyFlags.h"

// Operations on whole images beyond row copies: region copies with mirrored or
// flipped rows, halving, resizing, alpha premultiplication and channel swaps.
namespace lumo {
namespace imaging {

using lumo::math::Recti;
using lumo::math::Vec2i;

// Copies count / C pixels with their order reversed and each pixel's samples
// kept in order.
template <typename T, int C>
void copyPixelsReversed(T* dst, const T* src, uint64_t count) {
    if (count % C != 0) {
        LUMO_FAIL("count % C == 0");
        return;
    }
    const uint64_t pixels = count / C;
    for (uint64_t i = 0; i < pixels; ++i) {
        std::memcpy(dst + (pixels - 1 - i) * C, src + i * C, C * sizeof(T));
    }
}

// Copies `srcrect` of `src` to `dst` of `target`, mirrored and flipped as the
// flags say. A rectangle that does not fit is reported and nothing is copied.
template <typename T, int C>
void copyImageRegion(const lumo::util::SharedPtr<ImageData<T, C>>& target,
                     const lumo::util::SharedPtr<ImageData<T, C>>& src, const Recti& srcrect,
                     const Vec2i& dst, uint32_t flags) {
    if (srcrect.empty()) {
        return;
    }
    if (!regionCopyFits(srcrect, src->width(), src->height(), dst, target->width(),
                        target->height())) {
        return;
    }
    const uint64_t samples = static_cast<uint64_t>(srcrect.width()) * C;
    for (int y = srcrect.mins.y; y < srcrect.maxs.y; ++y) {
        const int from = (flags & FlipRows) ? srcrect.maxs.y - 1 - (y - srcrect.mins.y) : y;
        const T* in = src->line(from) + static_cast<int64_t>(srcrect.mins.x) * C;
        T* out = target->line(dst.y + (y - srcrect.mins.y)) + static_cast<int64_t>(dst.x) * C;
        if (flags & MirrorRows) {
            copyPixelsReversed<T, C>(out, in, samples);
        } else {
            std::memcpy(out, in, samples * sizeof(T));
        }
    }
}

// One entry per output position: the source position and the share of the next.
struct InterpolationEntry {
    uint64_t index;
    uint32_t weight;
};
struct InterpolationEntryFloat {
    uint64_t index;
    float weight;
};

std::vector<InterpolationEntry> interpolationTable(uint64_t dstSize, uint64_t srcSize);
std::vector<InterpolationEntryFloat> interpolationTableFloat(uint64_t dstSize, uint64_t srcSize);

using ImageRGBA8 = ImageData<uint8_t, 4>;
using ImageRGBA16 = ImageData<uint16_t, 4>;
using ImageRGBA32F = ImageData<float, 4>;

// 2 x 2 box reductions; the odd last column or row is ignored. `dst` must be
// at least half the source and is cropped to exactly half.
void downsample(const lumo::util::SharedPtr<ImageRGBA8>& dst,
                const lumo::util::SharedPtr<ImageRGBA8>& src);
void downsample(const lumo::util::SharedPtr<ImageRGBA32F>& dst,
                const lumo::util::SharedPtr<ImageRGBA32F>& src);
lumo::util::SharedPtr<ImageRGBA8> halfSize(const lumo::util::SharedPtr<ImageRGBA8>& src);
lumo::util::SharedPtr<ImageRGBA32F> halfSize(const lumo::util::SharedPtr<ImageRGBA32F>& src);

// In place: the image ends as a cropped view of its own buffer.
void downsampleInPlace(const lumo::util::SharedPtr<ImageRGBA8>& image);
void downsampleInPlace(const lumo::util::SharedPtr<ImageRGBA16>& image);
void downsampleInPlace(const lumo::util::SharedPtr<ImageRGBA32F>& image);
void halveWidthInPlace(const lumo::util::SharedPtr<ImageRGBA8>& image);
void halveWidthInPlace(const lumo::util::SharedPtr<ImageRGBA16>& image);
void halveWidthInPlace(const lumo::util::SharedPtr<ImageRGBA32F>& image);
void halveHeightInPlace(const lumo::util::SharedPtr<ImageRGBA8>& image);
void halveHeightInPlace(const lumo::util::SharedPtr<ImageRGBA16>& image);
void halveHeightInPlace(const lumo::util::SharedPtr<ImageRGBA32F>& image);

// A resized image: halved by exact averages while twice too large, then one
// bilinear pass. The caller's image is left as it was; the source itself is
// returned when it already has the target size.
lumo::util::SharedPtr<ImageRGBA8> resize(const lumo::util::SharedPtr<ImageRGBA8>& src, int32_t neww,
                                         int32_t newh, bool keepAspect);
lumo::util::SharedPtr<ImageRGBA8> resizeBilinear(const lumo::util::SharedPtr<ImageRGBA8>& src,
                                                 int32_t width, int32_t height);
lumo::util::SharedPtr<ImageRGBA8> resizeNearest(const lumo::util::SharedPtr<ImageRGBA8>& src,
                                                int32_t width, int32_t height);

// A new image with the colour channels multiplied by alpha / 255, rounded to
// nearest, so opaque pixels stay as they were.
lumo::util::SharedPtr<ImageRGBA8> premultiplyAlpha(const lumo::util::SharedPtr<ImageRGBA8>& src);
// In place: v becomes min(v x 256 / a, 255) where alpha a is not 0.
void unpremultiplyAlpha(const lumo::util::SharedPtr<ImageRGBA8>& image, int alphaChannel);
void swapRedBlue(const lumo::util::SharedPtr<ImageRGBA8>& image);

// Grids of float RGBA tiles: `srcRect` of the image that `src` forms goes to `dstRect` of the one
// that `dst` forms; positions outside a grid's image read its mirror image.
using TileGridRGBA32F = lumo::container::Array2D<lumo::util::SharedPtr<ImageRGBA32F>>;
// Any reduction: exact halvings while twice too large, then one bilinear step.
void downscale(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
               const Recti& dstRect);
// Exact 2 x 2, horizontal and vertical halvings; `dstRect` is half of `srcRect` on the halved
// axes, an odd last column or row is not read.
void halve(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
           const Recti& dstRect);
void halveWidth(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
                const Recti& dstRect);
void halveHeight(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
                 const Recti& dstRect);
// Bilinear resampling by any ratio, rows first, through the calling thread's scratch buffer.
void resample(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
              const Recti& dstRect);

}  // namespace imaging
}  // namespace lumo
