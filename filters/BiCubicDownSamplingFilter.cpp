/*
 * Resizes an image by four-tap cubic interpolation, along the rows first and then down the
 * columns, one output tile at a time. The image source tells through inputRect() which input
 * pixels a tile needs, and the kernel works the same rectangle out again and reports a difference.
 * Both take their step from geometry(), which counts the halvings between the original and the
 * source, so that a level whose size was rounded up keeps the original's scale. Between the passes
 * samples are floats in four lanes, whatever the pixel format.
 */
#include "filters/BiCubicDownSamplingFilter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/OutputSize.h"
#include "imaging/Half.h"
#include "imaging/Image.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

using Floats = lumo::imaging::ImageData<float, 4>;

// Input pixels advanced per output pixel, so 2 halves the size and 0.5 doubles it.
struct Geometry {
    float rx = 1.0f;
    float ry = 1.0f;
};

// The step per output pixel along each axis: the unrounded size of the halved original over
// the output size.
Geometry geometry(const FilterDataPtr& data, const Vec2i& sourceSize, const Vec2i& outputSize) {
    int w0 = static_cast<int>(data->parameterValues(FilterData::String("originalWidth"))[0]);
    int h0 = static_cast<int>(data->parameterValues(FilterData::String("originalHeight"))[0]);
    // An original size never set is the source's own: a step of 0 would read nothing.
    w0 = w0 > 0 ? w0 : sourceSize.x;
    h0 = h0 > 0 ? h0 : sourceSize.y;
    // With the fallback above, both counts are 0 and the step is simply source size over output
    // size.
    const Vec2i n = countHalvings(Vec2i(w0, h0), sourceSize);
    Geometry g;
    // For an original width of 61, a source of 31 and an output of 10, one halving gives 30.5 / 10
    // = 3.05. Dividing the rounded 31 instead would give 3.1 and drift away from the original's
    // positions.
    g.rx = ((1.0f / static_cast<float>(1 << n.x)) * static_cast<float>(w0)) /
           static_cast<float>(outputSize.x);
    g.ry = ((1.0f / static_cast<float>(1 << n.y)) * static_cast<float>(h0)) /
           static_cast<float>(outputSize.y);
    return g;
}

// The input pixel at or before the centre of output pixel p, which is the second of its four taps;
// hence the - 1 and + 3 in unclampedInput(). It must use the same arithmetic as cubicTaps(), or
// the taps would leave the rectangle that was read. The floor matters below zero: p = 0 with r =
// 0.5 gives -0.25, so -1 and not 0.
int firstTap(int p, float r) {
    return static_cast<int>(std::floor((static_cast<float>(p) + 0.5f) * r - 0.5f));
}

// The unclamped input rectangle: from the first tap of the first output pixel to the last tap
// of the last one.
Recti unclampedInput(const Recti& out, const Geometry& g) {
    // With a step of 3.05 and output pixels 0 to 9, the taps start at 1 - 1 = 0 and end before 28
    // + 3 = 31. When enlarging, the rectangle can begin at negative coordinates.
    return Recti(Vec2i(firstTap(out.mins.x, g.rx) - 1, firstTap(out.mins.y, g.ry) - 1),
                 Vec2i(firstTap(out.maxs.x - 1, g.rx) + 3, firstTap(out.maxs.y - 1, g.ry) + 3));
}

// Pixels in "line" have four floats each and the first one is input coordinate lineStart, while
// "indices" holds image coordinates. Both branches have to accept the same layout.
void filterLine(const float* line, int lineStart, int first, int end, const int32_t* indices,
                const float* weights, float* out) {
    if (lumo::math::IntrinsicsSupport::getInstance()->useSse2()) {
        filterLineSse2(line, lineStart, first, end, indices, weights, out);
    } else {
        filterLinePlain(line, lineStart, first, end, indices, weights, out);
    }
}

// Integer samples are scaled to 0..1; half and float samples keep their range, including values
// above 1.
template <typename T>
float toFloat(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return static_cast<float>(v) / 255.0f;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<float>(v) / 65535.0f;
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::halfToFloat(v);
    } else {
        return v;
    }
}

float clamp01(float f) {
    return std::min(std::max(f, 0.0f), 1.0f);
}

// The cubic's outer weights are negative, so results can overshoot 0..1. Integer formats are
// therefore clamped regardless of the flag, as the conversion could not hold such values; half and
// float follow the flag. Adding 0.5 rounds to nearest: 0.5 in 8 bits is 127.5 + 0.5 = 128.
template <typename T>
T fromFloat(float f, bool clamp) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return static_cast<T>(clamp01(f) * 255.0f + 0.5f);
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return static_cast<T>(clamp01(f) * 65535.0f + 0.5f);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(clamp ? clamp01(f) : f);
    } else {
        return clamp ? clamp01(f) : f;
    }
}

