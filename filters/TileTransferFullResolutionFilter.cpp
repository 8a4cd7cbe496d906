/*
 * Remaps one channel of an image through per-tile curves, with a CPU and a GPU half that share
 * their parameters and tile geometry. transferTiles turns the size parameters into whole-pixel
 * tiles, and the rectangle functions and lookups build on it. On the CPU, createResultImage makes
 * an image source whose tasks run the kernel, which copies the curves it needs, blends them per
 * pixel, optionally applies the structure step and writes the result. The GPU half passes the same
 * geometry to a shader as uniforms. Rectangles and lookups must map a pixel to a tile in the same
 * way, or a lookup would miss its curves.
 */
#include "filters/TileTransferFullResolutionFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfR16;
using lumo::imaging::PfR16F;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

using String = FilterData::String;
using Values = ShaderFilterBase::Values;

// Bits of the constructor's flags argument. The CPU code tests only the structure bit, while the
// GPU constructor turns both into shader properties.
constexpr uint32_t kStructureFlag = 2;
constexpr uint32_t kBilinearFlag = 4;

// Reads one component of a parameter. A parameter without values reads as 0, so callers that
// divide by the result have to raise it to at least 1 first, as transferTiles does.
float parameter(const FilterData& data, const char* name, int component = 0) {
    const float* values = data.parameterValues(String(name));
    return values ? values[component] : 0.0f;
}

// Both halves call this from their constructors, so they accept the same sources, in the same
// order, and the same parameter ranges. The order matters: index 0 is the image and index 1 the
// curves everywhere below.
void addTransferInputs(FilterData& data) {
    data.addSource(String("inputImage"));
    data.addSource(String("transferFunctions"));
    struct Row {
        const char* name;
        uint64_t components;
        float value[2];
        float minimum[2];
        float maximum[2];
        bool discrete;
    };
    // The second slot of each array counts only for the two-component tileSize. An original size
    // left at 0 still gives a valid geometry, because transferTiles then yields tiles of 1 x 1
    // pixel and a last index of 0.
    const Row rows[] = {{"originalWidth", 1, {0, 0}, {0, 0}, {1000000, 0}, false},
                        {"originalHeight", 1, {0, 0}, {0, 0}, {1000000, 0}, false},
                        {"tileSize", 2, {0.02f, 0.02f}, {0.005f, 0.005f}, {1, 1}, false},
                        {"histogramWidth", 1, {64, 0}, {4, 0}, {256, 0}, true},
                        {"structureStrength", 1, {4, 0}, {1, 0}, {8, 0}, false},
                        {"structureSpread", 1, {1, 0}, {0, 0}, {2, 0}, false},
                        {"selectedChannel", 1, {1, 0}, {1, 0}, {4, 0}, true}};
    for (const Row& row : rows) {
        data.addParameter(String(row.name), row.components, row.value, row.minimum, row.maximum,
                          row.discrete);
    }
}

// NaN becomes 0.
inline double clamp01(double v) {
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}

// Reduces a colour to the value that indexes the curves. The clamp is a precondition of
// blendCurves, which turns the result straight into an array index. In cases 2 and 3 the weights
// sum to 0 before the offset, so a grey pixel gives 0.5 whatever its brightness. Channels other
// than 2, 3 and 4 are treated as luma.
inline double selectedValue(int channel, double r, double g, double b) {
    switch (channel) {
        case 2:
            return clamp01(-0.169 * r - 0.331 * g + 0.5 * b + 0.5);
        case 3:
            return clamp01(0.5 * r - 0.419 * g - 0.081 * b + 0.5);
        // Half the summed distance of the components from their mean. Pure red has a mean of 0.333
        // and gives 0.5 * (0.667 + 0.333 + 0.333), about 0.67, while greys come out close to 0.
        case 4: {
            const double m = 0.333 * (r + g + b);
            // Float inputs far above 1 would read past the curves.
            return clamp01(0.5 * (std::fabs(r - m) + std::fabs(g - m) + std::fabs(b - m)));
        }
        default:
            return clamp01(0.299 * r + 0.587 * g + 0.114 * b);
    }
}

