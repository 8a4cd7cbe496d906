/*
 * Computes one output tile. For the output level and up to five coarser ones, blurTile builds
 * running sums of the degamma image and from them a BlurredLevel, whose pixels are averaged over
 * the dezoraza of their own radius. It then picks a level for each output pixel by its radius,
 * fades it into the next coarser one, applies the inverse gamma and writes the samples. Sums,
 * weights and blurred pixels are addressed in the coordinates of their level, which is why input
 * rectangles are shifted by their origins. createTask supplies the level sizes for all this.
 */
#include "filters/BokehBlur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/TypedTiles.h"
#include "filters/DezorazaShapeFilter.h"
#include "filters/PseudoGamma.h"
#include "filters/TexturePixels.h"
#include "imaging/ImageData.h"
#include "imaging/ImagingException.h"
#include "imaging/KernelDispatch.h"

using lumo::filtering::BOKEH_BLUR_MAX_CONV_RADIUS;
using lumo::filtering::BOKEH_BLUR_MAX_ENCODED_DEZORAZA_LENGTH;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

constexpr float kInv65535 = 1.0f / 65535.0f;

// Scratch sizes are computed in 64 bits and refused past what one task may hold.
size_t scratchSize(const Recti& rect, size_t lanes) {
    const uint64_t w = rect.empty() ? 0 : uint64_t(rect.width());
    const uint64_t h = rect.empty() ? 0 : uint64_t(rect.height());
    // With sides of at most 2^20 and four lanes the product stays within 2^42, so once the side
    // tests pass, count cannot have wrapped. The limit is in elements, not bytes: 32768 x 32768
    // pixels of four lanes are exactly 2^32 and still pass.
    const uint64_t count = w * h * lanes;
    if (w > (1u << 20) || h > (1u << 20) || count > (uint64_t(1) << 32)) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::OutOfMemory,
                                              "bokeh blur scratch image too large",
                                              "filters/BokehBlur");
    }
    return size_t(count);
}

// One span of a dezoraza row: the pixels x0 to x1 of line dy around the centre.
struct Span {
    int dy;
    // Both ends are included, so x0 = -1 and x1 = 1 cover three pixels.
    int x0;
    int x1;
};

// The dezoraza rows of the shape image, records outside their row's radius left out; the count
// is that of the pixels the kept spans cover.
struct DezorazaRows {
    // The index is the whole radius, so entry 7 holds the shape for a radius of 7 pixels.
    std::vector<Span> spans[BOKEH_BLUR_MAX_CONV_RADIUS + 1];
    int count[BOKEH_BLUR_MAX_CONV_RADIUS + 1] = {};

    DezorazaRows(const lumo::imaging::TileArray& grid, const Recti& inputRect) {
        if (grid.columns() != 1 || grid.rows() != 1) {
            LUMO_FAIL(
                "sources[2 * multiScaleLevels + 1].size().x == 1 && sources[2 * "
                "multiScaleLevels + 1].size().y == 1");
        }
        // Without shape data each count stays 0, and dezorazaMean falls back to the unblurred
        // pixel.
        if (inputRect.empty()) {
            return;
        }
        const lumo::imaging::RowReader<uint32_t, 3> reader(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB32>(grid), inputRect);
        std::vector<uint32_t> buffer(size_t(inputRect.width()) * 3);
        const int rows = std::min(inputRect.height(), BOKEH_BLUR_MAX_CONV_RADIUS + 1);
        for (int r = 0; r < rows; ++r) {
            const uint32_t* line = reader.row(r, 0, inputRect.width(), buffer.data());
            for (int i = 0; i < inputRect.width(); ++i) {
                // The offsets are signed but stored in unsigned samples; the cast turns 4294967295
                // back into -1.
                const int dy = static_cast<int32_t>(line[3 * i]);
                const int x0 = static_cast<int32_t>(line[3 * i + 1]);
                const int x1 = static_cast<int32_t>(line[3 * i + 2]);
                // The end mark has to be tested before the range check, which could otherwise drop
                // it like a bad record and read on into the unused rest of the row.
                if (dy == lumo::filtering::kDezorazaRowEnd) {
                    break;
                }
                // This check keeps dezorazaMean inside the running sums: no kept span of row r
                // reaches further than r from the centre. Reversed spans go too, as they would
                // lower the count. A radius 1 row with the records (-1, 0, 0), (0, -1, 1) and (1,
                // 0, 0) has a count of 1 + 3 + 1 = 5.
                if (dy >= -r && dy <= r && x0 >= -r && x0 <= x1 && x1 <= r) {
                    spans[r].push_back({dy, x0, x1});
                    count[r] += x1 - x0 + 1;
                }
            }
        }
    }
};

