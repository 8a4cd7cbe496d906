/*
 * Adjusts the luminance of a processed image so that its local differences approach targets
 * derived from an input image. For an output tile, inputRect asks for a patch with a margin as
 * wide as the diffusion reaches. The kernel opens that patch, reads both luminances, runs the row
 * and column solves, and writes colours or plain 16-bit luminance depending on the channel mode.
 * The margin and the solver derive their step from the same parameters through gradfixLevelStep,
 * so a change to the step moves both.
 */
#include "filters/GradfixFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/GradfixSolve.h"
#include "filters/SameSizeSources.h"
#include "filters/TexturePixels.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

const ParameterSpec kParameters[] = {
    {"strength", 1.0f, 0.0f, 1.0f},        {"numberOfTimesteps", 2.0f, 1.0f, 10.0f},
    {"deltaT", 10.0f, 0.0f, 100.0f},       {"originalWidth", 0.0f, 0.0f, 1000000.0f},
    {"sharpenStrength", 1.0f, 0.0f, 4.0f}, {"sharpenSigma", 6.0f, 1.0f, 20.0f},
    {"equalizeKappa", 0.12f, 0.02f, 0.2f}, {"equalizeGamma", 0.6f, 0.2f, 1.0f},
};
// Registered for modifier mode 3 alone, so reading them in another mode would ask for parameters
// the filter does not have.
const ParameterSpec kModifierBounds[] = {
    {"modifier_A", 1.5f, 0.0f, 5.0f},
    {"modifier_B", 20.0f, 0.0f, 255.0f},
    {"modifier_C", 15.0f, 0.0f, 15.0f},
    {"modifier_D", 255.0f, 0.0f, 255.0f},
};

// Brings the modifiers given on a 0 to 255 scale to the unit scale of the luminance.
constexpr float kInv255 = 0.003921569f;

float value(const FilterData& data, const char* name) {
    return clampedParameter(data, String(name));
}

int timesteps(const FilterData& data) {
    // The cast drops the fraction: 2.9 means 2 steps.
    return static_cast<int>(value(data, "numberOfTimesteps"));
}

// What one task reads of the parameters, each within its range.
struct Settings {
    int steps;
    float tau;
    float strength;
    gradfix::Targets targets;

    // levelWidth is the width of the image being computed, which sets how far deltaT is scaled
    // down. The last argument lets Targets read the modifier bounds in mode 3.
    Settings(const FilterData& data, int mode, int levelWidth)
        : steps(timesteps(data)),
          tau(gradfixLevelStep(data, levelWidth)),
          strength(value(data, "strength")),
          targets(data, mode, mode == 3) {}
};

void diffuse(const Settings& s, int width, int height, gradfix::Buffers& buf) {
    // The negated test also stops on a NaN step; u then keeps the initial luminance.
    if (!(s.tau > 0.0f) || s.steps <= 0) {
        return;
    }
    float* u = buf.u.data();
    const float* g = buf.yin.data();
    // A step solves all rows and then all columns in place, so the columns start from what the
    // rows have just produced. The stride is 1 along a row and the patch width along a column.
    for (int step = 0; step < s.steps; ++step) {
        for (int y = 0; y < height; ++y) {
            const size_t row = size_t(y) * size_t(width);
            gradfix::solveLine(s.tau, s.targets, u + row, g + row, u + row, 1, width, buf);
        }
        for (int x = 0; x < width; ++x) {
            gradfix::solveLine(s.tau, s.targets, u + x, g + x, u + x, size_t(width), height, buf);
        }
    }
}

// The luminance of "inputImage" over the patch: 8-bit RGB and 16-bit RGBA as stored, every
// other format read as float RGBA.
constexpr RawPixelFormat kLuminanceFormats[] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGBA16};

using ReadLuminance = void (*)(const lumo::imaging::TileArray& grid, const Recti& rect,
                               gradfix::Buffers& buf);

void readInitial(const lumo::imaging::TileArray& grid, const Recti& rect, int channelMode,
                 gradfix::Buffers& buf) {
    // Mode 1 takes the second image as a single 16-bit channel that already is the luminance;
    // otherwise the luminance is computed from its colours.
    if (channelMode != 1) {
        gradfix::readProcessedLuminance(grid, rect, buf);
        return;
    }
    const int width = rect.width();
    const lumo::imaging::RowReader<uint16_t, 1> reader(typedGrid<lumo::imaging::PfR16>(grid), rect);
    lumo::imaging::RowBuffers<uint16_t, 1> rows(1, width);
    for (int y = 0; y < rect.height(); ++y) {
        const uint16_t* in = reader.row(y, 0, width, rows[0]);
        float* out = buf.u0.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            out[x] = texturekernel::toUnit(in[x]);
        }
    }
}