// Computes exp(-82 * v * v) as a power of two, 1.44269502 being 1 / ln 2. Exponents below -127
// return 0 without calling fastExp2. The result is 1 at v = 0 and about 0.44 at v = 0.1, so it
// matters only close to 0.
inline double gaussTable(double v) {
    const float z = float(-82.0 * v * v * 1.44269502);
    return z < -127.0f ? 0.0 : double(lumo::math::fastExp2(z));
}

// Handles a zero base apart, so that fastPow is not asked for the logarithm of 0. The base must
// not be negative; applyStructure ensures this because h lies in [0, 1].
inline double powOrZero(double z, double x) {
    if (z == 0.0) {
        return x == 0.0 ? 1.0 : 0.0;
    }
    return double(lumo::math::fastPow(float(z), float(x)));
}

// Pulls the blended value back towards the input value h.
inline double applyStructure(double h, double v, double strength) {
    // The exponent is half the strength where v is 0 or 1 and approaches the full strength in
    // between. With a strength of 4 it runs from 2 at the ends to 4 at mid-grey.
    const double x = ((1.0 - gaussTable(v) - gaussTable(v - 1.0)) * 0.5 + 0.5) * strength;
    // Here h is at least 0 and v is larger, so the division is by a positive number. An exponent
    // of 1 would return h itself, and a larger one lands beyond it: h = 0.4, v = 0.5 and x = 4
    // give 0.5 * 0.8^4, about 0.205.
    if (v > h) {
        return v * powOrZero(h / v, x);
    }
    const double rest = 1.0 - v;
    // At v = 1 (and so h = 1) there is nothing to pull back.
    if (rest < 1e-6) {
        return v;
    }
    // The same curve mirrored about white. z equals (1 - h) / (1 - v), which is 1 when h equals v,
    // so the result is then v and the two branches meet without a jump.
    const double z = 1.0 - (h - v) / rest;
    return v + rest * (1.0 - powOrZero(z, x));
}

// Applies the change from h to v to a whole colour and sets alpha to 1. Between the two special
// cases it mixes a power curve (0.3) with plain scaling by v / h (0.7). If v equals h, both parts
// return c[i], so an unchanged value leaves a colour within [0, 1] as it was.
void recolor(const double c[3], double h, double v, float out[4]) {
    out[3] = 1.0f;
    // Near h = 1 the logarithm approaches 0 and k would blow up, so the colour is only scaled.
    // This branch does not clamp its output.
    if (h > 0.999) {
        for (int i = 0; i < 3; ++i) {
            out[i] = float(c[i] * (v / h));
        }
        return;
    }
    // Near black, v / h and the logarithm of h are both unusable, so the pixel becomes a grey of
    // value v.
    if (h < 0.001) {
        out[0] = out[1] = out[2] = float(v);
        return;
    }
    const double k = 1.0 / std::log(h);
    for (int i = 0; i < 3; ++i) {
        // The exponent is log(c) / log(h), which maps a component equal to h exactly to v. For h =
        // 0.25, v = 0.5 and c = 0.0625 the exponent is 2, q is 0.25 and the output is 0.3 * 0.25 +
        // 0.7 * 2 * 0.0625 = 0.1625. A component of 0 gives an infinite exponent, which makes q 0
        // for v below 1.
        const double q = std::pow(v, std::log(c[i]) * k);
        out[i] = float(clamp01(0.3 * q + (0.7 * v / h) * c[i]));
    }
}

// Brings integer samples to [0, 1]. Other sample types pass through unscaled and may lie outside
// that range, which is why selectedValue clamps.
template <typename T>
double normalised(T v) {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return v / 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return v / 65535.0;
    } else {
        return v;
    }
}

// The formats that get their own instance of the kernel. The kernel's kUnlisted setting covers the
// rest by reading them as float RGBA.
constexpr RawPixelFormat kTransferInputFormats[2] = {PfRGB8, PfRGB16};

