/*
 * Computes a smoothed luminance plane from statistics gathered beforehand. LscPreFilterFirst lays
 * the grid and the histograms, LscPreFilterAll adds the pixels of one band per call, and
 * LscPreFilterLast turns the counts into transfer functions, tile centres and distance weights,
 * then sets lscReady. The filter side, lsc, reads those tables without changing them, so the three
 * steps have to be finished before it runs. Its results are kept in lscCache by scale denominator
 * and rectangle.
 */
#include <cmath>

#include "plugin/keswick/engine/ksw3LocalContrast.h"
#include "plugin/pellow/ipmmodule/ModuleSamples.h"
#include "plugin/pellow/ipmmodule/PixelVariants.h"
#include "plugin/pellow/ipmmodule/Stripes.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"
#include "plugin/pellow/src/image/RectFunctions.h"

// The locally smoothed luminance that structure and shadows work around: a whole-image
// pass counts the luminance of a coarse grid of tiles and turns every tile's histogram
// into a transfer function; a filter call maps each pixel through the functions of the
// 5 x 5 tiles around it, blends them by distance to their centres, blurs the result
// slightly and keeps it within a band around the unblurred value.

namespace {

constexpr int kBins = 256;

// Both branches give 0 to 255. The 16-bit weights sum to 2048 and the 8-bit ones, eight times as
// large, to 16384; dropping five bits first keeps the 16-bit sum small. White gives 2047 * 2048 >>
// 14 = 255 and 255 * 16384 >> 14 = 255.
template <class T>
int32_t Luminance(int32_t r, int32_t g, int32_t b) {
    if constexpr (sizeof(T) == 2) {
        return (612 * (r >> 5) + 1202 * (g >> 5) + 234 * (b >> 5)) >> 14;
    } else {
        return (4896 * r + 9616 * g + 1872 * b) >> 14;
    }
}

}  // namespace

void zuzTolvar::LscPreFilterFirst(ZUZ_CALL_PREFILTER* call) {
    const int32_t W = call->image->size.width, H = call->image->size.height;
    // The tile size follows the image, 175 pixels for 4000 x 3000; the lower bound of 1 keeps
    // ChooseCount from dividing by zero in tiny images.
    lscTiles = LSCTileInfo(W, H, std::max(1, (W + H) / 40));
    // Two extra tiles on each side let the 5 x 5 neighbourhood of a border tile be indexed without
    // bounds checks. Grid tile (c, r) is stored at column c + 2, row r + 2.
    const size_t n = size_t(lscTiles.tilesX + 4) * size_t(lscTiles.tilesY + 4) * kBins;
    // Bins start at a flat floor instead of zero, so no tile has an empty histogram. A tile of 100
    // x 100 starts with 19 in each of 256 bins, 4864 in all, against 10000 pixels to be counted.
    lscHistograms.assign(n, std::max(1, (lscTiles.tileWidth * lscTiles.tileHeight) / 512));
    lscTransfer.assign(n, 0);
    // The tile of each column and row is tabulated once; counting and interpolation both look it
    // up per pixel instead of dividing.
    lscTileOfColumn.resize(W);
    lscTileOfRow.resize(H);
    int32_t column, row;
    for (int32_t x = 0; x < W; ++x) {
        lscTiles.TileFromCoordinate(x, 0, column, row);
        lscTileOfColumn[x] = column;
    }
    for (int32_t y = 0; y < H; ++y) {
        lscTiles.TileFromCoordinate(0, y, column, row);
        lscTileOfRow[y] = row;
    }
}