void writeLuminance(const lumo::util::SharedPtr<lumo::imaging::ImageTile>& result, const Recti& dst,
                    const Vec2i& origin, int width, const gradfix::Buffers& buf) {
    const auto out = result->getTargetStorage<lumo::imaging::RawImageStorage>()
                         ->getDataTarget<lumo::imaging::PfR16>();
    for (int y = 0; y < dst.height(); ++y) {
        // The patch begins at origin, not at the tile: with dst starting at (64, 0), origin (54,
        // 0) and width 84, the first output row starts at element 10.
        const float* v = buf.u.data() + size_t(dst.mins.y + y - origin.y) * size_t(width) +
                         (dst.mins.x - origin.x);
        uint16_t* line = out->line(y);
        for (int x = 0; x < dst.width(); ++x) {
            line[x] = texturekernel::fromUnit<uint16_t>(v[x]);
        }
    }
}

}  // namespace

namespace gradfix {

Targets::Targets(const FilterData& data, int rule, bool bounds)
    : rule(rule),
      sharpenStrength(value(data, "sharpenStrength")),
      kappa(value(data, "equalizeKappa")),
      gamma(value(data, "equalizeGamma")) {
    if (bounds) {
        a = value(data, "modifier_A");
        b = value(data, "modifier_B") * kInv255;
        c = value(data, "modifier_C");
        d = value(data, "modifier_D") * kInv255;
    }
}

float Targets::operator()(float dg, float du) const {
    switch (rule) {
        case 0:
            // Where the guide's difference is larger or has the opposite sign, the target
            // overshoots it by half: dg = 0.4 and du = 0.2 give 0.5. Otherwise du is kept.
            return std::fabs(dg) > std::fabs(du) || dg * du < 0.0f ? du + 1.5f * (dg - du) : du;
        case 1:
            return dg * (1.0f + sharpenStrength);
        case 2: {
            // The small constant keeps e above zero for a flat spot, so the division below is
            // defined.
            const double e = double(std::fabs(dg)) + double(0.0025f);
            const double v = e / double(kappa);
            // Differences at or above kappa stay unchanged, as does a NaN.
            if (!(v < 1.0)) {
                return dg;
            }
            // This equals dg * v^(gamma - 1), which lifts small differences when gamma is below 1
            // and meets the unchanged branch at v = 1. With kappa 0.12, gamma 0.5 and dg = 0.0275,
            // v is 0.25, the factor is 2 and the target about 0.055.
            return float(double(dg) * (double(kappa) / e) *
                         double(lumo::math::fastPow(float(v), gamma)));
        }
        case 3: {
            // The size of du is kept within l and h, and the sign comes from dg. With a = 1.5, b =
            // 0.08, c = 15, d = 1 and dg = -0.02, the range is 0.03 to 0.3, so du = 0.01 gives
            // -0.03. Taking the minimum with h keeps l from exceeding h.
            const float adg = std::fabs(dg);
            const float h = std::min(c * adg, d);
            const float l = std::min(std::min(a * adg, b), h);
            const float adu = std::fabs(du);
            const float magnitude = adu < l ? l : std::min(adu, h);
            return dg >= 0.0f ? magnitude : -magnitude;
        }
        // An unknown rule asks for no difference at all.
        default:
            return 0.0f;
    }
}

bool Buffers::allocate(int width, int height) {
    // The product is taken in 64 bits so that it cannot overflow before the check. The limit is on
    // the area, so a long narrow patch may exceed kGradfixMaxPatch on one side.
    const uint64_t count = uint64_t(width) * uint64_t(height);
    const uint64_t limit = uint64_t(kGradfixMaxPatch) * uint64_t(kGradfixMaxPatch);
    if (width <= 0 || height <= 0 || count > limit) {
        return false;
    }
    // The line arrays fit the longer side because the same buffers serve both rows and columns.
    const size_t line = size_t(std::max(width, height));
    try {
        yin.resize(size_t(count));
        u0.resize(size_t(count));
        u.resize(size_t(count));
        t.resize(line);
        b.resize(line);
        d.resize(line);
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into the same false result as a bad size, and
        // Patch::open reports it.
        return false;
    }
    return true;
}

// Fills the patch for a tile and returns false when there is nothing to compute or the inputs do
// not fit together; the kernel then leaves the result untouched.
bool Patch::open(const KernelTile& tile) {
    if (tile.grids.size() != 2 || tile.inputRects.size() != 2 || tile.inputOrigins.size() != 2) {
        LUMO_FAIL("sources.size() == 2");
        return false;
    }
    rect = tile.inputRects[0];
    // rect counts from the start of the source's grid, while origin and dst are in image
    // coordinates, the form the writers need.
    origin = rect.mins + tile.inputOrigins[0];
    dst = tile.info.tileRect;
    // An empty tile is not an error, so it returns without a report.
    if (dst.empty()) {
        return false;
    }
    // Both luminances are stored at the same index in equally sized buffers, so the two rectangles
    // must cover the same image area once their origins are added. The patch must also contain
    // dst, or the writers would index outside the buffers.
    if (tile.inputRects[1] + tile.inputOrigins[1] != rect + tile.inputOrigins[0] ||
        !(rect + tile.inputOrigins[0]).contains(dst)) {
        LUMO_FAIL("inputRects[1] == inputRects[0]");
        return false;
    }
    if (!buf.allocate(rect.width(), rect.height())) {
        LUMO_FAIL("buffers.allocate()");
        return false;
    }
    return true;
}

void readProcessedLuminance(const lumo::imaging::TileArray& grid, const Recti& rect, Buffers& buf) {
    const int width = rect.width();
    const lumo::imaging::RowReader<float, 4> reader(typedGrid<lumo::imaging::PfRGBA32F>(grid),
                                                    rect);
    lumo::imaging::RowBuffers<float, 4> rows(1, width);
    for (int y = 0; y < rect.height(); ++y) {
        const float* in = reader.row(y, 0, width, rows[0]);
        // Patch rows are packed without padding, the layout that diffuse and the writers also
        // assume.
        float* out = buf.u0.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            out[x] = luminance(finite(in[4 * x]), finite(in[4 * x + 1]), finite(in[4 * x + 2]));
        }
    }
}

}  // namespace gradfix