// What one task needs of the curves: a flat copy of the transfer functions under source 1's
// rectangle, addressed by tile.
struct Curves {
    // One float per curve sample, row by row. origin.x counts tiles while width counts samples, so
    // a column is the tile distance times hw.
    std::vector<float> samples;
    Vec2i origin{0, 0};
    int width = 0;
    int height = 0;
    int hw = 1;
    // The first sample of tile (tx, ty), or null when the copy does not hold it.
    const float* tile(int tx, int ty) const {
        // With origin.x = 3, hw = 64 and a width of 256 the copy holds tiles 3 to 6: tile 4 starts
        // at column 64, and tile 7 would start at 256 and gives null. A tile whose curve is cut
        // off at the right edge is also refused, so the caller may read all hw samples.
        const int column = (tx - origin.x) * hw;
        const int row = ty - origin.y;
        if (column < 0 || column + hw > width || row < 0 || row >= height) {
            return nullptr;
        }
        return samples.data() + size_t(row) * size_t(width) + size_t(column);
    }
};

// Copies the first of the four channels out of source 1 for one task. An empty rectangle or grid
// leaves width and height at 0, so every tile() lookup returns null and the pixels keep their
// input value.
Curves copyCurves(const lumo::imaging::TileArray& grid, const Recti& rect, const Vec2i& origin,
                  int hw) {
    Curves curves;
    curves.hw = hw;
    if (rect.empty() || grid.columns() == 0) {
        return curves;
    }
    curves.width = rect.width();
    curves.height = rect.height();
    // Adding the origin turns the rectangle into image coordinates. The division is exact only
    // when the left edge falls on a tile boundary, which transferSourceRect ensures by building it
    // as a multiple of the histogram width.
    curves.origin = Vec2i((rect.mins.x + origin.x) / hw, rect.mins.y + origin.y);
    curves.samples.resize(size_t(curves.width) * size_t(curves.height));
    const lumo::imaging::RowReader<float, 4> reader(typedGrid<PfRGBA32F>(grid), rect);
    lumo::imaging::RowBuffers<float, 4> buffer(1, curves.width);
    for (int y = 0; y < curves.height; ++y) {
        const float* row = reader.row(y, 0, curves.width, buffer[0]);
        for (int x = 0; x < curves.width; ++x) {
            curves.samples[size_t(y) * size_t(curves.width) + size_t(x)] = row[4 * x];
        }
    }
    return curves;
}

// Ties a pixel of the level being rendered to the full-resolution tiles: level is the size of that
// image, tiles.original the size the tiles were measured on.
struct PixelMapping {
    TransferTiles tiles;
    Vec2i level;
};

// The blended curve value of level pixel p for channel value h. Pixel math is in double: the
// colour output amplifies the rounding of h where h nears 1.
double blendCurves(const Curves& curves, const PixelMapping& m, int px, int py, double h) {
    const TransferTiles& g = m.tiles;
    // Scales the pixel up to full resolution, so pixel 10 of a 1000 wide level of a 4000 wide
    // original becomes 40. The product needs 64 bits because both factors can be large. fullTiles
    // uses the same truncating division; the two must stay alike so that the curves looked up here
    // were requested.
    const int64_t fx = int64_t(px) * g.original.x / std::max(m.level.x, 1);
    const int64_t fy = int64_t(py) * g.original.y / std::max(m.level.y, 1);
    const int tx = int(fx / g.size.x);
    const int ty = int(fy / g.size.y);
    // Position in tile units with tile centres on the integers. For fx = 150 and tiles of 100 this
    // is 1 - 0.5 + 0.5 = 1, the centre of tile 1.
    const double ppx = double(tx) - 0.5 + double(fx % g.size.x) / double(g.size.x);
    const double ppy = double(ty) - 0.5 + double(fy % g.size.y) / double(g.size.y);
    // Linear interpolation between neighbouring samples. With 64 samples and h = 0.5, s is 31.5,
    // so samples 31 and 32 count half each. When s is whole, lo equals hi, a is 0 and the one
    // sample gets the full weight. h must lie in [0, 1] to keep both indices inside the curve.
    const double s = double(g.histogramWidth - 1) * h;
    const int lo = int(std::floor(s));
    const int hi = int(std::ceil(s));
    const double a = double(hi) - s;
    double weights = 0.0;
    double sum = 0.0;
    // The 3 x 3 neighbourhood is cut at the grid's border, so a corner pixel blends at most four
    // tiles. Dividing by the summed weights makes up for the tiles left out.
    const int y0 = std::max(0, std::min(ty - 1, g.last.y));
    const int y1 = std::max(0, std::min(ty + 1, g.last.y));
    const int x0 = std::max(0, std::min(tx - 1, g.last.x));
    const int x1 = std::max(0, std::min(tx + 1, g.last.x));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double dx = ppx - double(x);
            const double dy = ppy - double(y);
            const double d2 = dx * dx + dy * dy;
            const float* curve = curves.tile(x, y);
            if (d2 >= 2.25 || !curve) {
                continue;
            }
            // A falloff that is 1 at a tile's centre, about 0.16 at distance 1 and 0 at distance
            // 1.5, which is where the test above cuts it off (2.25 is 1.5 squared). Because it
            // reaches 0 there, a tile enters or leaves the blend without a visible step. Changing
            // one constant means changing the others.
            const double w = ((d2 * -0.105302788 + 0.656415045) * d2 - 1.3882829) * d2 + 1.0;
            weights += w;
            sum += w * (double(curve[lo]) * a + double(curve[hi]) * (1.0 - a));
        }
    }
    // Without curves (a transfer image too small) the value stays.
    return weights > 0.0 ? sum / weights : h;
}