template <RawPixelFormat PF>
void computeFormat(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result,
                   const lumo::imaging::TileArray& grid, const FilterDataPtr& data,
                   const Recti& inputRect, const Vec2i& inputOrigin, const Recti& outputRect,
                   const Vec2i& sourceSize, const Vec2i& outputSize) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    const bool clamp = data->parameterValues(FilterData::String("clamp_result"))[0] == 1.0f;
    const Geometry g = geometry(data, sourceSize, outputSize);
    const Recti wanted = unclampedInput(outputRect, g);
    const Recti clamped = wanted & Recti(sourceSize);
    // inputRect counts from the grid's origin; adding inputOrigin brings it to image coordinates.
    const Recti delivered(inputRect.mins + inputOrigin, inputRect.maxs + inputOrigin);
    // The delivered pixels were chosen by ImageSource::inputRect(), so a change to the tap range
    // has to be made for both sides.
    if (!(delivered == clamped)) {
        LUMO_FAIL("(input_rect & Recti(input_size)) == input_rect_clamped");
    }
    // Without any input pixel there is no edge to repeat, and the clamping below would index
    // outside the row.
    if (clamped.empty()) {
        return;
    }

    const TypedGrid<PF> tiles = typedGrid<PF>(grid);
    // The clamped rectangle in the grid's pixels.
    const Recti gridRect(clamped.mins - inputOrigin, clamped.maxs - inputOrigin);
    const lumo::imaging::RowReader<T, N> in(tiles, gridRect);

    const int outW = outputRect.width();
    const int outH = outputRect.height();
    // Used for the rows and later for the columns, hence the larger of the two extents.
    const auto line = Floats::create(std::max(wanted.width(), wanted.height()) + 4, 1);
    const auto column = Floats::create(outH, 1);
    // The tap arrays are shared too: the column pass overwrites them, so all rows must be filtered
    // before it begins.
    const int taps = std::max(outW, outH);
    std::vector<int32_t> indices(static_cast<size_t>(taps));
    const auto weights = Floats::create(taps, 1);
    // Holds only rows that exist in the source. Rows beyond the edge are repeated when a column is
    // gathered, which saves filtering the same row several times.
    const auto middle = Floats::create(outW, clamped.height());
    lumo::imaging::RowBuffers<T, N> sourceRow(1, clamped.width());

    // Along the rows of the clamped input, the edge pixel repeated beyond it.
    cubicTaps(outputRect.mins.x, outputRect.maxs.x, g.rx, indices.data(), weights->line(0));
    for (int y = 0; y < clamped.height(); ++y) {
        const T* row = in.row(y, 0, clamped.width(), sourceRow[0]);
        float* l = line->line(0);
        for (int k = 0; k < wanted.width(); ++k) {
            // If wanted starts at -2 and the image at 0, k = 0, 1 and 2 all read pixel 0.
            const int s = std::min(std::max(wanted.mins.x + k, clamped.mins.x), clamped.maxs.x - 1);
            const T* pixel = row + static_cast<size_t>(s - clamped.mins.x) * N;
            for (int lane = 0; lane < 4; ++lane) {
                // Lanes the format lacks are filled so that the line filter can work on four; they
                // are dropped on output, where only N channels are written.
                l[4 * k + lane] =
                    lane < N ? toFloat(pixel[lane]) : (N == 3 && lane == 3 ? 1.0f : 0.0f);
            }
        }
        filterLine(l, wanted.mins.x, outputRect.mins.x, outputRect.maxs.x, indices.data(),
                   weights->line(0), middle->line(y));
    }

    // Down the columns of the intermediate, the edge row repeated beyond it.
    cubicTaps(outputRect.mins.y, outputRect.maxs.y, g.ry, indices.data(), weights->line(0));
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<PF>();
    // Each column is copied into a contiguous line so that the same line filter serves both
    // directions.
    for (int x = 0; x < outW; ++x) {
        float* l = line->line(0);
        for (int k = 0; k < wanted.height(); ++k) {
            const int s = std::min(std::max(wanted.mins.y + k, clamped.mins.y), clamped.maxs.y - 1);
            // Row 0 of the intermediate is clamped.mins.y, and its column 0 is the tile's first
            // output column.
            const float* pixel = middle->line(s - clamped.mins.y) + 4 * x;
            std::copy(pixel, pixel + 4, l + 4 * k);
        }
        filterLine(l, wanted.mins.y, outputRect.mins.y, outputRect.maxs.y, indices.data(),
                   weights->line(0), column->line(0));
        const float* values = column->line(0);
        for (int y = 0; y < outH; ++y) {
            T* target = out->pixel(x, y);
            for (int c = 0; c < N; ++c) {
                target[c] = fromFloat<T>(values[4 * y + c], clamp);
            }
        }
    }
}

}  // namespace