template <class S>
void zuzTolvar::LscCount(ZUZ_CALL_PREFILTER* call, const lumoRect& band) {
    typename lumoPixel<nvImplementationANSIC, S, 3, kRawBits<S>>::ReadCursor in(call->image, &band);
    const int32_t stride = lscTiles.tilesX + 4;
    for (int32_t y = band.y; y < band.y + band.height; ++y) {
        in.SetPosition(band.x, y);
        // Includes the padding in both directions: with 20 tiles across the stride is 24, and grid
        // row 0 starts at 2 * 24 + 2 = 50.
        const int32_t rowBase = (lscTileOfRow[y] + 2) * stride + 2;
        for (int32_t x = band.x; x < band.x + band.width; ++x) {
            // The statistics are 8-bit; 16-bit samples count by their high byte.
            const int32_t shift = sizeof(S) == 2 ? 8 : 0;
            const int32_t L = Luminance<unsigned char>(in.Get(0) >> shift, in.Get(1) >> shift,
                                                       in.Get(2) >> shift);
            // A plain increment on bins that neighbouring bands can share, so it relies on bands
            // being counted one after another.
            ++lscHistograms[size_t(rowBase + lscTileOfColumn[x]) * kBins + L];
            in.Advance();
        }
    }
}

void zuzTolvar::LscPreFilterAll(ZUZ_CALL_PREFILTER* call) {
    // Empty histograms mean that the grid is not laid yet or that the last step has already
    // consumed the counts.
    if (lscHistograms.empty() || call->image == nullptr) {
        return;
    }
    // The band in full-image pixels, within the grid the first call laid.
    lumoRect band = call->rect != nullptr
                        ? *call->rect
                        : lumoRect{0, 0, call->image->size.width, call->image->size.height};
    // Clipped to both sizes: the row and column tables end with the grid, while the cursor can
    // read no further than this call's image.
    imgFuncRectClip(band, lumoSize{std::min(lscTiles.width, call->image->size.width),
                                   std::min(lscTiles.height, call->image->size.height)});
    if (band.width <= 0 || band.height <= 0) {
        return;
    }
    if (LumoBytesPerSample(call->image) == 2) {
        LscCount<unsigned short>(call, band);
    } else if (LumoBytesPerSample(call->image) == 1) {
        LscCount<unsigned char>(call, band);
    }
}

void zuzTolvar::LscPreFilterLast(ZUZ_CALL_PREFILTER*) {
    if (lscHistograms.empty()) {
        return;
    }
    const int32_t tx = lscTiles.tilesX, ty = lscTiles.tilesY, stride = tx + 4;
    auto at = [&](int32_t pc, int32_t pr) { return size_t(pr * stride + pc) * kBins; };
    for (int32_t r = 0; r < ty; ++r) {
        for (int32_t c = 0; c < tx; ++c) {
            // Only tiles of the grid have counts; the padding gets its functions by copying below.
            keswick::lbLSCHistogramToTransferfunction(&lscHistograms[at(c + 2, r + 2)],
                                                      &lscTransfer[at(c + 2, r + 2)], 0.15f);
        }
    }
    // clear alone would keep the memory. Being empty also makes a later counting or closing call
    // return at once.
    lscHistograms.clear();
    lscHistograms.shrink_to_fit();
    for (int32_t pr = 0; pr < ty + 4; ++pr) {
        for (int32_t pc = 0; pc < tx + 4; ++pc) {
            const bool real = pc >= 2 && pc < tx + 2 && pr >= 2 && pr < ty + 2;
            if (!real) {
                // A padding tile takes the function of the nearest grid tile: padded column 0 is
                // grid column -2, which clamps to 0 and is read from padded column 2.
                const size_t from =
                    at(std::clamp(pc - 2, 0, tx - 1) + 2, std::clamp(pr - 2, 0, ty - 1) + 2);
                std::copy_n(&lscTransfer[from], kBins, &lscTransfer[at(pc, pr)]);
            }
        }
    }
    int32_t c0, c1, r0, r1;
    lscCenterY.resize(ty + 4);
    for (int32_t pr = 0; pr < ty + 4; ++pr) {
        // Padding tiles have centres outside the image. With tile height 50, row -2 covers -100 to
        // -51 and its centre is -75, so copied functions are weighted by their own distance.
        lscTiles.CoordinatesFromTile(0, pr - 2, c0, c1, r0, r1);
        lscCenterY[pr] = (r0 + r1) / 2;
    }
    lscCenterX.resize(tx + 4);
    for (int32_t pc = 0; pc < tx + 4; ++pc) {
        lscTiles.CoordinatesFromTile(pc - 2, 0, c0, c1, r0, r1);
        lscCenterX[pc] = (c0 + c1) / 2;
    }
    // Two tiles away, a centre is at most about two and a half tiles plus the margins from the
    // pixel, which this reach covers.
    lscReachX = uint16_t(3 * lscTiles.tileWidth + lscTiles.marginLeft + lscTiles.marginRight);
    lscReachY = uint16_t(3 * lscTiles.tileHeight + lscTiles.marginTop + lscTiles.marginBottom);
    const int32_t len = std::max<int32_t>(std::max(lscReachX, lscReachY), 1);
    // Both axes share one table, sized by the longer reach.
    lscFalloff.resize(len);
    for (int32_t j = 0; j < len; ++j) {
        const float t = float(j) / float(len);
        // The weight is 2047 * exp(-12.5 t^2): 2047 at distance 0, 277 at t = 0.4, and truncated
        // to 0 from about t = 0.78 on.
        const float e = (t * t) / -0.08f;
        lscFalloff[j] = uint16_t(std::exp(double(e)) * 2047);
    }
    lscReady = true;
}