// Renders one output tile. Rows are read relative to inputRect, which for source 0 equals the
// output rectangle, while blendCurves needs level coordinates and so gets tileRect.mins added. PF
// must have at least three channels.
template <RawPixelFormat PF>
void transferTile(const SharedPtr<lumo::imaging::ImageTile>& result,
                  const lumo::imaging::TileArray& grid, const Recti& inputRect,
                  const Curves& curves, const PixelMapping& mapping, const Recti& tileRect,
                  const FilterData& data, uint32_t flags, int32_t mode) {
    using T = SampleOf<PF>;
    constexpr int N = kChannelsOf<PF>;
    const int channel = int(parameter(data, "selectedChannel"));
    const double strength = parameter(data, "structureStrength");
    const bool structure = (flags & kStructureFlag) != 0;
    const lumo::imaging::RowReader<T, N> in(typedGrid<PF>(grid), inputRect);
    lumo::imaging::RowBuffers<T, N> buffer(1, inputRect.width());
    auto storage = result->getTargetStorage<lumo::imaging::RawImageStorage>();
    // Only the target that matches the mode is locked; the other pointer stays empty and must not
    // be touched. The choice has to agree with the pixel format picked in createResultImage.
    const auto grey = mode == 1 ? storage->lockedGetDataTarget<PfR16>()
                                : lumo::imaging::RawImageStorage::DataPtr<PfR16>();
    const auto colour = mode == 1 ? lumo::imaging::RawImageStorage::DataPtr<PfRGBA32F>()
                                  : storage->lockedGetDataTarget<PfRGBA32F>();
    for (int y = 0; y < tileRect.height(); ++y) {
        const T* row = in.row(y, 0, tileRect.width(), buffer[0]);
        for (int x = 0; x < tileRect.width(); ++x) {
            const double c[3] = {normalised(row[N * x]), normalised(row[N * x + 1]),
                                 normalised(row[N * x + 2])};
            const double h = selectedValue(channel, c[0], c[1], c[2]);
            double v = blendCurves(curves, mapping, tileRect.mins.x + x, tileRect.mins.y + y, h);
            if (structure) {
                v = applyStructure(h, v, strength);
            }
            if (mode == 1) {
                // Rounds to the nearest 16-bit step, so 0.5 becomes 32768. The comparison below
                // sends negative values and NaN to 0, since converting those to uint16_t would be
                // undefined.
                const double scaledValue = std::floor(v * 65535.0 + 0.5);
                grey->pixel(x, y)[0] =
                    uint16_t(scaledValue > 0.0 ? std::min(scaledValue, 65535.0) : 0.0);
            } else {
                recolor(c, h, v, colour->pixel(x, y));
            }
        }
    }
}

// The tile range [first, last] of a full-resolution pixel range along one axis, for the output
// range [lo, hi) of a level of extent s.
void fullTiles(int lo, int hi, int s, int original, int tile, int* first, int* last) {
    // The last tile comes from the last pixel inside the range, hence end - 1. For pixels 100 to
    // 200 of a 1000 wide level, an original of 4000 and tiles of 100, the full-resolution pixels
    // 400 and 796 give tiles 4 to 7.
    const int end = std::min(hi, s);
    *first = int(int64_t(original) * lo / std::max(s, 1)) / tile;
    *last = int(int64_t(original) * (end - 1) / std::max(s, 1)) / tile;
}

}  // namespace