// Counts per axis how often the original must be halved, rounding up, to reach the current size:
// 61 to 16 takes two steps, over 31. A size that is not on this chain, such as 20, or one larger
// than the original, is reported as a failure.
Vec2i countHalvings(const Vec2i& original, const Vec2i& current) {
    Vec2i n(0, 0);
    Vec2i v = original;
    while (v.x > current.x) {
        v.x = (v.x + 1) / 2;
        ++n.x;
    }
    while (v.y > current.y) {
        v.y = (v.y + 1) / 2;
        ++n.y;
    }
    if (v.x != current.x) {
        LUMO_FAIL("original_size.x == current_size.x");
    }
    if (v.y != current.y) {
        LUMO_FAIL("original_size.y == current_size.y");
    }
    return n;
}

// Computes the Catmull-Rom weights of output pixels first to end - 1, four per pixel, for the taps
// j - 1 to j + 2, and stores j. Positions come from the image coordinate p and not from the offset
// in the tile, so neighbouring tiles agree on the same grid. The kernel stays four taps wide
// whatever the step.
void cubicTaps(int first, int end, float r, int32_t* indices, float* weights) {
    for (int p = first; p < end; ++p) {
        const float c = (static_cast<float>(p) + 0.5f) * r;
        const float u = c - 0.5f;
        const float j = std::floor(u);
        const float t = u - j;
        float* w = weights + 4 * (p - first);
        // The four weights sum to 1. At t = 0 they are 0, 1, 0, 0, which copies the pixel; at t =
        // 0.5 they are -0.0625, 0.5625, 0.5625, -0.0625.
        w[0] = 0.5f * (((2.0f - t) * t - 1.0f) * t);
        w[1] = 0.5f * ((3.0f * t - 5.0f) * t * t + 2.0f);
        w[2] = 0.5f * (((4.0f - 3.0f * t) * t + 1.0f) * t);
        w[3] = 0.5f * ((t - 1.0f) * t * t);
        indices[p - first] = static_cast<int32_t>(j);
    }
}

BiCubicDownSamplingFilter::BiCubicDownSamplingFilter(const Vec2i& outputSize, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _outputSize(outputSize) {
    addSource(String("inputImage"));
    // An original size of 0 means not set, and geometry() then uses the source's own.
    const ParameterSpec parameters[] = {
        {"clamp_result", 1.0f, 0.0f, 1.0f, true},
        {"originalWidth", 0.0f, 0.0f, 1000000.0f},
        {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    };
    addParameters(*this, parameters);
}

// Takes one floating-point source of three or four channels and keeps its pixel format. An empty
// list gives a null image.
ImagePtr BiCubicDownSamplingFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    LUMO_ASSERT(sources.size() == 1);
    if (sources.empty()) {
        return ImagePtr();
    }
    LUMO_ASSERT(RAW_PF_EXTRACT_NUM_CHANNELS(sources[0]->pixelFormat()) == 3 ||
                RAW_PF_EXTRACT_NUM_CHANNELS(sources[0]->pixelFormat()) == 4);
    LUMO_ASSERT(RAW_PF_EXTRACT_TYPE(sources[0]->pixelFormat()) == RAW_PF_FLOAT);
    ImageSource* source =
        new ImageSource(holder(), resolvedOutputSize(_outputSize, sources[0]->size()), sources,
                        preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

lumo::util::SharedPtr<FilterTask> BiCubicDownSamplingFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast is unchecked, so the info passed in must really be a GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(new BiCubicDownSamplingFilter::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

// Clips to the source because pixels beyond the edge are made by repetition in the kernel, not
// read. Only source 0 exists; another index is reported and gets an empty rectangle.
Recti BiCubicDownSamplingFilter::ImageSource::inputRect(const FilterDataPtr& data,
                                                        const std::vector<Vec2i>& sourceSizes,
                                                        uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const Geometry g = geometry(data, sourceSizes[0], size());
    return unclampedInput(outputRect, g) & Recti(sourceSizes[0]);
}

struct BiCubicDownSamplingKernel {
    static constexpr const auto& kFormats = lumo::imaging::kKernelFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        if (tile.inputOrigins.empty() || tile.info.sourceLayouts.empty()) {
            LUMO_FAIL("false");
            return;
        }
        // The last two arguments are whole image sizes, not tile sizes: the step must be the same
        // for every tile.
        computeFormat<PF>(tile.result, tile.grids[0], tile.data, tile.inputRects[0],
                          tile.inputOrigins[0], tile.info.tileRect,
                          tile.info.sourceLayouts[0].imageSize, tile.info.layout.imageSize);
    }
};

BiCubicDownSamplingFilter::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
