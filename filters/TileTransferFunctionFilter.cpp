/*
 * Applies per-tile transfer tables to the luminance of an image, adding a dither on request, and
 * writes either the new luminance or a recoloured pixel. The tile geometry comes from
 * transferTiles, here measured on the first source itself. On the CPU, the image source requests
 * the tables around an output tile, and the task's kernel copies them, blends up to nine per pixel
 * and clamps the result. The GPU half gives a shader the matching uniforms and has its own
 * rectangle rules. One process-wide switch turns the dither off for both halves.
 */
#include "filters/TileTransferFunctionFilter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/TypedTiles.h"
#include "filters/ShaderFilterTask.h"
#include "filters/TileTransferFullResolutionFilter.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "imaging/ScalingRows.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Values = ShaderFilterBase::Values;

namespace {

// Shared by every filter in the process. It is atomic because tasks may read it while another
// thread sets it.
std::atomic<bool> g_noiseDisabled{false};

const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

// Declares the inputs for both halves, so their names and ranges stay alike. Source order matters,
// since the code below addresses the image as 0 and the tables as 1.
void declareTransferInputs(FilterData& data) {
    data.addSource(FilterData::String("inputImage"));
    data.addSource(FilterData::String("transferFunctions"));
    const float tile[2] = {0.02f, 0.02f};
    const float one[2] = {1.0f, 1.0f};
    // The array tile serves as both the default and the minimum, so tiles cannot be set smaller
    // than 0.02 of the diagonal.
    data.addParameter(FilterData::String("tileSize"), 2, tile, tile, one);
    const float hw = 64.0f, hwMin = 4.0f, hwMax = 256.0f;
    data.addParameter(FilterData::String("histogramWidth"), 1, &hw, &hwMin, &hwMax, true);
    const float strength = 4.0f, strengthMin = 1.0f, strengthMax = 8.0f;
    data.addParameter(FilterData::String("structureStrength"), 1, &strength, &strengthMin,
                      &strengthMax);
    const float spread = 1.0f, spreadMin = 0.0f, spreadMax = 2.0f;
    data.addParameter(FilterData::String("structureSpread"), 1, &spread, &spreadMin, &spreadMax);
}

// First component of a parameter, or 0 when it has no values.
float value(const FilterData& data, const char* name) {
    const float* v = data.parameterValues(FilterData::String(name));
    return v ? v[0] : 0.0f;
}

// Rounds towards minus infinity, where plain integer division rounds towards 0: floorDiv(-1, 100)
// is -1, not 0. transferRect depends on this for rectangles that start left of or above the image.
// b must be positive.
int floorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Rounds up by negating twice: ceilDiv(150, 100) is -floorDiv(-150, 100) = 2.
int ceilDiv(int a, int b) {
    return -floorDiv(-a, b);
}

// The tables a rectangle of the output needs: its tiles widened by two on every side.
Recti transferRect(const TransferTiles& g, const Recti& out) {
    const int hw = g.histogramWidth;
    // With tiles of 100 and 64 samples, output columns 100 to 200 lie in tile 1; widened, that is
    // tiles -1 to 3, or samples -64 to 256. The result may be negative or pass the image's end, so
    // a caller that needs real pixels must clip it.
    const int x0 = floorDiv(out.mins.x, g.size.x) - 2;
    const int y0 = floorDiv(out.mins.y, g.size.y) - 2;
    const int x1 = ceilDiv(out.maxs.x, g.size.x) + 2;
    const int y1 = ceilDiv(out.maxs.y, g.size.y) + 2;
    return Recti(Vec2i(hw * x0, y0), Vec2i(hw * x1, y1));
}

// exp(z) as a power of two, 1.442695 being 1 / ln 2. Exponents below -127 return 0 directly.
inline float fastExp(float z) {
    const float y = z * 1.442695f;
    return y < -127.0f ? 0.0f : lumo::math::fastExp2(y);
}

// The dither's wave: three sines, each in double on a float argument, summed in float.
inline float wave(float t) {
    return float(std::sin(double(7.0f * t + 1.4f)) + std::sin(double(13.0f * t + 2.6f)) +
                 std::sin(double(19.0f * t + 1.2f)));
}

// The structure curve: an S-curve around c whose strength grows away from black and white.
float structureCurve(float v, float L, float strength, float spread) {
    // The spread moves the centre away from or towards mid-grey: 1 keeps v, 0 puts every centre at
    // 0.5, and 2 doubles the distance, so v = 0.25 becomes 0.
    const float c = (v - 0.5f) * spread + 0.5f;
    const float p = float(
        ((1.0 - std::exp(-82.0 * c * c) - std::exp(-82.0 * (c - 1.0) * (c - 1.0))) * 0.5 + 0.5) *
        strength);
    // Expects L in [0, 1], so c is positive here and the division is valid. With c = 0.5, L = 0.25
    // and strength 4 the exponent is nearly 4 and the result is 0.5 * 0.5^4, about 0.031.
    if (c > L) {
        return c * std::pow(L / c, p);
    }
    // A centre at white leaves no room above it.
    if (!(c < 1.0f)) {
        return c;
    }
    // The mirrored branch for L at or above the centre: c = 0.5, L = 0.75 and strength 4 give 0.5
    // + (1 - 0.5^4) * 0.5, about 0.969. At L = c both branches give c, so the curve has no step.
    return c + (1.0f - std::pow(1.0f - (L - c) / (1.0f - c), p)) * (1.0f - c);
}

// Gives a colour the new luminance v. It mixes 30 percent of a power curve, which keeps components
// within their range, with 70 percent of plain scaling. A grey pixel comes out as v. The result is
// not clamped; the kernel does that.
void recolour(const float rgb[3], float v, float out[3]) {
    const float L = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
    // At L near 1 the logarithm used below approaches 0 and cannot serve as a divisor, so the
    // colour is only scaled.
    if (L > 0.999f) {
        for (int k = 0; k < 3; ++k) {
            out[k] = rgb[k] * v / L;
        }
        return;
    }
    // Dividing by a luminance this small would blow up noise in the colour, so the pixel turns
    // grey.
    if (L < 0.001f) {
        out[0] = out[1] = out[2] = v;
        return;
    }
    const double lnL = std::log(double(L));
    for (int k = 0; k < 3; ++k) {
        out[k] =
            float(0.3 * std::pow(double(v), std::log(double(rgb[k])) / lnL) + 0.7 * rgb[k] * v / L);
    }
}

// Per-task values, filled once at the start of the kernel. Mode 0 reads the tables linearly, the
// other modes use smoothed reads, and mode 2 adds the structure curve.
struct TransferSettings {
    int mode = 0;
    TransferTiles tiles;
    float strength = 4.0f;
    float spread = 1.0f;
    bool noise = true;
};

// One table's value and slope at luminance L.
inline float sampleTable(const float* T, int hw, float L, int mode, float& slope) {
    // L must lie in [0, 1]. With 64 samples, L = 0.5 gives pos = 31.5, so m is 31 and f is 0.5.
    const float pos = float(hw - 1) * L;
    // Rounding to 1/65536 first means that a position a hair below a whole number, through float
    // error, counts as that number. 62.999996 gives m = 63, and f is then slightly negative.
    const int m = int(std::floor(std::round(double(pos) * 65536.0) / 65536.0));
    const float f = pos - float(m);
    const int last = hw - 1;
    // At the table's ends the indices are clamped, so the end sample is repeated instead of
    // reading into the next tile's table.
    const int m1 = std::min(std::max(m, 0), last);
    const int m2 = std::min(m + 1, last);
    // Plain linear interpolation; slope is the step between the two samples, and 0 at the last
    // sample.
    if (mode == 0) {
        slope = T[m2] - T[m1];
        return T[m1] + f * slope;
    }
    const float taps[4] = {T[std::max(m - 1, 0)], T[m1], T[m2], T[std::min(m + 2, last)]};
    // Signed distances from the position to the four taps. floorW is the Gaussian at distance 2,
    // the farthest a tap can normally be, so a tap's weight is 0 as it joins or leaves and the
    // value does not jump when m moves on.
    const float d[4] = {1.0f + f, f, f - 1.0f, f - 2.0f};
    const float floorW = fastExp(-2.56f);
    float sum = 0.0f, weights = 0.0f, slopeSum = 0.0f;
    for (int k = 0; k < 4; ++k) {
        const float w = fastExp(-0.64f * d[k] * d[k]) - floorW;
        sum += taps[k] * w;
        weights += w;
        // Taps left of the position have a positive d, so a table that climbs clearly to the right
        // makes this sum negative, and the factor -1.28 below turns it into a positive slope.
        slopeSum += d[k] * taps[k] * w * w;
    }
    slope = -1.28f * slopeSum / weights;
    return sum / weights;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The CPU side

struct TileTransferFunctionState {
    int32_t mode = 0;
    int32_t luminanceOutput = 0;
};

// Works on float RGBA only: one listed format, anything else refused, and formatOf naming it for
// every tile. The template argument of run is therefore left unnamed, and the grids are read as
// PfRGBA32F directly.
struct TileTransferFunctionKernel {
    static constexpr RawPixelFormat kFixed[1] = {lumo::imaging::PfRGBA32F};
    static constexpr const auto& kFormats = kFixed;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;
    static RawPixelFormat formatOf(const KernelTile&) { return lumo::imaging::PfRGBA32F; }

    template <RawPixelFormat>
    static void run(const KernelTile& tile, const TileTransferFunctionState& state) {
        if (tile.grids.size() != 2 || tile.grids[0].columns() == 0) {
            LUMO_FAIL("sources.size() == 2");
            return;
        }
        const lumo::imaging::TileLayout& layout = tile.info.layout;
        TransferSettings s;
        s.mode = state.mode;
        s.tiles = transferTiles(*tile.data, layout.imageSize);
        s.strength = value(*tile.data, "structureStrength");
        s.spread = value(*tile.data, "structureSpread");
        // Read once per task, so a switch in the middle of a tile cannot leave a seam inside it.
        s.noise = !TileTransferFunctionFilter::isNoiseDisabled();
        const int hw = s.tiles.histogramWidth;

        // The tables this tile reads, first channel only, in image coordinates of source 1.
        const Recti& tablesRect = tile.inputRects[1];
        // Image coordinates of the first copied sample. The column and row computed in the pixel
        // loop are relative to this point.
        const Vec2i tablesOrigin = tile.inputOrigins[1] + tablesRect.mins;
        const int tw = std::max(tablesRect.width(), 0);
        const int th = std::max(tablesRect.height(), 0);
        // A flat copy gives sampleTable a plain pointer to consecutive samples, even where the
        // source's own tiles split a table.
        std::vector<float> tables(size_t(tw) * size_t(th));
        if (tw > 0 && th > 0 && tile.grids[1].columns() > 0) {
            const lumo::imaging::RowReader<float, 4> reader(
                typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[1]), tablesRect);
            std::vector<float> row(size_t(tw) * 4);
            for (int j = 0; j < th; ++j) {
                const float* px = reader.row(j, 0, tw, row.data());
                for (int i = 0; i < tw; ++i) {
                    tables[size_t(j) * tw + i] = px[4 * i];
                }
            }
        }
        // The last tile whose table exists, per axis; none when the image holds no table.
        const Vec2i sizes = tile.inputOrigins[1] + tablesRect.maxs;
        // Counts whole tables up to the end of the loaded rectangle: 256 samples at 64 each give
        // index 3 at most. The margin in transferRect keeps an inner pixel's right and lower
        // neighbours below this limit, so the clamping in the loop only takes effect where the
        // tables end.
        const Vec2i lastTile(std::min(sizes.x / hw, s.tiles.last.x + 1) - 1,
                             std::min(sizes.y, s.tiles.last.y + 1) - 1);
        const bool haveTables = lastTile.x >= 0 && lastTile.y >= 0 && !tables.empty();

        const Recti& rect = tile.info.tileRect;
        // Limits the loops to pixels that both the output tile and the loaded input hold, so no
        // row is read past its end.
        const int width = std::min(rect.width(), tile.inputRects[0].width());
        const int height = std::min(rect.height(), tile.inputRects[0].height());
        const lumo::imaging::RowReader<float, 4> input(
            typedGrid<lumo::imaging::PfRGBA32F>(tile.grids[0]), tile.inputRects[0]);
        std::vector<float> inputRow(size_t(std::max(width, 0)) * 4);
        const bool luminance = state.luminanceOutput == 1;
        const auto storage = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>();
        // The blending weight at distance 1.5. Subtracting it brings the weight down to 0 exactly
        // where the loop stops considering tiles.
        const float edgeWeight = fastExp(-4.5f);
        for (int j = 0; j < height; ++j) {
            const float* px = input.row(j, 0, width, inputRow.data());
            // A luminance line has one float per pixel and a colour line four, which is why the
            // writes below index it differently. The format must match the one chosen in
            // createResultImage.
            float* line = luminance
                              ? storage->lockedGetDataTarget<lumo::imaging::PfR32F>()->line(j)
                              : storage->lockedGetDataTarget<lumo::imaging::PfRGBA32F>()->line(j);
            const int y = rect.mins.y + j;
            // Tile coordinates come from the image position, not from the position in the output
            // tile, so neighbouring output tiles blend the same tables at their shared border.
            const float ty = float(y) / float(s.tiles.size.y);
            const int tj = int(std::floor(ty));
            const float fy = ty - float(tj);
            // The dither depends only on image coordinates, which keeps its pattern continuous
            // across output tiles. The part that depends on y is worked out once per row.
            const float waveY = wave(float(y) + 0.1f);
            for (int i = 0; i < width; ++i) {
                const int x = rect.mins.x + i;
                float rgb[3] = {px[4 * i], px[4 * i + 1], px[4 * i + 2]};
                if (s.noise) {
                    // The wave stays within -3 to 3, so the offset is at most 1.2 * 1.5 / 256,
                    // about 0.007. One offset serves all three components, so it shifts brightness
                    // rather than hue, apart from clamping.
                    const float n = wave(waveY + wave(float(x) + 0.1f)) / 2.5f;
                    for (float& c : rgb) {
                        c = std::min(std::max(c + n * 1.5f / 256.0f, 0.0f), 1.0f);
                    }
                }
                // Inputs outside [0, 1] (float images without the dither) stay on the tables.
                const float L0 = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
                // Only NaN differs from itself, and it becomes 0 here. Without this the index
                // computed in sampleTable would be undefined.
                const float L = L0 == L0 ? std::min(std::max(L0, 0.0f), 1.0f) : 0.0f;
                float v = L;
                if (haveTables) {
                    const float tx = float(x) / float(s.tiles.size.x);
                    const int ti = int(std::floor(tx));
                    const float fx = tx - float(ti);
                    float sum = 0.0f, weights = 0.0f;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -1; dx <= 1; ++dx) {
                            // Distance to the centre of the neighbouring tile, in tiles. For a
                            // pixel in the middle of its tile fx is 0.5, so ex is 0 for its own
                            // tile and 1 or -1 for the ones beside it.
                            const float ex = fx - float(dx) - 0.5f;
                            const float ey = fy - float(dy) - 0.5f;
                            const float e = -2.0f * (ex * ex + ey * ey);
                            // -4.5 corresponds to a distance of 1.5 tiles.
                            if (e <= -4.5f) {
                                continue;
                            }
                            const float w = fastExp(e) - edgeWeight;
                            // Beyond the grid the nearest edge table stands in, so at the image's
                            // border that table is counted several times, each time with the
                            // weight of the tile it replaces.
                            const int ni = std::min(std::max(ti + dx, 0), lastTile.x);
                            const int nj = std::min(std::max(tj + dy, 0), lastTile.y);
                            const int col = ni * hw - tablesOrigin.x;
                            const int row = nj - tablesOrigin.y;
                            // Skips tables that are not wholly in the copy; the weights then leave
                            // them out too.
                            if (col < 0 || row < 0 || col + hw > tw || row >= th) {
                                continue;
                            }
                            float slope = 0.0f;
                            float a =
                                sampleTable(&tables[size_t(row) * tw + col], hw, L, s.mode, slope);
                            if (s.mode != 0) {
                                // Pulls the looked-up value back to L where the table climbs
                                // steeply, which limits how far contrast is amplified. A slope of
                                // 0.05 gives z = 0.32, so a = 0.6 at L = 0.5 becomes 0.568. From a
                                // slope of 0.125 on, the pull stays at 0.8, and falling tables get
                                // none.
                                const float q = 8.0f * slope;
                                const float z = q < 0.0f ? 0.0f : (q > 1.0f ? 0.8f : 0.8f * q);
                                a = a + (L - a) * z;
                            }
                            sum += a * w;
                            weights += w;
                        }
                    }
                    // If no table contributed, the pixel keeps its own luminance and the division
                    // by 0 is avoided.
                    v = weights > 0.0f ? sum / weights : L;
                    // Runs on the blended value, not on each table, with the pixel's own luminance
                    // as the input to the curve.
                    if (s.mode == 2) {
                        v = structureCurve(v, L, s.strength, s.spread);
                    }
                }
                if (luminance) {
                    line[i] = std::min(std::max(v, 0.0f), 1.0f);
                } else {
                    float out[3];
                    // Gets the dithered colour, so the luminance it derives belongs to the same
                    // values that led to v.
                    recolour(rgb, v, out);
                    for (int k = 0; k < 3; ++k) {
                        line[4 * i + k] = std::min(std::max(out[k], 0.0f), 1.0f);
                    }
                    line[4 * i + 3] = 1.0f;
                }
            }
        }
    }
};

class TileTransferFunctionFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    ImageSource(const SharedFilter& filter, const Vec2i& size, const std::vector<ImagePtr>& inputs,
                const Vec2i& tileSize, RawPixelFormat format, TileTransferFunctionState state)
        : CPUFilter::ImageSource(filter, size, inputs, tileSize, format), _state(state) {}

    lumo::util::SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override;
    // Source 0 is needed pixel for pixel. For the tables the geometry comes from the size of
    // source 0, and the result is clipped to the real image, which removes the negative part
    // transferRect can produce.
    Recti inputRect(const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes,
                    uint32_t index, const Recti& outputRect) override {
        if (index == 0) {
            return outputRect;
        }
        if (index != 1 || sourceSizes.size() < 2) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        const Recti ret =
            transferRect(transferTiles(*data, sourceSizes[0]), outputRect) & Recti(sourceSizes[1]);
        // This and the next check catch a table image so small that the requested tiles begin
        // beyond its end.
        if (!(ret.mins.x < sourceSizes[1].x)) {
            LUMO_FAIL("ret.xmin() < sourceSizes[1].x");
        }
        if (!(ret.mins.y < sourceSizes[1].y)) {
            LUMO_FAIL("ret.ymin() < sourceSizes[1].y");
        }
        return ret;
    }

