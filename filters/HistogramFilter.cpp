/*
 * Counts how often each red, green, blue and luminance level occurs in an image and writes the
 * counts as one row of RGBA floats. The image source creates a task whose compute step walks the
 * input tiles, picks a typed counting loop by pixel format, and adds to one set of bins shared by
 * the whole image. Only when every tile is counted are the peaks known, so normalization and the
 * optional square root come after the walk. The row has a fixed width, and the bins fill it from
 * the left.
 */
#include "filters/HistogramFilter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Half.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;

namespace {

// Equals the upper limit of "histogramWidth", so the largest bin count still fits the row. Result
// size and preferred tile size both use it, which lets one tile hold the whole histogram.
constexpr int kResultWidth = 1024;

// Red, green, blue and luminance counts of one bin.
using Bin = std::array<uint64_t, 4>;

// Where a value lands: (value / scale + offset) * factor, truncated into 0 .. last.
struct BinMapping {
    float offset = 0.0f;
    float factor = 0.0f;
    float last = 0.0f;

    // With 256 bins over 0 to 1, the 8-bit value 128 gives 128 / 255 * 256 = 128.5 and lands in
    // bin 128. The value 255 gives exactly 256, one past the end, and is held at 255.
    uint32_t operator()(float value, float scale) const {
        const float x = (value / scale + offset) * factor;
        // NaN lands in bin 0 with the values below the range.
        if (!(x > 0.0f)) {
            return 0;
        }
        // The limit is applied while still in float, because converting a float too large for
        // uint32_t is undefined; infinity therefore ends in the last bin.
        return uint32_t(std::min(x, last));
    }
};

// The formats read as they are; RGBA half floats are read as RGB half floats, any other format
// as RGBA floats.
constexpr RawPixelFormat kHistogramFormats[7] = {lumo::imaging::PfRGB8,   lumo::imaging::PfRGB16,
                                                 lumo::imaging::PfRGB32F, lumo::imaging::PfRGBA8,
                                                 lumo::imaging::PfRGBA16, lumo::imaging::PfRGBA16F,
                                                 lumo::imaging::PfRGBA32F};

// Half floats need an explicit conversion, while integer and float samples are simply cast. No
// scaling happens here; the bin mapping divides by the format's full value.
template <typename T>
float sampleValue(T v) {
    if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::halfToFloat(v);
    } else {
        return float(v);
    }
}

// Adds the pixels of `rect`, given in the tile's own coordinates, to `bins` without clearing them,
// so successive tiles accumulate. A fourth channel is stepped over and never counted.
template <RawPixelFormat PF>
void countTile(const lumo::imaging::ImageTile& tile, const Recti& rect, const BinMapping& map,
               std::vector<Bin>& bins) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    // Brings integer samples to 0 .. 1 so one value range serves all formats. Float samples keep
    // their value and may lie outside 0 .. 1.
    const float scale = std::is_same_v<T, uint8_t>    ? 255.0f
                        : std::is_same_v<T, uint16_t> ? 65535.0f
                                                      : 1.0f;
    const auto data = tile.getStorage<lumo::imaging::RawImageStorage>()->template getData<PF>();
    for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
        const T* p = data->line(y) + size_t(rect.mins.x) * N;
        for (int x = rect.mins.x; x < rect.maxs.x; ++x, p += N) {
            const float r = sampleValue(p[0]);
            const float g = sampleValue(p[1]);
            const float b = sampleValue(p[2]);
            // The weights add up to 1, so luminance stays on the same scale as the channels and
            // can share their divisor.
            const float l = 0.299f * r + 0.587f * g + 0.114f * b;
            ++bins[map(r, scale)][0];
            ++bins[map(g, scale)][1];
            ++bins[map(b, scale)][2];
            ++bins[map(l, scale)][3];
        }
    }
}

// Turns the tile's run-time format into a compile-time one for the counting loop. A format outside
// the list is reported and then read as RGBA floats.
void countAnyTile(const lumo::imaging::ImageTile& tile, const Recti& rect, const BinMapping& map,
                  std::vector<Bin>& bins) {
    const bool counted =
        lumo::imaging::visitFormat<kHistogramFormats>(tile.pixelFormat(), [&](auto tag) {
            constexpr RawPixelFormat PF = decltype(tag)::value;
            if constexpr (PF == lumo::imaging::PfRGBA16F) {
                countTile<lumo::imaging::PfRGB16F>(tile, rect, map, bins);
            } else {
                countTile<PF>(tile, rect, map, bins);
            }
        });
    if (!counted) {
        LUMO_FAIL("false");
        countTile<lumo::imaging::PfRGBA32F>(tile, rect, map, bins);
    }
}

float parameter(const FilterData& data, const char* name) {
    return clampedParameter(data, FilterData::String(name));
}

}  // namespace

// Each row gives a name, a default and the limits that reading the parameter applies. The lower
// limit of 2 keeps the bin count from reaching zero.
HistogramFilter::HistogramFilter() : SimpleFilter(0, true) {
    addSource(String("inputImage"));
    const lumo::filtering::ParameterSpec rows[] = {
        {"histogramWidth", 256.0f, 2.0f, 1024.0f, true},
        {"enableRGB", 1.0f, 0.0f, 1.0f, true},
        {"normalize", 1.0f, 0.0f, 1.0f, true},
        {"normalizeLumSeparately", 0.0f, 0.0f, 1.0f, true},
        {"sqrt", 0.0f, 0.0f, 1.0f, true},
        {"minValue", 0.0f, -1e10f, 1e10f, false},
        {"maxValue", 1.0f, -1e10f, 1e10f, false}};
    lumo::filtering::addParameters(*this, rows);
}