// The weights of one level over its input rectangle: NaN as 0, limited to 0 to 1, reads
// outside the rectangle clamped into it.
class Weights {
public:
    // Adding the origin moves the rectangle into level coordinates, so at() takes the same x and y
    // as the level rectangles do.
    Weights(const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin)
        : _rect(inputRect + origin), _values(scratchSize(inputRect, 1)) {
        if (inputRect.empty()) {
            return;
        }
        const lumo::imaging::RowReader<float, 1> reader(
            lumo::filtering::typedGrid<lumo::imaging::PfR32F>(grid), inputRect);
        std::vector<float> buffer(size_t(inputRect.width()));
        for (int y = 0; y < inputRect.height(); ++y) {
            const float* row = reader.row(y, 0, inputRect.width(), buffer.data());
            float* out = &_values[size_t(y) * size_t(inputRect.width())];
            for (int x = 0; x < inputRect.width(); ++x) {
                const float w = row[x];
                // A NaN fails the first comparison and becomes 0. Clamping with min and max could
                // let it through to the cast to a whole radius in blurLevel.
                out[x] = w > 0.0f ? (w < 1.0f ? w : 1.0f) : 0.0f;
            }
        }
    }
    float at(int x, int y) const {
        // std::clamp needs a lower bound that is not above the upper one, which an empty rectangle
        // cannot give.
        if (_rect.empty()) {
            return 0.0f;
        }
        const int cx = std::clamp(x, _rect.mins.x, _rect.maxs.x - 1) - _rect.mins.x;
        const int cy = std::clamp(y, _rect.mins.y, _rect.maxs.y - 1) - _rect.mins.y;
        return _values[size_t(cy) * size_t(_rect.width()) + size_t(cx)];
    }

private:
    Recti _rect;
    std::vector<float> _values;
};

// Running sums along each line of the running-sum rectangle of one level, four 32-bit lanes
// per pixel with wrap-around; reads outside the level repeat its edge pixels.
class RunningSums {
public:
    RunningSums(const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin,
                const Recti& sumRect)
        : _rect(sumRect), _sums(scratchSize(sumRect, 4)) {
        const Recti source = inputRect + origin;
        // With no source pixels the sums keep their initial zeros, and the means taken from them
        // are black.
        if (source.empty()) {
            return;
        }
        const lumo::imaging::RowReader<uint32_t, 4> reader(
            lumo::filtering::typedGrid<lumo::imaging::PfRGBA32>(grid), inputRect);
        std::vector<uint32_t> buffer(size_t(inputRect.width()) * 4);
        for (int y = sumRect.mins.y; y < sumRect.maxs.y; ++y) {
            const int sy = std::clamp(y, source.mins.y, source.maxs.y - 1) - source.mins.y;
            const uint32_t* row = reader.row(sy, 0, inputRect.width(), buffer.data());
            // The sums may wrap on long lines, as 65535 per pixel fills 32 bits after about 65537
            // pixels. Differences of unsigned values stay right as long as the true total fits,
            // and even a full 41 x 41 square of 65535 comes to only about 110 million.
            uint32_t sum[3] = {0, 0, 0};
            uint32_t* out = line(y);
            for (int x = sumRect.mins.x; x < sumRect.maxs.x; ++x) {
                // Columns beyond the source add its edge pixel again, so a mean near the border
                // still covers its full pixel count and does not darken.
                const int sx = std::clamp(x, source.mins.x, source.maxs.x - 1) - source.mins.x;
                for (int c = 0; c < 3; ++c) {
                    sum[c] += row[4 * sx + c];
                }
                uint32_t* pixel = out + 4 * (x - sumRect.mins.x);
                pixel[0] = sum[0];
                pixel[1] = sum[1];
                pixel[2] = sum[2];
                pixel[3] = 0;
            }
        }
    }
    // Line y of the sums, in level coordinates; column x is at 4 * (x - rect().mins.x).
    const uint32_t* line(int y) const {
        return &_sums[size_t(y - _rect.mins.y) * size_t(_rect.width()) * 4];
    }
    uint32_t* line(int y) { return &_sums[size_t(y - _rect.mins.y) * size_t(_rect.width()) * 4]; }
    const Recti& rect() const { return _rect; }