private:
    TileTransferFunctionState _state;
};

class TileTransferFunctionFilterCPU::Task
    : public KernelTask<TileTransferFunctionKernel, TileTransferFunctionState> {
public:
    using KernelTask<TileTransferFunctionKernel, TileTransferFunctionState>::KernelTask;
};

lumo::util::SharedPtr<FilterTask> TileTransferFunctionFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The cast relies on info being a GenericCPUFilter::TaskInfo. The state is passed on to the
    // task, which does not go back to the filter for it.
    return lumo::util::SharedPtr<FilterTask>(new TileTransferFunctionFilterCPU::Task(
        this, static_cast<const GenericCPUFilter::TaskInfo&>(info), _state));
}

TileTransferFunctionFilterCPU::TileTransferFunctionFilterCPU(int32_t mode, int32_t luminanceOutput,
                                                             bool cacheTiles)
    : CPUFilter(0, cacheTiles), _mode(mode), _luminanceOutput(luminanceOutput) {
    declareTransferInputs(*this);
}

ImagePtr TileTransferFunctionFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2 || !sources[0]) {
        LUMO_FAIL("sources.size() == 2");
        return ImagePtr();
    }
    // Has to follow the same luminanceOutput test as the kernel, which writes one float per pixel
    // for 1 and four otherwise.
    const RawPixelFormat format =
        _luminanceOutput == 1 ? lumo::imaging::PfR32F : lumo::imaging::PfRGBA32F;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format,
                        TileTransferFunctionState{_mode, _luminanceOutput});
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// The GPU side