TransferTiles transferTiles(const FilterData& data) {
    return transferTiles(
        data, Vec2i(int(parameter(data, "originalWidth")), int(parameter(data, "originalHeight"))));
}

// Tile sizes are fractions of the image diagonal on both axes, so equal components give square
// tiles. A 4000 x 3000 image has a diagonal of 5000; at 0.02 its tiles are 100 x 100 and the last
// indices are 39 and 29.
TransferTiles transferTiles(const FilterData& data, const Vec2i& imageSize) {
    TransferTiles g;
    g.original = imageSize;
    const float w = float(g.original.x);
    const float h = float(g.original.y);
    const float diag = std::sqrt(w * w + h * h);
    // A tile of at least one pixel keeps the divisions by g.size here and in the callers valid for
    // tiny images.
    g.size = Vec2i(std::max(1, int(parameter(data, "tileSize", 0) * diag)),
                   std::max(1, int(parameter(data, "tileSize", 1) * diag)));
    // An index, not a count. A partial tile at the right or bottom edge has its own index.
    g.last =
        Vec2i(std::max(g.original.x - 1, 0) / g.size.x, std::max(g.original.y - 1, 0) / g.size.y);
    g.histogramWidth = std::max(int(parameter(data, "histogramWidth")), 1);
    return g;
}

// Source 0 is read pixel for pixel. For source 1 the result covers the curves of the tiles under
// the output plus one tile on every side, which is the reach of blendCurves.
Recti transferSourceRect(const FilterData& data, const std::vector<Vec2i>& sourceSizes,
                         uint32_t index, const Recti& outputRect) {
    if (index == 0) {
        return outputRect;
    }
    if (index != 1 || sourceSizes.size() < 2) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const TransferTiles g = transferTiles(data);
    const Vec2i s0 = sourceSizes[0];
    int tx0 = 0, tx1 = 0, ty0 = 0, ty1 = 0;
    fullTiles(outputRect.mins.x, outputRect.maxs.x, s0.x, g.original.x, g.size.x, &tx0, &tx1);
    fullTiles(outputRect.mins.y, outputRect.maxs.y, s0.y, g.original.y, g.size.y, &ty0, &ty1);
    const int hw = g.histogramWidth;
    // Tiles 4 to 7 with 64 samples each become columns 192 to 576, which are tiles 3 to 8.
    // Clipping to the image removes the ring at the border, and blendCurves skips what is gone.
    return Recti(Vec2i((tx0 - 1) * hw, ty0 - 1), Vec2i((tx1 + 2) * hw, ty1 + 2)) &
           Recti(sourceSizes[1]);
}

// ---------------------------------------------------------------------------------------------
// The front

TileTransferFullResolutionFilter::TileTransferFullResolutionFilter(uint32_t flags, int32_t mode,
                                                                   bool flag)
    : GPUAutoSwitchFilter(
          Filter::makeSharedFilter(new TileTransferFullResolutionFilterCPU(flags, mode, flag)),
          Filter::makeSharedFilter(new TileTransferFullResolutionFilterGPU(flags, mode, flag)),
          false) {}

// ---------------------------------------------------------------------------------------------
// CPU

TileTransferFullResolutionFilterCPU::TileTransferFullResolutionFilterCPU(uint32_t flags,
                                                                         int32_t mode, bool flag)
    : CPUFilter(0, flag), _flags(flags), _mode(mode) {
    addTransferInputs(*this);
}

ImagePtr TileTransferFullResolutionFilterCPU::createResultImage(
    const std::vector<ImagePtr>& sources) {
    if (sources.size() < 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    const TransferTiles g = transferTiles(*this);
    const Vec2i needed((g.last.x + 1) * g.histogramWidth, g.last.y + 1);
    // Curves for 40 x 30 tiles with 64 samples need an image of 2560 x 30. A smaller one is logged
    // and the result is still built; tiles without a curve then drop out of the blend.
    if (sources[1]->size().x < needed.x || sources[1]->size().y < needed.y) {
        LUMO_LOGF(ERROR,
                  "TileTransferFullResolutionFilter: the transfer functions (%* x %*) do "
                  "not cover the %* x %* tiles of the image") %
            sources[1]->size().x % sources[1]->size().y % (g.last.x + 1) % (g.last.y + 1);
    }
    // The kernel writes 16-bit grey for mode 1 and float RGBA otherwise, so the format chosen here
    // must follow the same test.
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(),
                        _mode == 1 ? PfR16 : PfRGBA32F, _flags, _mode);
    return lumo::imaging::Image::create(source->selfRef());
}

