/*
 * Computes one output tile of the directional blur on the CPU, averaging squared sample values.
 * The image and its direction field arrive as sub-levels, each half the scale of the one before:
 * blurTile wraps them in ClampedSource and Directions, and blurSubLevel blurs a padded float copy
 * of each with three-tap passes. Each output pixel then takes the fine level, a cubic spline
 * sample of a coarser level or a blend of two, depending on how far its direction moves it, and a
 * square root undoes the squaring. DirectionalBlurKernel::checkSources has to pass before run,
 * because blurTile indexes its ten sources unchecked.
 */
#include "filters/DirectionalBlur.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>
#include <utility>

#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/DirectionalBlur.h"
#include "imaging/Half.h"
#include "imaging/ImageData.h"
#include "imaging/ImagingException.h"
#include "imaging/KernelDispatch.h"

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

using Scratch = lumo::imaging::ImageData<float, 4>;

// A stored direction component of 127/255 means no motion; decoding multiplies by 255/128.
constexpr float kNoMotion = 0.49803922f;
// The decoded range is -127/128 to 1: a stored 0 gives -0.9921875 and a stored 1 gives 1.
constexpr float kDecode = 1.9921875f;

// Integer samples map to 0 to 1. Float and half samples keep their range, so values above 1 enter
// the blur as they are and are limited only when the result is written. NaN becomes 0, since it
// would otherwise spread to every pixel whose taps touch it.
template <typename T>
float toUnit(T s) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return static_cast<float>(s) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<float>(s) / 65535.0f;
    } else {
        float v;
        if constexpr (std::is_same_v<T, lumo::imaging::half>) {
            v = lumo::imaging::halfToFloat(s);
        } else {
            v = s;
        }
        return std::isnan(v) ? 0.0f : v;
    }
}

// `v` lies in 0 to 1.
template <typename T>
T fromUnit(float v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        // Adding 0.5 before the truncating cast rounds to nearest: 0.5 becomes 128.0 and stores
        // 128, while 1.0 becomes 255.5 and stores 255, so the top value does not wrap.
        return static_cast<T>(v * 255.0f + 0.5f);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<T>(v * 65535.0f + 0.5f);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(v);
    } else {
        return v;
    }
}

// The order of the comparisons matters: NaN fails v > low and so comes back as low.
float within(float v, float low, float high) {
    return v > low ? (v < high ? v : high) : low;
}

// The pixels of one source's input rectangle in the format PF; reads outside it repeat its
// nearest edge pixel.
template <RawPixelFormat PF>
class ClampedSource {
public:
    using T = lumo::imaging::SampleOf<PF>;
    static constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;

    // inputRect is in the grid's coordinates, and adding origin moves it to those of the level.
    // _rect keeps the moved rectangle for clamping, while the reader stays with the unmoved one.
    ClampedSource(const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin)
        : _rect(inputRect + origin),
          _reader(lumo::filtering::typedGrid<PF>(grid), inputRect),
          _buffer(static_cast<size_t>(inputRect.width()) * N) {}

    // Row y (clamped) from the rectangle's first column on.
    const T* row(int y) {
        // The reader counts rows from the top of its rectangle. One _buffer serves all calls, so a
        // row pointer must not be used after the next call of row.
        const int clamped = std::clamp(y, _rect.mins.y, _rect.maxs.y - 1);
        return _reader.row(clamped - _rect.mins.y, 0, _rect.width(), _buffer.data());
    }
    // The offset in a row of pixel x (clamped).
    int column(int x) const {
        // With columns 10 to 19 and N = 4, x = 25 clamps to 19 and gives the offset 36.
        return (std::clamp(x, _rect.mins.x, _rect.maxs.x - 1) - _rect.mins.x) * N;
    }

private:
    Recti _rect;
    lumo::imaging::RowReader<T, N> _reader;
    std::vector<T> _buffer;
};