namespace {

// Without an image the size is 1 x 1, for which transferTiles gives a single tile of one pixel
// instead of failing.
Vec2i firstSourceSize(const ShaderFilterTask* task) {
    const auto& sources = task->info().sources;
    return !sources.empty() && sources[0].img ? sources[0].img->size() : Vec2i(1, 1);
}

// Takes a plain function pointer, so only lambdas without captures can be passed. The geometry is
// computed anew from the task's first source on each call.
ShaderFilterBase::Conversion fromTiles(Values (*pick)(const TransferTiles&)) {
    return ShaderFilterBase::Conversion(
        [pick](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr& data) {
            return pick(transferTiles(*data, firstSourceSize(task)));
        });
}

}  // namespace

class TileTransferFunctionFilterGPU::ImageSource : public ShaderFilterGT::ImageSource {
public:
    using ShaderFilterGT::ImageSource::ImageSource;

    Recti sourceRect(const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes,
                     uint32_t index, const Recti& outputRect) override {
        if (index == 0) {
            return outputRect;
        }
        if (index != 1 || sourceSizes.size() < 2) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        // Not clipped to the table image, unlike the CPU half, so it can start at negative samples
        // or run past the end.
        return transferRect(transferTiles(*data, sourceSizes[0]), outputRect);
    }
    Recti computableRect(const FilterDataPtr& data, const std::vector<Vec2i>& sourceSizes,
                         uint32_t index, const Recti& rect) override {
        if (index == 0) {
            return rect;
        }
        if (index != 1 || sourceSizes.empty()) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        const TransferTiles g = transferTiles(*data, sourceSizes[0]);
        const int hw = g.histogramWidth;
        // Undoes transferRect: partly covered tables are rounded away, then the margin of two
        // tiles comes off. Samples -64 to 256 at 64 each give tiles 1 to 2, and with tiles of 100
        // pixels columns 100 to 200. The margin is removed at the image's border as well, which
        // fits the unclipped rectangles from sourceRect.
        const int x0 = ceilDiv(rect.mins.x, hw) + 2;
        const int x1 = floorDiv(rect.maxs.x, hw) - 2;
        const Recti tiles(Vec2i(x0, rect.mins.y + 2), Vec2i(x1, rect.maxs.y - 2));
        // Too few tables to leave a tile after the margin means nothing can be computed.
        if (tiles.empty()) {
            return kEmpty;
        }
        return Recti(Vec2i(tiles.mins.x * g.size.x, tiles.mins.y * g.size.y),
                     Vec2i(tiles.maxs.x * g.size.x, tiles.maxs.y * g.size.y));
    }
};