TileTransferFullResolutionFilterCPU::ImageSource::ImageSource(
    const SharedFilter& filter, const Vec2i& size, const std::vector<ImagePtr>& inputs,
    const Vec2i& tileSize, RawPixelFormat pixelFormat, uint32_t flags, int32_t mode)
    : CPUFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat),
      _flags(flags),
      _mode(mode) {}

SharedPtr<FilterTask> TileTransferFullResolutionFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast relies on info being a GenericCPUFilter::TaskInfo. Flags and mode are copied into
    // the task, so the kernel needs nothing from the filter object.
    return SharedPtr<FilterTask>(new Task(this,
                                          static_cast<const GenericCPUFilter::TaskInfo&>(info),
                                          TileTransferTaskState{_flags, _mode}));
}

Recti TileTransferFullResolutionFilterCPU::ImageSource::inputRect(
    const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes, uint32_t index,
    const Recti& outputRect) {
    return transferSourceRect(*data, sourceSizes, index, outputRect);
}

struct TileTransferKernel {
    static constexpr const auto& kFormats = kTransferInputFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::ReadAsFloatRgba;

    // Runs once per output tile and format. It needs grids, rectangles and origins for both
    // sources, then copies the curves a single time before the pixel loop.
    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const TileTransferTaskState& state) {
        if (tile.grids.size() < 2 || tile.inputRects.size() < 2 || tile.inputOrigins.size() < 2) {
            LUMO_FAIL("false");
            return;
        }
        const PixelMapping mapping{transferTiles(*tile.data), tile.info.layout.imageSize};
        const Curves curves = copyCurves(tile.grids[1], tile.inputRects[1], tile.inputOrigins[1],
                                         mapping.tiles.histogramWidth);
        transferTile<PF>(tile.result, tile.grids[0], tile.inputRects[0], curves, mapping,
                         tile.info.tileRect, *tile.data, state.flags, state.mode);
    }
};

// Defined after TileTransferKernel is complete, since the header only forward declares it.
TileTransferFullResolutionFilterCPU::Task::~Task() = default;

// ---------------------------------------------------------------------------------------------
// GPU

namespace {

Values pair(float x, float y) {
    return Values{x, y, 0.0f, 0.0f};
}

// A two-component uniform taken from the transfer tile geometry of the task's parameters.
template <class Pick>
ShaderFilterBase::Conversion geometryProperty(const Pick& pick) {
    // pick is captured by value, and the geometry is worked out from the data passed to each call,
    // so a parameter changed after construction is picked up.
    return ShaderFilterBase::Conversion(
        [pick](const Values&, const ShaderFilterTask* const&, const FilterDataPtr& data) {
            const Vec2i v = pick(transferTiles(*data));
            return pair(float(v.x), float(v.y));
        });
}

}  // namespace