// Must run before any of the values are read; the mode decides whether the modifier bounds exist.
void addGradfixParameters(FilterData& data, int modifierMode) {
    addParameters(data, kParameters);
    if (modifierMode == 3) {
        addParameters(data, kModifierBounds);
    }
}

float gradfixLevelScale(const FilterData& data, int levelWidth) {
    const float original = value(data, "originalWidth");
    // An originalWidth of 0 means no scaling. Otherwise a level 512 pixels wide from an original
    // of 2048 gives 0.25.
    return original < 1.1920929e-7f ? 1.0f : float(levelWidth) / original;
}

float gradfixLevelStep(const FilterData& data, int levelWidth) {
    const float s = gradfixLevelScale(data, levelWidth);
    // Diffusion spreads with the square root of the step, so the step shrinks with the square of
    // the scale to cover the same part of the picture: deltaT 10 at scale 0.25 becomes 0.625.
    return (value(data, "deltaT") * s) * s;
}

int gradfixReach(float tau, int steps) {
    constexpr int kLeast = 5;
    if (!(tau > 0.0f) || steps <= 0) {
        return kLeast;
    }
    // The inverse of one line's system falls off by r per pixel.
    const double t = tau;
    // r is the smaller root of t*r*r - (1 + 2t)*r + t = 0 and lies below 1. For t = 2 it is (5 -
    // 3) / 4 = 0.5.
    const double r = (1.0 + 2.0 * t - std::sqrt(1.0 + 4.0 * t)) / (2.0 * t);
    // The distance at which the influence has dropped to 2^-17: about 17 pixels for r = 0.5, and
    // twice that for two steps.
    const double reach = std::ceil(17.0 * std::log(2.0) / -std::log(r));
    // Capped while still a double, since converting a value too large for int is undefined.
    return int(std::min(std::max(double(kLeast), reach * steps), double(1 << 30)));
}

int gradfixMargin(float tau, int steps, int extent) {
    // Leaves space for the margin on both sides of the tile: if the limit were 1000, an extent of
    // 800 would allow 100 per side. At least 5 pixels are kept even when the tile fills the limit.
    const int room = std::max(5, (kGradfixMaxPatch - extent) / 2);
    return std::min(gradfixReach(tau, steps), room);
}