TileTransferFunctionFilterGPU::TileTransferFunctionFilterGPU(int32_t mode, int32_t luminanceOutput,
                                                             bool cacheTiles)
    : ShaderFilterGT(String("filters/TileTransferFunctionFilter"), cacheTiles,
                     lumo::imaging::PfRGBA16F, 0),
      _luminanceOutput(luminanceOutput) {
    declareTransferInputs(*this);
    // The parameter is a fraction of the diagonal, but the conversion replaces it with the tile
    // size in pixels.
    addShaderProperty(String("tileSize"), String("tileSize"), fromTiles([](const TransferTiles& g) {
                          return Values{float(g.size.x), float(g.size.y), 0.0f, 0.0f};
                      }),
                      2);
    addShaderProperty(String("histogramWidth"), String("histogramWidth"), Conversion(), 1);
    addShaderProperty(String("structureStrength"), String("structureStrength"), Conversion(), 1);
    addShaderProperty(String("structureSpread"), String("structureSpread"), Conversion(), 1);
    // The table image's size as the geometry implies it, not as measured: 40 x 30 tiles with 64
    // samples give 2560 x 30.
    addShaderProperty(String("histogramImageSize"), String(), fromTiles([](const TransferTiles& g) {
                          return Values{float(g.histogramWidth * (g.last.x + 1)),
                                        float(g.last.y + 1), 0.0f, 0.0f};
                      }),
                      2);
    // Read per task, like the CPU side: a switch reaches filters made before it.
    addShaderProperty(
        String("noiseAmount"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const&, const FilterDataPtr&) {
            return Values{TileTransferFunctionFilter::isNoiseDisabled() ? 0.0f : 1.0f, 0.0f, 0.0f,
                          0.0f};
        }),
        1);
    // Modes 1 and 2 share the same lookup and differ only in the structure step, as in the CPU
    // kernel.
    setShaderProperty(String("TILE_TRANSFER_MODE"), mode == 1 || mode == 2 ? 1 : 0);
    setShaderProperty(String("APPLY_STRUCTURE"), mode == 2 ? 1 : 0);
    setShaderProperty(String("TILE_TRANSFER_OUTPUT"), luminanceOutput == 1 ? 1 : 0);
}

ImagePtr TileTransferFunctionFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // Results are half floats here, where the CPU half produces 32-bit floats, so the two agree
    // only to half precision.
    return createShaderImage<ImageSource>(
        *this, sources, _luminanceOutput == 1 ? lumo::imaging::PfR16F : lumo::imaging::PfRGBA16F);
}

// ---------------------------------------------------------------------------------------------
// The front

TileTransferFunctionFilter::TileTransferFunctionFilter(int32_t mode, int32_t luminanceOutput,
                                                       bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(
                              new TileTransferFunctionFilterCPU(mode, luminanceOutput, cacheTiles)),
                          Filter::makeSharedFilter(
                              new TileTransferFunctionFilterGPU(mode, luminanceOutput, cacheTiles)),
                          false) {}

// Affects existing filters too. A CPU task that has already read the switch finishes its tile with
// the old setting.
void TileTransferFunctionFilter::setNoiseDisabled(bool disabled) {
    g_noiseDisabled = disabled;
}

bool TileTransferFunctionFilter::isNoiseDisabled() {
    return g_noiseDisabled;
}

}  // namespace filtering
}  // namespace lumo