template <class T>
void zuzTolvar::LSC_joined_interpolation(_lumoImage* input, _lumoImage* output,
                                         const lumoRect& rect, int32_t scaleDenominator,
                                         int32_t firstRow, int32_t lastRow) const {
    typename lumoPixel<nvImplementationANSIC, T, 3, kRawBits<T>>::ReadCursor in(input, &rect);
    typename lumoPixel<nvImplementationANSIC, unsigned short, 1, 16>::WriteCursor out(output,
                                                                                      &rect);
    const int32_t stride = lscTiles.tilesX + 4;
    const int32_t last = int32_t(lscFalloff.size()) - 1;
    auto weight = [&](int32_t d) { return int32_t(lscFalloff[std::min(std::abs(d), last)]); };
    for (int32_t y = firstRow; y <= lastRow; ++y) {
        in.SetPosition(rect.x, y);
        out.SetPosition(rect.x, y);
        // Pre-pass coordinates; a source larger than the pre-pass image reads its edge.
        const int32_t Y = std::min(scaleDenominator * y, lscTiles.height - 1);
        const int32_t r = lscTileOfRow[Y];
        for (int32_t x = rect.x; x < rect.x + rect.width; ++x) {
            const int32_t X = std::min(scaleDenominator * x, lscTiles.width - 1);
            const int32_t c = lscTileOfColumn[X];
            const int32_t L = Luminance<T>(in.Get(0), in.Get(1), in.Get(2));
            int64_t acc = 0, wsum = 0;
            for (int32_t i = 0; i < 5; ++i) {
                // Padded row r + 2 is the pixel's own tile, so r + i runs from two tiles above it
                // to two below.
                const int32_t pr = r + i;
                const int32_t wy = weight(Y - lscCenterY[pr]);
                for (int32_t j = 0; j < 5; ++j) {
                    const int32_t pc = c + j;
                    // Each factor is at most 2047, and the shift brings their product back to that
                    // scale, at most 2046.
                    const int32_t w = (wy * weight(X - lscCenterX[pc])) >> 11;
                    acc += int64_t(w) * lscTransfer[size_t(pr * stride + pc) * kBins + L];
                    wsum += w;
                }
            }
            // Far tiles can weigh 0, and the test covers a sum of 0 as well. The average is
            // shifted up by five bits for the 16-bit plane; lsc shifts it down again before
            // comparing levels.
            out.Set(0, wsum != 0 ? int32_t(acc / wsum) << 5 : 0);
            out.Advance();
            in.Advance();
        }
    }
}