    // The mean over dezoraza row r centred on level pixel (x, y), on 0 to 1; a row without
    // pixels gives the pixel itself.
    void dezorazaMean(int x, int y, const DezorazaRows& rows, int r, float out[4]) const {
        // This test also guards the division by the count below.
        if (rows.count[r] == 0) {
            unblurred(x, y, out);
            return;
        }
        uint32_t sum[3] = {0, 0, 0};
        // The sum at x1 minus the sum just before x0 is the span's total, two reads whatever its
        // width. For x = 100 and a span from -2 to 2 that is column 102 minus column 97. The
        // caller must keep x and y so far inside rect() that both columns and the line y + dy
        // exist.
        for (const Span& s : rows.spans[r]) {
            const uint32_t* l = line(y + s.dy);
            const uint32_t* hi = l + 4 * (x + s.x1 - _rect.mins.x);
            const uint32_t* lo = l + 4 * (x + s.x0 - 1 - _rect.mins.x);
            for (int c = 0; c < 3; ++c) {
                sum[c] += hi[c] - lo[c];
            }
        }
        // Dividing by the pixel count gives the mean, and by 65535 brings it to 0 to 1: five
        // pixels of 65535 give 1.
        const float scale = (1.0f / static_cast<float>(rows.count[r])) * kInv65535;
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<float>(sum[c]) * scale;
        }
        out[3] = 0.0f;
    }
    void unblurred(int x, int y, float out[4]) const {
        // The sums hold no single pixels, so the pixel is recovered as its column minus the one
        // before. That column exists even for the leftmost pixel because the sum rectangle starts
        // one column beyond the margin.
        const uint32_t* p = line(y) + 4 * (x - _rect.mins.x);
        for (int c = 0; c < 3; ++c) {
            out[c] = static_cast<float>(p[c] - p[c - 4]) * kInv65535;
        }
        out[3] = 0.0f;
    }

private:
    Recti _rect;
    std::vector<uint32_t> _sums;
};

// One blurred level of the task: four floats per pixel of its level rectangle.
struct BlurredLevel {
    Recti rect;
    Vec2i size;
    std::vector<float> pixels;

    // There is no bounds check: x and y must lie inside rect, and the factor 4 steps over whole
    // pixels.
    size_t offset(int x, int y) const {
        return (size_t(y - rect.mins.y) * size_t(rect.width()) + size_t(x - rect.mins.x)) * 4;
    }
    const float* at(int x, int y) const { return &pixels[offset(x, y)]; }
    float* at(int x, int y) { return &pixels[offset(x, y)]; }

    // The smooth 5 x 5 resampling at (xs, ys) in pixels of this level, renormalised where the
    // level's border cuts the window.
    void sample(float xs, float ys, float out[4]) const {
        // The weight falls from 0.998 at distance 0 to about 0.446 at 1 and 0.015 at 2. Near
        // distance 3 the polynomial turns negative, about -0.065, which the max cuts to 0.
        const auto kernel = [](float e) {
            return std::max(
                0.0f, ((-0.08924448f * e + 0.5739753f) * e - 1.0368514f) * e * e + 0.9980695f);
        };
        const int c = static_cast<int>(xs);
        const int d = static_cast<int>(ys);
        // The window is cut to the blurred rectangle as well as to the level, since pixels outside
        // rect were not computed. For xs = 50.25 the uncut columns are 48 to 52.
        const int p0 = std::max({0, c - 2, rect.mins.x});
        const int p1 = std::min({size.x - 1, c + 2, rect.maxs.x - 1});
        const int q0 = std::max({0, d - 2, rect.mins.y});
        const int q1 = std::min({size.y - 1, d + 2, rect.maxs.y - 1});
        float sum[3] = {0.0f, 0.0f, 0.0f};
        float weights = 0.0f;
        for (int q = q0; q <= q1; ++q) {
            const float wy = kernel(std::fabs(ys - static_cast<float>(q)));
            for (int p = p0; p <= p1; ++p) {
                const float w = kernel(std::fabs(xs - static_cast<float>(p))) * wy;
                const float* v = at(p, q);
                for (int k = 0; k < 3; ++k) {
                    sum[k] += w * v[k];
                }
                weights += w;
            }
        }
        // The division is needed even for a full window, whose weights add up to about 3.68 at a
        // whole position, not to 1. A window cut down to nothing gives 0 instead of a division by
        // zero.
        for (int k = 0; k < 3; ++k) {
            out[k] = weights > 0.0f ? sum[k] / weights : 0.0f;
        }
        out[3] = 0.0f;
    }
};

