/*
 * Resizes and rewrites pixel images held in memory, and forwards tile grid work to the scaling
 * templates. Reductions average neighbouring samples and can run in place, because output never
 * overtakes the input still to be read; the image is cropped afterwards. A general resize chains
 * those halvings with a horizontal and a vertical interpolation pass, both driven by a table of
 * source positions and weights. The alpha and channel operations walk the rows four samples at a
 * time.
 */
#include "imaging/ImageDataOps.h"

#include <algorithm>
#include <cmath>

#include "imaging/ImageScalingOps.h"

namespace lumo {
namespace imaging {

using lumo::util::SharedPtr;

namespace {

// Sums of two or four samples, shifted for integers and scaled for floats.
template <typename T>
struct Average {
    // The sum is formed in 32 bits, so 16-bit samples cannot overflow: four times 65535 is 262140.
    // The shift drops the fraction, so 10 and 11 average to 10.
    static T of2(T a, T b) { return static_cast<T>((uint32_t(a) + uint32_t(b)) >> 1); }
    static T of4(T a, T b, T c, T d) {
        return static_cast<T>((uint32_t(a) + uint32_t(b) + uint32_t(c) + uint32_t(d)) >> 2);
    }
};
template <>
struct Average<float> {
    static float of2(float a, float b) { return (a + b) * 0.5f; }
    // The parentheses fix the order of the additions, on which the rounding of a float sum
    // depends.
    static float of4(float a, float b, float c, float d) { return (((a + b) + c) + d) * 0.25f; }
};

// Each output pixel is written at or before the first sample it reads, so `dst`
// may be `src` itself.
template <typename T>
void downsampleInto(ImageData<T, 4>& dst, const ImageData<T, 4>& src) {
    // Together the two checks confine the destination between half and full source size: a 7 x 5
    // source accepts 3 x 2 up to 7 x 5.
    if (!(dst.width() <= src.width() && dst.height() <= src.height())) {
        LUMO_FAIL("dst->width() <= src->width() && dst->height() <= src->height()");
        return;
    }
    // Taken before any crop, since with `dst` and `src` the same image the crop changes the source
    // size too. Rounding down keeps row 2 * y + 1 inside the image.
    const int w = src.width() / 2;
    const int h = src.height() / 2;
    if (dst.width() < w || dst.height() < h) {
        LUMO_FAIL("dst->width() >= src->width() / 2 && dst->height() >= src->height() / 2");
        return;
    }
    for (int y = 0; y < h; ++y) {
        const T* upper = src.line(2 * y);
        const T* lower = src.line(2 * y + 1);
        T* out = dst.data() + static_cast<int64_t>(y) * static_cast<int64_t>(dst.stride());
        for (int x = 0; x < w * 4; ++x) {
            // Output sample x belongs to pixel x / 4, whose source pair starts 8 samples further
            // on per pixel. For x = 5, i is 9, and the same channel of the right neighbour is at
            // 13.
            const int i = (x / 4) * 8 + x % 4;
            out[x] = Average<T>::of4(upper[i], upper[i + 4], lower[i], lower[i + 4]);
        }
    }
    // A larger destination has only its top left w x h pixels filled, so the rest is cut off.
    if (dst.width() != w || dst.height() != h) {
        dst.crop(Recti(Vec2i(0, 0), Vec2i(w, h)));
    }
}

template <typename T>
void halveWidth(ImageData<T, 4>& image) {
    // Works within each row: sample x is written from i and i + 4, and i is never below x, so no
    // unread sample is overwritten. The crop must wait until all rows are done, as the loop reads
    // the old width and height.
    const int w = image.width() / 2;
    for (int y = 0; y < image.height(); ++y) {
        T* row = image.line(y);
        for (int x = 0; x < w * 4; ++x) {
            const int i = (x / 4) * 8 + x % 4;
            row[x] = Average<T>::of2(row[i], row[i + 4]);
        }
    }
    image.crop(Recti(Vec2i(0, 0), Vec2i(w, image.height())));
}

template <typename T>
void halveHeight(ImageData<T, 4>& image) {
    // Output row y comes from rows 2 * y and 2 * y + 1, so writing from the top down spares the
    // rows still to be read. Row 0 is its own upper input, which works because each sample is read
    // before it is replaced.
    const int h = image.height() / 2;
    for (int y = 0; y < h; ++y) {
        T* out = image.line(y);
        const T* upper = image.line(2 * y);
        const T* lower = image.line(2 * y + 1);
        for (int x = 0; x < image.width() * 4; ++x) {
            out[x] = Average<T>::of2(upper[x], lower[x]);
        }
    }
    image.crop(Recti(Vec2i(0, 0), Vec2i(image.width(), h)));
}

// One linear pass in 8.8 fixed point along rows (horizontal) or columns.
SharedPtr<ImageRGBA8> interpolate(const ImageRGBA8& src, int width, int height, bool horizontal) {
    // The axis that is not interpolated must have the same size in `src` as in the output, since
    // its coordinate is used unchanged for both.
    SharedPtr<ImageRGBA8> out = ImageRGBA8::create(width, height);
    const auto table =
        interpolationTable(horizontal ? width : height, horizontal ? src.width() : src.height());
    for (int y = 0; y < height; ++y) {
        uint8_t* row = out->line(y);
        for (int x = 0; x < width; ++x) {
            const InterpolationEntry& e = table[horizontal ? x : y];
            // True just for a source one sample long: for longer ones the table keeps the index at
            // least one below the last position. The single sample is then blended with itself
            // instead of reading past the end.
            const bool last =
                e.index + 1 >= static_cast<uint64_t>(horizontal ? src.width() : src.height());
            const int i0 = static_cast<int>(e.index);
            const int i1 = last ? i0 : i0 + 1;
            const uint8_t* s = horizontal ? src.pixel(i0, y) : src.pixel(x, i0);
            const uint8_t* n = horizontal ? src.pixel(i1, y) : src.pixel(x, i1);
            for (int c = 0; c < 4; ++c) {
                // The weight is the share of the next sample in 256ths. For 100 and 200 with
                // weight 64 this gives (25600 + 6400) >> 8 = 125. The result lies between the two
                // samples, so it fits a byte.
                row[x * 4 + c] = static_cast<uint8_t>(
                    (s[c] * 256 + (n[c] - s[c]) * static_cast<int>(e.weight)) >> 8);
            }
        }
    }
    return out;
}

}  // namespace

// Position i maps to i * srcSize / dstSize, split into a whole index and a fraction in 256ths. An
// empty output yields an empty table without dividing by zero.
std::vector<InterpolationEntry> interpolationTable(uint64_t dstSize, uint64_t srcSize) {
    std::vector<InterpolationEntry> table(dstSize);
    for (uint64_t i = 0; i < dstSize; ++i) {
        uint64_t index = i * srcSize / dstSize;
        uint32_t weight = static_cast<uint32_t>(i * srcSize * 256 / dstSize - 256 * index);
        // The last source sample has no successor, so it is expressed as its predecessor with the
        // largest weight. Going from 2 to 4 samples, the entries are (0, 0), (0, 128), (0, 255)
        // and (0, 255). With a single source sample the index is 0 and stays there.
        if (index + 1 >= srcSize && index != 0) {
            index -= 1;
            weight = 255;
        }
        table[i] = InterpolationEntry{index, weight};
    }
    return table;
}

std::vector<InterpolationEntryFloat> interpolationTableFloat(uint64_t dstSize, uint64_t srcSize) {
    std::vector<InterpolationEntryFloat> table;
    for (const InterpolationEntry& e : interpolationTable(dstSize, srcSize)) {
        // Dividing by 255 turns the largest weight into exactly 1.0, so the end positions take the
        // last source sample in full.
        table.push_back(InterpolationEntryFloat{e.index, static_cast<float>(e.weight) / 255.0f});
    }
    return table;
}

void downsample(const SharedPtr<ImageRGBA8>& dst, const SharedPtr<ImageRGBA8>& src) {
    downsampleInto(*dst, *src);
}
void downsample(const SharedPtr<ImageRGBA32F>& dst, const SharedPtr<ImageRGBA32F>& src) {
    downsampleInto(*dst, *src);
}

// The destination is created at the exact half size, so no crop follows; a 5 x 3 image gives 2 x
// 1.
SharedPtr<ImageRGBA8> halfSize(const SharedPtr<ImageRGBA8>& src) {
    SharedPtr<ImageRGBA8> dst = ImageRGBA8::create(src->width() / 2, src->height() / 2);
    downsampleInto(*dst, *src);
    return dst;
}
SharedPtr<ImageRGBA32F> halfSize(const SharedPtr<ImageRGBA32F>& src) {
    SharedPtr<ImageRGBA32F> dst = ImageRGBA32F::create(src->width() / 2, src->height() / 2);
    downsampleInto(*dst, *src);
    return dst;
}

void downsampleInPlace(const SharedPtr<ImageRGBA8>& image) {
    downsampleInto(*image, *image);
}
void downsampleInPlace(const SharedPtr<ImageRGBA16>& image) {
    downsampleInto(*image, *image);
}
void downsampleInPlace(const SharedPtr<ImageRGBA32F>& image) {
    downsampleInto(*image, *image);
}
void halveWidthInPlace(const SharedPtr<ImageRGBA8>& image) {
    halveWidth(*image);
}
void halveWidthInPlace(const SharedPtr<ImageRGBA16>& image) {
    halveWidth(*image);
}
void halveWidthInPlace(const SharedPtr<ImageRGBA32F>& image) {
    halveWidth(*image);
}
void halveHeightInPlace(const SharedPtr<ImageRGBA8>& image) {
    halveHeight(*image);
}
void halveHeightInPlace(const SharedPtr<ImageRGBA16>& image) {
    halveHeight(*image);
}
void halveHeightInPlace(const SharedPtr<ImageRGBA32F>& image) {
    halveHeight(*image);
}

SharedPtr<ImageRGBA8> resize(const SharedPtr<ImageRGBA8>& src, int32_t neww, int32_t newh,
                             bool keepAspect) {
    if (!(neww > 0 && newh > 0) || !src || !(src->width() > 0 && src->height() > 0)) {
        LUMO_ASSERT(neww > 0 && newh > 0);
        LUMO_FAIL("src->width() > 0 && src->height() > 0");
        return SharedPtr<ImageRGBA8>();
    }
    int tw = neww;
    int th = newh;
    if (keepAspect) {
        // The tighter side decides the scale. Fitting 400 x 200 into 100 x 100 compares 2 with 1,
        // takes 100 / 400 = 0.25 and gives 100 x 50. The lower limit of 1 keeps very thin images
        // from rounding to nothing.
        const double scale =
            static_cast<double>(src->width()) / src->height() > static_cast<double>(neww) / newh
                ? static_cast<double>(neww) / src->width()
                : static_cast<double>(newh) / src->height();
        tw = std::max(1, static_cast<int>(std::floor(src->width() * scale + 0.5)));
        th = std::max(1, static_cast<int>(std::floor(src->height() * scale + 0.5)));
    }
    if (src->width() == tw && src->height() == th) {
        return src;
    }
    SharedPtr<ImageRGBA8> image = src;
    if (image->width() >= 2 * tw || image->height() >= 2 * th) {
        // The halving works in place: on a copy, so that the caller's image stays.
        image = src->copy(Recti(Vec2i(0, 0), Vec2i(src->width(), src->height())));
    }
    // Both axes are halved while both are at least twice too large, then the remaining axis alone.
    // From 1000 x 300 to 100 x 100 the sizes run 500 x 150, 250 x 150, 125 x 150. A halving never
    // goes below the target, since it starts from at least double.
    while (image->width() >= 2 * tw && image->height() >= 2 * th) {
        downsampleInPlace(image);
    }
    while (image->width() >= 2 * tw) {
        halveWidthInPlace(image);
    }
    while (image->height() >= 2 * th) {
        halveHeightInPlace(image);
    }
    return resizeBilinear(image, tw, th);
}

SharedPtr<ImageRGBA8> resizeBilinear(const SharedPtr<ImageRGBA8>& src, int32_t width,
                                     int32_t height) {
    // Widths are settled first, so the second pass sees rows of the final width. An equal width
    // still makes a copy, so the result is a separate image even when nothing changes size.
    SharedPtr<ImageRGBA8> rows =
        width == src->width() ? src->copy(Recti(Vec2i(0, 0), Vec2i(src->width(), src->height())))
                              : interpolate(*src, width, src->height(), true);
    if (height == rows->height()) {
        return rows;
    }
    return interpolate(*rows, width, height, false);
}

SharedPtr<ImageRGBA8> resizeNearest(const SharedPtr<ImageRGBA8>& src, int32_t width,
                                    int32_t height) {
    SharedPtr<ImageRGBA8> out = ImageRGBA8::create(width, height);
    for (int y = 0; y < height; ++y) {
        // The product is formed in 64 bits so that large sizes do not overflow, and rounding down
        // keeps the position inside the source. Taking 3 columns from 8 reads columns 0, 2 and 5.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * src->height() / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<int64_t>(x) * src->width() / width);
            std::memcpy(out->pixel(x, y), src->pixel(sx, sy), 4);
        }
    }
    return out;
}

SharedPtr<ImageRGBA8> premultiplyAlpha(const SharedPtr<ImageRGBA8>& src) {
    SharedPtr<ImageRGBA8> out = ImageRGBA8::create(src->width(), src->height());
    for (int y = 0; y < src->height(); ++y) {
        const uint8_t* in = src->line(y);
        uint8_t* row = out->line(y);
        for (int x = 0; x < src->width() * 4; x += 4) {
            const uint32_t alpha = in[x + 3];
            for (int c = 0; c < 3; ++c) {
                // alpha x value / 255 rounded to nearest, exact for all 8-bit pairs.
                const uint32_t t = alpha * in[x + c] + 128;
                // Adding t >> 8 before the final shift replaces the division by 255. Alpha 128 and
                // value 200 give t = 25728, then (25728 + 100) >> 8 = 100.
                row[x + c] = static_cast<uint8_t>((t + (t >> 8)) >> 8);
            }
            row[x + 3] = in[x + 3];
        }
    }
    return out;
}

void unpremultiplyAlpha(const SharedPtr<ImageRGBA8>& image, int alphaChannel) {
    if (alphaChannel < 0 || alphaChannel > 3) {
        LUMO_FAIL("alphaChannel >= 0 && alphaChannel < 4");
        return;
    }
    for (int y = 0; y < image->height(); ++y) {
        uint8_t* row = image->line(y);
        for (int x = 0; x < image->width() * 4; x += 4) {
            const uint32_t alpha = row[x + alphaChannel];
            // A zero alpha would divide by zero, so such pixels keep their values.
            if (alpha == 0) {
                continue;
            }
            for (int c = 0; c < 4; ++c) {
                if (c != alphaChannel) {
                    // With alpha 128, a value of 64 becomes 128, while 128 would become 256 and is
                    // held at 255. Alpha 255 leaves every value as it was.
                    row[x + c] =
                        static_cast<uint8_t>(std::min<uint32_t>(row[x + c] * 256u / alpha, 255u));
                }
            }
        }
    }
}

// Exchanges samples 0 and 2 of each pixel in place, so a second call restores the image.
void swapRedBlue(const SharedPtr<ImageRGBA8>& image) {
    for (int y = 0; y < image->height(); ++y) {
        uint8_t* row = image->line(y);
        for (int x = 0; x < image->width() * 4; x += 4) {
            std::swap(row[x], row[x + 2]);
        }
    }
}

void downscale(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
               const Recti& dstRect) {
    reduceImage<float, 4>(src, srcRect, dst, dstRect);
}

void halve(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
           const Recti& dstRect) {
    // The two flags select the halved axes, width first and then height; the variants below switch
    // one of them off.
    reduceByHalf<float, 4, true, true>(src, srcRect, dst, dstRect);
}

void halveWidth(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
                const Recti& dstRect) {
    reduceByHalf<float, 4, true, false>(src, srcRect, dst, dstRect);
}

void halveHeight(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
                 const Recti& dstRect) {
    reduceByHalf<float, 4, false, true>(src, srcRect, dst, dstRect);
}

void resample(const TileGridRGBA32F& src, const Recti& srcRect, TileGridRGBA32F& dst,
              const Recti& dstRect) {
    resampleSeparable<float, 4>(src, srcRect, dst, dstRect);
}

}  // namespace imaging
}  // namespace lumo