template <class T>
void zuzTolvar::LSC_joined(_lumoImage* input, _lumoImage* output, const lumoRect& region,
                           int32_t scaleDenominator) {
    Stripes stripes(*threadPool);
    stripes.run(region.y, region.height, lumo::thread::getNumberOfProcessors(),
                [=](int32_t first, int32_t last) {
                    LSC_joined_interpolation<T>(input, output, region, scaleDenominator, first,
                                                last);
                });
}

// Delivers the plane for R, from the cache if it is there. R2 is the wider rectangle on which the
// unblurred plane is computed, so that the blur finds neighbours beyond the edges of R. If an
// image cannot be created, plane stays unchanged and nothing enters the cache.
template <class P>
int32_t zuzTolvar::lsc(ZUZ_CALL_FILTER* call, _lumoImage*& plane, lumoRect* R, lumoRect* R2) {
    using S = typename PixelVariant<P>::Storage;
    TileCacheEntryLSC key(call->scaleDenominator, call->rect);
    if (lscCache->find(key)) {
        plane = key.image;
        return 0;
    }
    const lumoHostInterface& host = hostInterface();
    const _lumoImage* source = call->source;
    auto create = [&](lumoRect* r) {
        return host.imageCreate4Params(source->size.width, source->size.height, lumoColorModeGray,
                                       16, r);
    };
    _lumoImage* raw = create(R2);
    _lumoImage* blurred = create(R2);
    _lumoImage* result = create(R);
    if (raw == nullptr || blurred == nullptr || result == nullptr) {
        host.imageRelease(raw);
        host.imageRelease(blurred);
        host.imageRelease(result);
        return kNoImage;
    }
    LSC_joined<S>(call->source, raw, *R2, call->scaleDenominator);
    // The blur grows with the call's scale, so it covers the same image detail at each zoom level.
    gaussianBlur_uint16_1ch<P>(raw, blurred, R, float(call->scale * double(1.3f)), -1);
    {
        using Plane = lumoPixel<nvImplementationANSIC, unsigned short, 1, 16>;
        Plane::ReadCursor u(raw, R), b(blurred, R);
        Plane::WriteCursor out(result, R);
        for (int32_t y = R->y; y < R->y + R->height; ++y) {
            u.SetPosition(R->x, y);
            b.SetPosition(R->x, y);
            out.SetPosition(R->x, y);
            for (int32_t x = 0; x < R->width; ++x) {
                const int32_t level = u.Get(0) >> 5;
                // Limits how far the blur may move a level: from 1000, a blurred 900 gives 960 and
                // a blurred 1100 gives 1070. The result lies between the two inputs, so it cannot
                // leave their range.
                const int32_t d = std::clamp((b.Get(0) >> 5) - level, -40, 70);
                out.Set(0, (level + d) << 5);
                out.Advance();
                u.Advance();
                b.Advance();
            }
        }
    }
    host.imageRelease(raw);
    host.imageRelease(blurred);
    // The result is not released here, unlike the two working planes, because the cache entry and
    // the caller go on using it.
    key.image = result;
    lscCache->insertComputed(key, call->rect, call->scaleDenominator);
    plane = result;
    return 0;
}

// The template is defined in this source file, so each pixel variant has to be instantiated here
// for callers elsewhere to link.
#define TOLVAR_VARIANT(Impl, S, B)                                                            \
    template int32_t zuzTolvar::lsc<lumoPixel<Impl, S, 3, B>>(ZUZ_CALL_FILTER*, _lumoImage*&, \
                                                              lumoRect*, lumoRect*);
TOLVAR_FOR_EACH_VARIANT(TOLVAR_VARIANT)
#undef TOLVAR_VARIANT