// Level offset i of the task: every pixel of its level rectangle is the mean over the dezoraza
// of its own radius, blended between the two neighbouring whole radii.
BlurredLevel blurLevel(const RunningSums& sums, const Weights& weights, const DezorazaRows& rows,
                       const Recti& rect, const Vec2i& size, float maxRadius) {
    BlurredLevel level{rect, size, std::vector<float>(scratchSize(rect, 4))};
    const float widest = static_cast<float>(bokehMargin(maxRadius));
    for (int v = rect.mins.y; v < rect.maxs.y; ++v) {
        for (int m = rect.mins.x; m < rect.maxs.x; ++m) {
            float* out = level.at(m, v);
            float w = weights.at(m, v) * maxRadius;
            // Above 21 the pixel is copied without averaging. Between 20 and 21 it is averaged
            // with the radius 20 row, through the limit below.
            if (w > 21.0f) {
                sums.unblurred(m, v, out);
                continue;
            }
            // The running sums reach as far as the margin and no row is wider than 20.
            w = std::min({w, 20.0f, widest});
            const int a = static_cast<int>(w);
            // For w = 7.25, a is 7, b is 8 and f is 0.75, so the result is 0.75 of row 7 plus 0.25
            // of row 8. For a whole w both rows are the same and f is 0. As w is at most 20, b is
            // too, and it stays within the margin that the sums were built with.
            const int b = static_cast<float>(a) == w ? a : a + 1;
            const float f = static_cast<float>(b) - w;
            float lower[4];
            float upper[4];
            sums.dezorazaMean(m, v, rows, a, lower);
            sums.dezorazaMean(m, v, rows, b, upper);
            for (int c = 0; c < 4; ++c) {
                out[c] = lower[c] * f + upper[c] * (1.0f - f);
            }
        }
    }
    return level;
}