// The decoded x and y components of a direction source over its input rectangle, stored
// values limited to 0 to 1 (NaN as 0) so that no step leaves the margins.
class Directions {
public:
    Directions(const lumo::imaging::TileArray& grid, const Recti& inputRect, const Vec2i& origin)
        : _rect(inputRect + origin),
          _values(static_cast<size_t>(inputRect.width()) * static_cast<size_t>(inputRect.height()) *
                  2) {
        // The grid is taken as float RGB and the third channel is ignored. Everything is copied
        // out here, so at can be asked for positions in any order without the reader.
        const lumo::imaging::RowReader<float, 3> reader(
            lumo::filtering::typedGrid<lumo::imaging::PfRGB32F>(grid), inputRect);
        std::vector<float> buffer(static_cast<size_t>(inputRect.width()) * 3);
        for (int y = 0; y < inputRect.height(); ++y) {
            const float* row = reader.row(y, 0, inputRect.width(), buffer.data());
            float* out = &_values[static_cast<size_t>(y) * static_cast<size_t>(_rect.width()) * 2];
            for (int x = 0; x < inputRect.width(); ++x) {
                // Only the offset is removed here. The factor kDecode is still missing from the
                // stored values; blurSubLevel puts it into step and blurTile into longest.
                out[2 * x] = within(row[3 * x], 0.0f, 1.0f) - kNoMotion;
                out[2 * x + 1] = within(row[3 * x + 1], 0.0f, 1.0f) - kNoMotion;
            }
        }
    }
    // The components at (x, y), clamped into the rectangle.
    const float* at(int64_t x, int64_t y) const {
        const int64_t cx = std::clamp<int64_t>(x, _rect.mins.x, _rect.maxs.x - 1) - _rect.mins.x;
        const int64_t cy = std::clamp<int64_t>(y, _rect.mins.y, _rect.maxs.y - 1) - _rect.mins.y;
        return &_values[static_cast<size_t>((cy * _rect.width() + cx) * 2)];
    }

private:
    Recti _rect;
    std::vector<float> _values;
};

// One blurred sub-level: scratch pixel (0, 0) is sub-level pixel `origin`.
struct BlurredLevel {
    Scratch::Ptr image;
    Vec2i origin;
};