TileTransferFullResolutionFilterGPU::TileTransferFullResolutionFilterGPU(uint32_t flags,
                                                                         int32_t mode, bool flag)
    : ShaderFilterGT(String("filters/tiletransferfullresolution"), flag, PfRGBA16F, 0),
      _mode(mode) {
    addTransferInputs(*this);
    // Flags and mode are fixed at construction, so they are set once as shader properties, while
    // the uniforms below are read from parameters or computed by a conversion.
    setShaderProperty(String("APPLY_STRUCTURE"), (flags & kStructureFlag) ? 1 : 0);
    setShaderProperty(String("BILINEAR_INTERPOLATION"), (flags & kBilinearFlag) ? 1 : 0);
    setShaderProperty(String("TILE_TRANSFER_OUTPUT"), mode == 1 ? 1 : 0);
    const Conversion none;
    addShaderProperty(String("tileSize"), String("tileSize"), none, 0);
    addShaderProperty(String("histogramWidth"), String("histogramWidth"), none, 0);
    addShaderProperty(
        String("imageSize"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const ImagePtr& image = task->info().sources[0].img;
            const Vec2i size = image ? image->size() : Vec2i(0, 0);
            return pair(float(size.x), float(size.y));
        }),
        2);
    addShaderProperty(String("originalImageSize"), String(),
                      geometryProperty([](const TransferTiles& g) { return g.original; }), 2);
    addShaderProperty(String("structureStrength"), String("structureStrength"), none, 0);
    addShaderProperty(String("structureSpread"), String("structureSpread"), none, 0);
    addShaderProperty(String("fullTileSize"), String(),
                      geometryProperty([](const TransferTiles& g) { return g.size; }), 2);
    // fullTileNum carries the last tile index: an image 40 tiles wide passes 39.
    addShaderProperty(String("fullTileNum"), String(),
                      geometryProperty([](const TransferTiles& g) { return g.last; }), 2);
    addShaderProperty(String("selectedChannel"), String("selectedChannel"), none, 0);
}

ImagePtr TileTransferFullResolutionFilterGPU::createResultImage(
    const std::vector<ImagePtr>& sources) {
    if (sources.size() < 2 || !sources[0] || !sources[1]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources, _mode == 1 ? PfR16F : PfRGBA16F);
}

Recti TileTransferFullResolutionFilterGPU::ImageSource::sourceRect(
    const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes, uint32_t index,
    const Recti& outputRect) {
    return transferSourceRect(*data, sourceSizes, index, outputRect);
}

// The reverse of sourceRect: which output pixels can be computed from the given part of a source.
// With tiles of 100, 64 samples, an original of 4000 and a level of 1000, columns 192 to 576 hold
// tiles 3 to 8, which leaves tiles 4 to 7 and so pixels 100 to 200.
Recti TileTransferFullResolutionFilterGPU::ImageSource::computableRect(
    const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes, uint32_t index,
    const Recti& sourceRect) {
    if (index == 0) {
        return sourceRect;
    }
    if (index != 1 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    const TransferTiles g = transferTiles(*data);
    const int hw = g.histogramWidth;
    const Vec2i s0 = sourceSizes[0];
    // The tiles whose curves lie wholly inside the rectangle, less the ring each pixel reads.
    int cx0 = (sourceRect.mins.x + hw - 1) / hw;
    int cx1 = sourceRect.maxs.x / hw - 1;
    int cy0 = sourceRect.mins.y;
    int cy1 = sourceRect.maxs.y - 1;
    // An inner tile needs its neighbour's curves, so one tile comes off each side. At the edge of
    // the grid there is no neighbour to miss and the tile stays.
    cx0 += cx0 > 0 ? 1 : 0;
    cx1 -= cx1 < g.last.x ? 1 : 0;
    cy0 += cy0 > 0 ? 1 : 0;
    cy1 -= cy1 < g.last.y ? 1 : 0;
    // Finds the pixel range by testing pixels from both ends with the same division fullTiles
    // uses. Inverting the formula instead could be off by one pixel through rounding. tileOf never
    // decreases with i, so the first hit from either end is the bound.
    const auto axis = [](int extent, int original, int tile, int lower, int upper, int* lo,
                         int* hi) {
        *lo = 0;
        *hi = 0;
        const auto tileOf = [&](int i) {
            return int(int64_t(i) * original / std::max(extent, 1)) / tile;
        };
        for (int i = 0; i < extent; ++i) {
            if (tileOf(i) >= lower) {
                *lo = i;
                break;
            }
        }
        for (int i = extent - 1; i >= 0; --i) {
            if (tileOf(i) <= upper) {
                *hi = i + 1;
                break;
            }
        }
    };
    Vec2i mins, maxs;
    axis(s0.x, g.original.x, g.size.x, cx0, cx1, &mins.x, &maxs.x);
    axis(s0.y, g.original.y, g.size.y, cy0, cy1, &mins.y, &maxs.y);
    const Recti ret(mins, maxs);
    if (!((ret & Recti(s0)) == ret)) {
        LUMO_FAIL("(ret & Recti(sourceSizes[0])) == ret");
    }
    return ret & Recti(s0);
}

}  // namespace filtering
}  // namespace lumo