// One output tile of the blur in the format PF.
template <RawPixelFormat PF>
void blurTile(const lumo::filtering::KernelTile& tile, const BokehTaskState& state) {
    constexpr int multiScaleLevels = BokehBlurCPU::multiScaleLevels;
    constexpr int kCurrentScaleSource = BokehBlurCPU::kCurrentScaleSource;
    constexpr int kDezorazaSource = BokehBlurCPU::kDezorazaSource;
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    constexpr int kColours = N < 3 ? N : 3;
    const int n = static_cast<int>(state.levelSizes.size());
    const int L = state.level;
    // Level sizes are indexed by absolute level, so a task created without a pyramid, or for a
    // level past its end, writes nothing.
    if (n == 0 || L >= n) {
        LUMO_FAIL("_level < _levelSizes.size()");
        return;
    }
    const float* storedGamma =
        tile.data->parameterValues(lumo::filtering::FilterData::String("gamma"));
    // The range is written negated so that a NaN is reported too. The report does not stop the
    // tile: the curve is built from the limited value in BokehSettings.
    if (!storedGamma || !(storedGamma[0] >= 0.25f && storedGamma[0] <= 4.0f)) {
        LUMO_FAIL("gamma >= 0.25f && gamma <= 4.f");
    }
    const BokehSettings settings(*tile.data, state.levelSizes[0], state.zeroSizeReported.get());
    const lumo::filtering::PseudoGammaCurve curve(1.0f / settings.gamma);
    const float level0Width = static_cast<float>(state.levelSizes[0].x);
    const Recti out = tile.info.tileRect;
    const DezorazaRows rows(tile.grids[kDezorazaSource], tile.inputRects[kDezorazaSource]);

    // levels[i] belongs to pyramid level L + i. The sums and weights of a level are released at
    // the end of its pass; just the blurred pixels stay in memory for the resampling.
    std::vector<BlurredLevel> levels;
    for (int i = 0; i < multiScaleLevels && L + i < n; ++i) {
        const Vec2i size = state.levelSizes[size_t(L + i)];
        const float maxRadius = settings.maxRadius(level0Width, L + i);
        const int m = bokehMargin(maxRadius);
        const Recti scaled = bokehLevelRect(out, state.levelSizes[size_t(L)], size, i);
        // Unlike the rectangle given to blurLevel, this one is not clipped to the level: spans of
        // border pixels reach outside it, where RunningSums has repeated the edge.
        const Recti sumRect(Vec2i(scaled.mins.x - 1 - m, scaled.mins.y - m),
                            Vec2i(scaled.maxs.x + m, scaled.maxs.y + m));
        const RunningSums sums(tile.grids[size_t(i)], tile.inputRects[size_t(i)],
                               tile.inputOrigins[size_t(i)], sumRect);
        const size_t w = size_t(multiScaleLevels + i);
        const Weights weights(tile.grids[w], tile.inputRects[w], tile.inputOrigins[w]);
        levels.push_back(blurLevel(sums, weights, rows, scaled & Recti(size), size, maxRadius));
    }

    const size_t w0 = size_t(multiScaleLevels);
    const Weights weights(tile.grids[w0], tile.inputRects[w0], tile.inputOrigins[w0]);
    const float radiusL = settings.maxRadius(level0Width, L);
    // The coarsest level built above: with L = 1 it is 3 for a pyramid of 4 levels and 6 for one
    // of 10. Going past it would index beyond the end of levels.
    const int last = std::min(n - 1, L + multiScaleLevels - 1);
    const int width = std::min(out.width(), tile.result->width());
    const int height = std::min(out.height(), tile.result->height());
    if (width <= 0 || height <= 0) {
        return;
    }
    // The unblurred input, for the fourth sample of four-sample formats.
    const Recti currentRect = tile.inputRects[kCurrentScaleSource];
    const lumo::imaging::RowReader<T, N> current(
        lumo::filtering::typedGrid<PF>(tile.grids[kCurrentScaleSource]), currentRect);
    // At least one pixel is allocated, so the buffer is not empty when the unblurred input has no
    // area here.
    std::vector<T> currentRow(size_t(std::max(currentRect.width(), 1)) * N);
    const auto values = lumo::imaging::ImageData<float, 4>::create(width, 1);
    const auto target = tile.result->template getTargetStorage<lumo::imaging::RawImageStorage>()
                            ->template getDataTarget<PF>();
    for (int y = 0; y < height; ++y) {
        const int py = out.mins.y + y;
        float* lanes = values->line(0);
        for (int x = 0; x < width; ++x) {
            const int px = out.mins.x + x;
            float t = weights.at(px, py) * radiusL;
            int k = L;
            if (t > 20.0f) {
                // Each coarser level halves the radius in pixels. From L = 0, t = 50 becomes 25 on
                // level 1 and 12.5 on level 2, where the search stops. If the levels run out
                // first, t stays above 20.
                while (k < last) {
                    ++k;
                    t *= 0.5f;
                    if (t <= 20.0f) {
                        break;
                    }
                }
            }
            float v[4];
            const auto resampled = [&](int level, float* sample) {
                // The position is scaled by the distance between the levels: px = 100 two levels
                // down is 100.5 * 0.25 = 25.125. bokehLevelRect sizes its rectangle for this same
                // position, so the two have to change together.
                const float scale = std::ldexp(1.0f, -(level - L));
                levels[size_t(level - L)].sample((static_cast<float>(px) + 0.5f) * scale,
                                                 (static_cast<float>(py) + 0.5f) * scale, sample);
            };
            if (k == L) {
                std::copy(levels[0].at(px, py), levels[0].at(px, py) + 4, v);
            } else {
                resampled(k, v);
            }
            // The coarsest level has no next one to fade into. For the others t is at most 20
            // here, which keeps c within 0 to 1.
            if (k != last) {
                float next[4];
                resampled(k + 1, next);
                // On the output level t runs from 0 to 20, so c falls from 1 to 0: t = 5 takes
                // 0.75 of this level and 0.25 of the next.
                float c = (20.0f - t) * 0.05f;
                if (k > L) {
                    // After a halving t lies between 10 and 20, so the doubled factor again covers
                    // 1 to 0: t = 12.5 gives 0.375 * 2 = 0.75. There is no jump at a change of
                    // level: at t = 20 the next level has full weight, and just above 20 it is
                    // chosen with t near 10 and c near 1.
                    c *= 2.0f;
                }
                for (int j = 0; j < 4; ++j) {
                    v[j] = v[j] * c + next[j] * (1.0f - c);
                }
            }
            std::copy(v, v + 4, lanes + 4 * x);
        }
        // All four lanes go through the curve, but the fourth holds no picture data and is not
        // written to the tile.
        if (tile.sse2) {
            lumo::filtering::pseudoGammaSse2(lanes, 4 * width, curve);
        } else {
            lumo::filtering::pseudoGammaPlain(lanes, 4 * width, curve);
        }
        T* line = target->line(y);
        for (int x = 0; x < width; ++x) {
            // Lanes follow the degamma image, which keeps the samples in memory order.
            for (int c = 0; c < kColours; ++c) {
                line[N * x + c] = lumo::filtering::texturekernel::fromUnit<T>(lanes[4 * x + c]);
            }
        }
        if constexpr (N == 4) {
            // ry and rx are the output position relative to the rectangle read from the unblurred
            // input. The fourth sample is copied only if the whole run of width pixels lies inside
            // that rectangle, so the reader is not asked for pixels beyond it.
            const int ry = py - (currentRect.mins.y + tile.inputOrigins[kCurrentScaleSource].y);
            const int rx =
                out.mins.x - (currentRect.mins.x + tile.inputOrigins[kCurrentScaleSource].x);
            if (!currentRect.empty() && ry >= 0 && ry < currentRect.height() && rx >= 0 &&
                rx + width <= currentRect.width()) {
                const T* in = current.row(ry, rx, width, currentRow.data());
                for (int x = 0; x < width; ++x) {
                    line[N * x + 3] = in[N * x + 3];
                }
            }
        }
    }
}

}  // namespace