GradfixFilterCPU::GradfixFilterCPU(int modifierMode, int channelMode, bool cacheTiles)
    : CPUFilter(0, cacheTiles), _modifierMode(modifierMode), _channelMode(channelMode) {
    if (channelMode != 0 && channelMode != 1) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "channel mode must be 0 or 1", "GradfixFilterCPU");
    }
    // The order fixes the indices used later: the kernel finds the input image in grid 0 and the
    // processed one in grid 1.
    addSource(String("inputImage"));
    addSource(String("processedImage"));
    addGradfixParameters(*this, modifierMode);
}

SharedFilter GradfixFilterCPU::create(int modifierMode, int channelMode, bool cacheTiles) {
    return Filter::makeSharedFilter(new GradfixFilterCPU(modifierMode, channelMode, cacheTiles));
}

ImagePtr GradfixFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    // Both images are read through one buffer layout.
    if (!twoSourcesOfOneSize(sources)) {
        // Sources that fail the size check yield a null image, which the caller has to expect.
        return ImagePtr();
    }
    const RawPixelFormat format =
        _channelMode == 0 ? lumo::imaging::PfRGBA16F : lumo::imaging::PfR16;
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), format, _modifierMode, _channelMode);
    return lumo::imaging::Image::create(source->selfRef());
}

GradfixFilterCPU::ImageSource::ImageSource(const SharedFilter& filter, const Vec2i& size,
                                           const std::vector<ImagePtr>& inputs,
                                           const Vec2i& tileSize, RawPixelFormat pixelFormat,
                                           int modifierMode, int channelMode)
    : CPUFilter::ImageSource(filter, size, inputs, tileSize, pixelFormat),
      _modifierMode(modifierMode),
      _channelMode(channelMode) {}

lumo::util::SharedPtr<FilterTask> GradfixFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    // The task gets its own copy of the two modes. The downcast is unchecked and needs a
    // GenericCPUFilter::TaskInfo.
    return lumo::util::SharedPtr<FilterTask>(
        new GradfixFilterCPU::Task(this, static_cast<const GenericCPUFilter::TaskInfo&>(info),
                                   GradfixTaskState{_modifierMode, _channelMode}));
}

Recti GradfixFilterCPU::ImageSource::inputRect(const FilterDataPtr& data,
                                               const std::vector<Vec2i>& sourceSizes,
                                               uint32_t index, const Recti& outputRect) {
    if (index > 1 || index >= sourceSizes.size()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // With sources of one size, both indices give the same rectangle, which Patch::open insists
    // on.
    const Vec2i size = sourceSizes[index];
    const int m = gradfixMargin(gradfixLevelStep(*data, size.x), timesteps(*data),
                                std::max(outputRect.width(), outputRect.height()));
    // Clipping to the image means the patch has less or no margin at the picture's borders.
    return outputRect.extendedBy(m) & Recti(size);
}

struct GradfixKernel {
    static constexpr const auto& kFormats = kLuminanceFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::ReadAsFloatRgba;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const GradfixTaskState& state) {
        // The pixel format matters solely for reading the first source, so the rest of the work
        // sits in a function that is not a template.
        diffuseTile(tile, state, gradfix::readLuminance<PF>);
    }

    // The diffusion of the tile's patch, its luminance read by `read`.
    static void diffuseTile(const KernelTile& tile, const GradfixTaskState& state,
                            ReadLuminance read) {
        gradfix::Patch patch;
        if (!patch.open(tile)) {
            return;
        }
        const Recti& rect = patch.rect;
        const Vec2i& origin = patch.origin;
        const Recti& dst = patch.dst;
        gradfix::Buffers& buf = patch.buf;
        const Settings settings(*tile.data, state.modifierMode, tile.info.layout.imageSize.x);
        read(tile.grids[0], rect, buf);
        readInitial(tile.grids[1], tile.inputRects[1], state.channelMode, buf);
        // diffuse overwrites u, while u0 keeps the luminance from before the solve.
        std::copy(buf.u0.begin(), buf.u0.end(), buf.u.begin());
        diffuse(settings, rect.width(), rect.height(), buf);
        // The luminance output carries the solved values directly; strength applies to the colour
        // output alone.
        if (state.channelMode == 1) {
            writeLuminance(tile.result, dst, origin, rect.width(), buf);
        } else {
            gradfix::writeColours<lumo::imaging::PfRGBA32F>(tile.result, tile.grids[1],
                                                            tile.inputRects[1], dst, origin,
                                                            rect.width(), buf, settings.strength);
        }
    }
};

GradfixFilterCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