// A side may have at most INT_MAX / 16 = 134217727 pixels, so the byte size of a row of four
// 4-byte floats per pixel still fits an int. The test runs on 64-bit values, before the narrowing
// casts.
Scratch::Ptr newScratch(int64_t width, int64_t height) {
    if (width <= 0 || height <= 0 || width > INT_MAX / 16 || height > INT_MAX / 16) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::OutOfMemory,
                                              "directional blur scratch image too large",
                                              "filters/DirectionalBlur");
    }
    return Scratch::create(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

// Sub-level j of one tile: the squared samples around its rectangle, blurred by the plan's
// passes along the sub-level's directions.
template <RawPixelFormat PF>
BlurredLevel blurSubLevel(ClampedSource<PF>& source, const Directions& directions,
                          const LevelPlan& plan, float length, int j, bool sse2) {
    using T = typename ClampedSource<PF>::T;
    constexpr int N = ClampedSource<PF>::N;
    constexpr int kColours = N < 3 ? N : 3;
    const int64_t g = plan.g;
    // The scratch images hold the level's rectangle plus g pixels on each side, which the passes
    // use up from the outside in.
    const int64_t width = plan.rect.width() + 2 * g;
    const int64_t height = plan.rect.height() + 2 * g;
    Scratch::Ptr a = newScratch(width, height);
    Scratch::Ptr b = newScratch(width, height);
    const int ox = static_cast<int>(plan.rect.mins.x - g);
    const int oy = static_cast<int>(plan.rect.mins.y - g);
    for (int y = 0; y < height; ++y) {
        const T* row = source.row(oy + y);
        float* out = a->line(y);
        for (int x = 0; x < width; ++x) {
            const T* pixel = row + source.column(ox + x);
            for (int c = 0; c < 4; ++c) {
                // Because squares are averaged, equal parts of 0 and 1 end as sqrt(0.5) = 0.707
                // and not 0.5. Alpha and absent channels are set to 0, as the scratch image has
                // four lanes whatever N is.
                const float u = c < kColours ? toUnit(pixel[c]) : 0.0f;
                out[4 * x + c] = u * u;
            }
        }
    }
    const float levelScale = std::ldexp(1.0f, -j);
    // t is the margin of a that still holds valid pixels, and power is the spacing of the taps.
    // Two passes have the spacings 1 and 3, so under a constant, uncapped direction their offsets
    // add up to -4 to 4 base steps: nine even taps from two passes of three.
    int64_t t = g;
    int64_t power = 1;
    std::vector<float> steps;
    for (int k = 0; k < plan.s; ++k) {
        // A tap also reads the next column and row, so a step may be m - 1 at most: with m = 4, a
        // step of 3 reads columns 3 and 4.
        const int64_t m = plan.margins[size_t(k)];
        const float ratio = static_cast<float>(power) / static_cast<float>(plan.r);
        const float step = length * levelScale * ratio * kDecode;
        // The cap of the finer sub-levels, and the margin the pass may consume.
        float limit = static_cast<float>(m - 1);
        // This caps the whole motion at 25 pixels of the sub-level, or 25 * 2^j at full size: 25,
        // 50, 100 and 200, as in the limits of blurTile. There the weight of a level has dropped
        // to 0 by the time the motion reaches its cap.
        if (j < multiScaleLevels - 1) {
            limit = std::min(limit, 25.0f * ratio);
        }
        // The pass reads up to m pixels around what it writes, so it can fill only the rectangle
        // grown by t - m. Outside that, b holds no result of this pass, and the margins together
        // must not exceed g.
        const int64_t grow = t - m;
        const int64_t x0 = plan.rect.mins.x - grow;
        const int count = static_cast<int>(plan.rect.width() + 2 * grow);
        steps.resize(size_t(count) * 2);
        for (int64_t y = plan.rect.mins.y - grow; y < plan.rect.maxs.y + grow; ++y) {
            for (int i = 0; i < count; ++i) {
                const float* d = directions.at(x0 + i, y);
                steps[size_t(2 * i)] = within(d[0] * step, -limit, limit);
                steps[size_t(2 * i + 1)] = within(d[1] * step, -limit, limit);
            }
            // Directions are looked up in sub-level coordinates but the pass works in scratch
            // coordinates, hence the subtraction of ox and oy.
            const DirectionalPassRow row{a->line(0),
                                         a->stride(),
                                         static_cast<int>(x0 - ox),
                                         static_cast<int>(y - oy),
                                         count,
                                         steps.data(),
                                         b->line(static_cast<int>(y - oy)) + 4 * (x0 - ox)};
            if (sse2) {
                directionalPassRowSse2(row);
            } else {
                directionalPassRow(row);
            }
        }
        // Each result becomes the next pass's input, so after the loop the image is in a, even if
        // there were no passes.
        std::swap(a, b);
        t = grow;
        power *= 3;
    }
    return BlurredLevel{a, Vec2i(ox, oy)};
}

// The cubic B-spline weights of the positions (first + i + 0.5) / 2^l, four per position.
std::vector<float> splineWeights(int first, int count, float scale) {
    std::vector<float> weights(size_t(count) * 4);
    for (int i = 0; i < count; ++i) {
        const float p = (static_cast<float>(first + i) + 0.5f) * scale;
        // f is how far p lies past the centre of the second of the four pixels. Position 10 at
        // scale 0.5 gives p = 5.25 and f = 0.75, with weights of about 0.003, 0.315, 0.612 and
        // 0.070, which add up to 1.
        const float f = p - std::floor(p - 0.5f) - 0.5f;
        float* w = &weights[size_t(i) * 4];
        w[0] = ((0.5f - f * 0.166667f) * f - 0.5f) * f + 0.166667f;
        w[1] = (f * 0.5f - 1.0f) * f * f + 0.666667f;
        w[2] = ((0.5f - f * 0.5f) * f + 0.5f) * f + 0.166667f;
        w[3] = f * 0.166667f * f * f;
    }
    return weights;
}

// The first of the four columns (or rows) the spline reads for absolute position p, in
// scratch coordinates of a level whose pixel 0 is `origin`.
int splineStart(int p, float scale, int origin) {
    // For p = 10 and scale 0.5, v is 5.25 and the floor of 4.75 is 4, so the four pixels are 3 to
    // 6. This must stay in step with splineWeights, whose weights belong to exactly these pixels.
    const float v = (static_cast<float>(p) + 0.5f) * scale;
    return static_cast<int>(std::floor(v - 0.5f)) - 1 - origin;
}

// One output tile of the blur in the format PF.
template <RawPixelFormat PF>
void blurTile(const lumo::filtering::KernelTile& tile) {
    using T = lumo::imaging::SampleOf<PF>;
    constexpr int N = lumo::imaging::PixelFormatTraits<PF>::channels;
    constexpr int kColours = N < 3 ? N : 3;
    // This comes before any source is built, because clamping into an empty rectangle would have
    // an upper bound below its lower one.
    for (int i = 0; i < 2 * multiScaleLevels; ++i) {
        if (tile.inputRects[size_t(i)].empty()) {
            throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                                  "directional blur source without pixels",
                                                  "filters/DirectionalBlur");
        }
    }
    const float radius = lumo::filtering::clampedParameter(
        *tile.data, lumo::filtering::FilterData::String("radius"));
    const Vec2i levelSize = tile.info.layout.imageSize;
    const Recti rect = tile.info.tileRect;
    const float w = static_cast<float>(levelSize.x);
    const float h = static_cast<float>(levelSize.y);
    const float length = directionalBlurLength(radius, w, h);

    std::vector<ClampedSource<PF>> sources;
    // With the room reserved, adding a level does not move the sources already built.
    sources.reserve(multiScaleLevels);
    std::vector<Directions> directions;
    std::vector<BlurredLevel> levels;
    for (int j = 0; j < multiScaleLevels; ++j) {
        sources.emplace_back(tile.grids[size_t(j)], tile.inputRects[size_t(j)],
                             tile.inputOrigins[size_t(j)]);
        // The direction grid of level j follows its image grid by multiScaleLevels entries.
        const size_t d = size_t(multiScaleLevels + j);
        directions.emplace_back(tile.grids[d], tile.inputRects[d], tile.inputOrigins[d]);
        const LevelPlan plan = computeLevelPlan(radius, w, h, j, rect);
        levels.push_back(
            blurSubLevel(sources.back(), directions.back(), plan, length, j, tile.sse2));
    }

    const int wt = std::min(rect.width(), tile.result->width());
    const int ht = std::min(rect.height(), tile.result->height());
    std::vector<float> weightsX[multiScaleLevels];
    std::vector<float> weightsY[multiScaleLevels];
    // The weights depend on the column or the row alone, so they are computed once per tile. Level
    // 0 needs none, as it is read pixel for pixel.
    for (int l = 1; l < multiScaleLevels; ++l) {
        weightsX[l] = splineWeights(rect.mins.x, wt, std::ldexp(1.0f, -l));
        weightsY[l] = splineWeights(rect.mins.y, ht, std::ldexp(1.0f, -l));
    }
    // A component from Directions times longest is the motion in full-size pixels; kDecode is
    // included because Directions leaves it out.
    const float longest = static_cast<float>(static_cast<int>(std::ceil(length))) * kDecode;
    const float limits[multiScaleLevels] = {25.0f, 50.0f, 100.0f, 200.0f, 400.0f};

    const auto out = tile.result->template getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->template getDataTarget<PF>();
    const BlurredLevel& fine = levels[0];
    for (int y = 0; y < ht; ++y) {
        const int py = rect.mins.y + y;
        // No other row of sources[0] is requested until this line is finished, so inputRow stays
        // valid for the alpha copy.
        const T* inputRow = sources[0].row(py);
        T* line = out->line(y);
        for (int x = 0; x < wt; ++x) {
            const int px = rect.mins.x + x;
            const float* d = directions[0].at(px, py);
            // The larger component, not the vector's length, selects the levels, matching the
            // steps, which are capped per component.
            const float a = std::max(std::fabs(d[0]) * longest, std::fabs(d[1]) * longest);
            // The spline sample of sub-level l at this pixel.
            const auto coarse = [&](int l, float* sample) {
                // Nothing is clamped here: the four columns and rows must lie within the area that
                // the level's last pass filled.
                const BlurredLevel& level = levels[size_t(l)];
                const float scale = std::ldexp(1.0f, -l);
                const int cx = splineStart(px, scale, level.origin.x);
                const int cy = splineStart(py, scale, level.origin.y);
                const float* wx = &weightsX[l][size_t(x) * 4];
                const float* wy = &weightsY[l][size_t(y) * 4];
                for (int c = 0; c < kColours; ++c) {
                    sample[c] = 0.0f;
                }
                for (int n = 0; n < 4; ++n) {
                    const float* row = level.image->line(cy + n) + 4 * cx;
                    for (int c = 0; c < kColours; ++c) {
                        const float across = wx[0] * row[c] + wx[1] * row[4 + c] +
                                             wx[2] * row[8 + c] + wx[3] * row[12 + c];
                        sample[c] += wy[n] * across;
                    }
                }
            };
            const float* p0 = fine.image->line(py - fine.origin.y) + 4 * (px - fine.origin.x);
            float e[3] = {0.0f, 0.0f, 0.0f};
            float s1[3];
            float s2[3];
            if (a <= 10.0f) {
                std::copy(p0, p0 + kColours, e);
            } else if (a <= 25.0f) {
                coarse(1, s1);
                // For a = 16, u is 0.4. At 25 it reaches 1, which meets the branch for longer
                // motion without a jump, since that one starts with level 1 at full weight.
                const float u = (a - 10.0f) / 15.0f;
                for (int c = 0; c < kColours; ++c) {
                    e[c] = (1.0f - u) * p0[c] + u * s1[c];
                }
            } else if (a >= 200.0f) {
                coarse(4, e);
            } else {
                int i = 0;
                // Finds the interval around a: for 70, i ends at 1, so levels 2 and 3 are read and
                // wgt is (70 - 50) / 50 = 0.4. As a is below 200 here, i is at most 2 and level 4
                // is the coarsest one read.
                while (a > limits[i + 1]) {
                    ++i;
                }
                coarse(i + 1, s1);
                coarse(i + 2, s2);
                const float wgt = (a - limits[i]) / (limits[i + 1] - limits[i]);
                for (int c = 0; c < kColours; ++c) {
                    e[c] = (1.0f - wgt) * s1[c] + wgt * s2[c];
                }
            }
            T* pixel = line + N * x;
            for (int c = 0; c < kColours; ++c) {
                // The limiting must come before the root and fromUnit, which expects 0 to 1. It
                // also cuts float results above 1.
                pixel[c] = fromUnit<T>(std::sqrt(within(e[c], 0.0f, 1.0f)));
            }
            if constexpr (N == 4) {
                // Alpha is copied unblurred in its stored type, so no conversion can round it.
                pixel[3] = inputRow[sources[0].column(px) + 3];
            }
        }
    }
}

}  // namespace

// The blur of one output tile, selected by the format of the finest image level.
struct DirectionalBlurKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::AsFloatRgb;

    // The image levels come first in each list and the direction levels after them; a wrong count
    // must stop here, before run reads past the end.
    static void checkSources(const lumo::filtering::KernelTile& tile) {
        if (tile.grids.size() != 2 * multiScaleLevels ||
            tile.inputRects.size() != 2 * multiScaleLevels ||
            tile.inputOrigins.size() != 2 * multiScaleLevels) {
            LUMO_FAIL("sources.size() == 2 * multiScaleLevels");
            throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                                  "directional blur without its ten sources",
                                                  "filters/DirectionalBlur");
        }
    }

    template <RawPixelFormat PF>
    static void run(const lumo::filtering::KernelTile& tile);
};

template <RawPixelFormat PF>
void DirectionalBlurKernel::run(const lumo::filtering::KernelTile& tile) {
    blurTile<PF>(tile);
}

DirectionalBlurCPU::Task::~Task() = default;

// The cast is unchecked: info must really be a GenericCPUFilter::TaskInfo.
lumo::util::SharedPtr<lumo::filtering::FilterTask> DirectionalBlurCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new DirectionalBlurCPU::Task(
        this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info)));
}