// The blur of one output tile of one level, selected by the format of the unblurred input.
struct BokehKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::AsFloatRgb;
    static constexpr size_t kFormatSource = BokehBlurCPU::kCurrentScaleSource;

    // blurTile indexes grids, rectangles and origins up to kDezorazaSource without checking, so a
    // wrong count has to end in an exception here, not just in a report.
    static void checkSources(const lumo::filtering::KernelTile& tile) {
        constexpr size_t count = 2 * BokehBlurCPU::multiScaleLevels + 2;
        if (tile.grids.size() != count || tile.inputRects.size() != count ||
            tile.inputOrigins.size() != count) {
            LUMO_FAIL("sources.size() == 2 * multiScaleLevels + 2");
            throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                                  "bokeh blur without its fourteen sources",
                                                  "filters/BokehBlur");
        }
    }

    template <RawPixelFormat PF>
    static void run(const lumo::filtering::KernelTile& tile, const BokehTaskState& state);
};

template <RawPixelFormat PF>
void BokehKernel::run(const lumo::filtering::KernelTile& tile, const BokehTaskState& state) {
    blurTile<PF>(tile, state);
}

BokehBlurCPU::Task::~Task() = default;

// The sizes are collected from level 0 on, not from _level, because the radius is derived from the
// width of level 0 and the kernel indexes by absolute level. The task shares ownership of the
// report flag, so the flag stays valid for as long as the task runs.
lumo::util::SharedPtr<lumo::filtering::FilterTask> BokehBlurCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    BokehTaskState state;
    state.level = _level;
    if (!_sourcePyramids.empty() && _sourcePyramids[0]) {
        for (int i = 0; i < _sourcePyramids[0]->levelCount(); ++i) {
            state.levelSizes.push_back(_sourcePyramids[0]->level(i)->size());
        }
    }
    state.zeroSizeReported = _zeroSizeReported;
    // The cast is unchecked: info must really be a GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new BokehBlurCPU::Task(
        this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info),
        std::move(state)));
}
