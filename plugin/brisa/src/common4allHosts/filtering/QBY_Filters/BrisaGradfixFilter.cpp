/*
 * Corrects the luminance of the processed image tile by tile with an implicit diffusion. For a
 * tile the kernel opens a grown patch, clamps the parameters into Settings, reads both luminances
 * into shared buffers, lets diffuse alternate row and column solves on the working copy, and
 * writes the colours back. The rule given to the constructor travels through the image source and
 * the task to the kernel, where Settings turns it into a target function for the line solver.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaGradfixFilter.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filters/ClampedParameter.h"
#include "filters/GradfixSolve.h"
#include "filters/SameSizeSources.h"
#include "imaging/Image.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::KernelTile;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using String = lumo::filtering::FilterData::String;
namespace gradfix = lumo::filtering::gradfix;

namespace {

constexpr RawPixelFormat kInputFormats[2] = {PfRGB8, PfRGB16};

// The weight of half-step k of the diffusion.
float halfStepWeight(int k) {
    // Timestep n uses k = 2n for its rows and 2n + 1 for its columns, so step 1 runs at 0.25
    // across but 0.0625 down; from step 3 on both are 0.015625.
    return k < 2 ? 1.0f : (k == 2 ? 0.25f : (k < 6 ? 0.0625f : 0.015625f));
}

// What one task reads of the parameters, each within its range.
struct Settings {
    int steps;
    float tau;
    float strength;
    // The resolution compensation of the bounded rules.
    float compensation;
    // Has to stay declared before targets: members are initialised in declaration order, and the
    // initialiser of targets reads it.
    bool bounded;
    gradfix::Targets targets;

    // Rules 3 and 4 share target rule 3, rules 0 to 2 pass unchanged, and any other value,
    // negatives included, becomes 5. The compensation is a power of the level scale: a scale of
    // 0.5 gives about 0.76, a scale of 1 gives 1.
    Settings(const lumo::filtering::FilterData& data, int rule, int levelWidth)
        : steps(int(lumo::filtering::clampedParameter(data, String("numberOfTimesteps")))),
          tau(lumo::filtering::gradfixLevelStep(data, levelWidth)),
          strength(lumo::filtering::clampedParameter(data, String("strength"))),
          compensation(float(std::pow(double(lumo::filtering::gradfixLevelScale(data, levelWidth)),
                                      double(0.4f)))),
          bounded(rule == 3 || rule == 4),
          targets(data, bounded ? 3 : (rule >= 0 && rule <= 2 ? rule : 5), bounded) {}

    // The target from the input's difference c and the processed difference d.
    float operator()(float c, float d) const {
        if (!bounded) {
            return targets(c, d);
        }
        // Both differences are scaled before the comparison and the target is scaled back, so the
        // solver gets it in the units it passed in. At a compensation of 0.76 a difference of 0.1
        // is judged as 0.076.
        return targets(c * compensation, d * compensation) / compensation;
    }
};

// Solves u in place, line by line, while the processed luminance g and the reference ref are
// passed as const and stay the same from step to step.
void diffuse(const Settings& s, int width, int height, gradfix::Buffers& buf) {
    // Written as a negation so that a NaN tau also stops here; u then keeps its starting values
    // and the colours are still written from them.
    if (!(s.tau > 0.0f) || s.steps <= 0) {
        return;
    }
    float* u = buf.u.data();
    const float* g = buf.yin.data();
    const float* ref = buf.u0.data();
    for (int step = 0; step < s.steps; ++step) {
        const float across = halfStepWeight(2 * step) * s.tau;
        for (int y = 0; y < height; ++y) {
            const size_t row = size_t(y) * size_t(width);
            // A row has neighbours 1 apart and width samples; the column solve below uses a stride
            // of width and height samples. The columns start from what the rows have just
            // produced, so the two loops cannot be merged.
            gradfix::solveLine(across, s, u + row, g + row, ref + row, 1, width, buf);
        }
        const float down = halfStepWeight(2 * step + 1) * s.tau;
        for (int x = 0; x < width; ++x) {
            gradfix::solveLine(down, s, u + x, g + x, ref + x, size_t(width), height, buf);
        }
    }
}

}  // namespace

struct BrisaGradfixKernel {
    static constexpr const auto& kFormats = kInputFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::ReadAsFloatRgba;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile, const int32_t& rule) {
        gradfix::Patch patch;
        if (!patch.open(tile)) {
            return;
        }
        const Recti& rect = patch.rect;
        gradfix::Buffers& buf = patch.buf;
        // The level width comes from the whole image, not from the patch; otherwise the step and
        // the compensation would change with the tile size.
        const Settings settings(*tile.data, rule, tile.info.layout.imageSize.x);
        gradfix::readLuminance<PF>(tile.grids[0], rect, buf);
        gradfix::readProcessedLuminance(tile.grids[1], tile.inputRects[1], buf);
        // A copy, because diffuse changes u while it still reads u0 as its reference.
        buf.u = buf.u0;
        diffuse(settings, rect.width(), rect.height(), buf);
        // The output format is independent of PF, the format of the first input. createResultImage
        // picks just RGB 8-bit or RGB 16-bit, so the else branch needs no further test.
        if (tile.result->pixelFormat() == PfRGB8) {
            gradfix::writeColours<PfRGB8>(tile.result, tile.grids[1], tile.inputRects[1], patch.dst,
                                          patch.origin, rect.width(), buf, settings.strength);
        } else {
            gradfix::writeColours<PfRGB16>(tile.result, tile.grids[1], tile.inputRects[1],
                                           patch.dst, patch.origin, rect.width(), buf,
                                           settings.strength);
        }
    }
};

BrisaGradfixFilterCPU::BrisaGradfixFilterCPU(int32_t rule, int32_t variant, int32_t cacheTiles)
    : CPUFilter(0, cacheTiles != 0), _rule(rule) {
    // Only the plain variant computes anything: any other would leave every tile unwritten.
    if (variant != 0) {
        throw lumo::imaging::ImagingException(lumo::imaging::ImagingException::Unknown,
                                              "variant must be 0", "BrisaGradfixFilterCPU");
    }
    addSource(String("inputImage"));
    addSource(String("processedImage"));
    // Rules 3 to 5 declare the bounds, including rule 5, whose targets are computed without them;
    // rule 6 and above declare the same set as rules 0 to 2.
    lumo::filtering::addGradfixParameters(*this, rule >= 3 && rule <= 5 ? 3 : 0);
}

// Returns a null image when the two sources do not pass the size check. Only the first source
// decides the output format.
ImagePtr BrisaGradfixFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (!lumo::filtering::twoSourcesOfOneSize(sources)) {
        return ImagePtr();
    }
    const RawPixelFormat format = sources[0]->pixelFormat() == PfRGB8 ? PfRGB8 : PfRGB16;
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format, _rule);
    return lumo::imaging::Image::create(source->selfRef());
}

// Keeps the rule itself as well as passing it to the base, because createTask needs it for the
// task; the 0 is the only variant the filter accepts.
BrisaGradfixFilterCPU::ImageSource::ImageSource(const lumo::filtering::SharedFilter& filter,
                                                const Vec2i& size,
                                                const std::vector<ImagePtr>& inputs,
                                                const Vec2i& tileSize, RawPixelFormat pixelFormat,
                                                int32_t rule)
    : lumo::filtering::GradfixFilterCPU::ImageSource(filter, size, inputs, tileSize, pixelFormat,
                                                     rule, 0),
      _rule(rule) {}

// The cast is unchecked: info must really be a GenericCPUFilter::TaskInfo.
lumo::util::SharedPtr<lumo::filtering::FilterTask> BrisaGradfixFilterCPU::ImageSource::createTask(
    const lumo::filtering::FilterTaskInfo& info) {
    return lumo::util::SharedPtr<lumo::filtering::FilterTask>(new BrisaGradfixFilterCPU::Task(
        this, static_cast<const lumo::filtering::GenericCPUFilter::TaskInfo&>(info), _rule));
}

// Both instances get the same arguments, so a variant other than 0 throws here too, before the
// switch is built.
BrisaGradfixFilter::BrisaGradfixFilter(int32_t rule, int32_t variant, int32_t cacheTiles)
    : GPUAutoSwitchFilter(
          Filter::makeSharedFilter(new BrisaGradfixFilterCPU(rule, variant, cacheTiles)),
          Filter::makeSharedFilter(new BrisaGradfixFilterCPU(rule, variant, cacheTiles)), false) {}

}  // namespace pluginfilter
}  // namespace lumo