ImagePtr HistogramFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("sources.size() >= 1");
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return lumo::imaging::Image::create(source->selfRef());
}

Vec2i HistogramFilter::resultSize(const std::vector<ImagePtr>&) const {
    return Vec2i(kResultWidth, 1);
}

Vec2i HistogramFilter::preferredTileSize() const {
    return Vec2i(kResultWidth, 1);
}

lumo::util::SharedPtr<FilterTask> HistogramFilter::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return lumo::util::SharedPtr<FilterTask>(
        new HistogramFilter::Task(this, static_cast<const SimpleFilter::TaskInfo&>(info)));
}

void HistogramFilter::Task::compute(const OutputTileGrid& destinationTiles,
                                    const std::vector<InputTileGrid>& inputs,
                                    const FilterDataPtr& data) {
    if (destinationTiles.columns() != 1 || destinationTiles.rows() != 1) {
        LUMO_FAIL("dsttiles.columns() == 1 && dsttiles.rows() == 1");
    }
    // Limited to its range, the width never addresses bin -1 nor runs past the tile.
    const uint32_t width = uint32_t(parameter(*data, "histogramWidth"));
    const float lo = parameter(*data, "minValue");
    const float hi = parameter(*data, "maxValue");
    std::vector<Bin> bins(width, Bin{0, 0, 0, 0});
    // Shifts by the minimum, then stretches the range over all bins: for -1 to 1 with 256 bins the
    // factor is 128, so the value 0 lands in bin 128.
    const BinMapping map{-lo, float(width) / (hi - lo), float(width - 1)};

    if (!inputs.empty() && !info().inputs.empty() && info().inputs[0].image) {
        const InputTileGrid& grid = inputs[0];
        const lumo::imaging::TileLayout& layout = info().inputs[0].layout;
        const Recti image(info().inputs[0].image->size());
        for (uint64_t r = 0; r < grid.rows(); ++r) {
            for (uint64_t c = 0; c < grid.columns(); ++c) {
                // Edge tiles can reach past the image, and those pixels must not be counted. With
                // 256-pixel tiles and an image 300 wide, column 1 is cut to 256 .. 300, then moved
                // to 0 .. 44 for the tile's own coordinates.
                const Recti rect = layout.tileRect(int(c), int(r)) & image;
                if (rect.width() <= 0 || rect.height() <= 0 || !grid(c, r)) {
                    continue;
                }
                countAnyTile(*grid(c, r), Recti(rect.mins - rect.mins, rect.maxs - rect.mins), map,
                             bins);
            }
        }
    }

    std::vector<std::array<float, 4>> values(width);
    const bool normalize = parameter(*data, "normalize") > 0.5f;
    const bool lumSeparately = parameter(*data, "normalizeLumSeparately") > 0.0f;
    // Starting at 1 keeps the divisors nonzero when nothing was counted, and all bins then stay 0.
    uint64_t peakRGB = 1;
    uint64_t peakL = 1;
    for (const Bin& bin : bins) {
        peakRGB = std::max({peakRGB, bin[0], bin[1], bin[2]});
        peakL = std::max(peakL, bin[3]);
    }
    // Red, green and blue share one peak, which preserves their relative heights. Luminance uses
    // it too unless its own peak is requested.
    const double divisors[4] = {double(peakRGB), double(peakRGB), double(peakRGB),
                                double(lumSeparately ? peakL : peakRGB)};
    const bool root = parameter(*data, "sqrt") > 0.5f;
    for (uint32_t i = 0; i < width; ++i) {
        for (int k = 0; k < 4; ++k) {
            // The root follows the division, so a normalized peak remains 1 while a bin at 0.25
            // rises to 0.5. Raw counts above 2^24 may be rounded when stored as float.
            const double v = normalize ? double(bins[i][k]) / divisors[k] : double(bins[i][k]);
            values[i][size_t(k)] = float(root ? std::sqrt(v) : v);
        }
    }

    if (destinationTiles.rows() != 1 || destinationTiles.columns() != 1) {
        LUMO_FAIL("dsttiles.rows() == 1 && dsttiles.columns() == 1");
    }
    if (destinationTiles.rows() == 0 || destinationTiles.columns() == 0 ||
        !destinationTiles(0, 0)) {
        return;
    }
    const auto& tile = destinationTiles(0, 0);
    if (tile->width() < int(width) || tile->height() < 1) {
        LUMO_FAIL(
            "dsttiles(0, 0)->width() >= (int)histogram_size && dsttiles(0, 0)->height() >= 1");
    }
    if (tile->height() < 1) {
        return;
    }
    const auto out = tile->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->getDataTarget<lumo::imaging::PfRGBA32F>();
    float* line = out->line(0);
    // Covers the full tile width, writing zeros after the last bin: with 256 bins, pixels 256 to
    // 1023 of the row become 0 in all four channels.
    for (int x = 0; x < tile->width(); ++x) {
        for (int k = 0; k < 4; ++k) {
            line[4 * x + k] = uint32_t(x) < width ? values[size_t(x)][size_t(k)] : 0.0f;
        }
    }
}

}  // namespace filtering
}  // namespace lumo
