/*
 * Computes a blur weight from 0 to 1 for each pixel from its position alone; the kernel never
 * reads the input's samples. The filter registers its parameters, and the kernel reads them back
 * limited to their ranges and converts them to pixels once per tile. Each pixel's distance from a
 * centre or a line then goes through a squared ramp. The mode selects an ellipse, a two-sided band
 * or a constant 1.
 */
#include "filters/RadiusForBlurFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"

using lumo::filtering::FilterData;

namespace {

// Name, default, lowest and highest value. The kernel looks the values up by these names, so a
// renamed entry must change there too.
constexpr lumo::filtering::ParameterSpec kParameters[] = {
    {"radius_mode", 0.0f, 0.0f, 2.0f, true},
    {"centerX", 0.5f, 0.0f, 1.0f},
    {"centerY", 0.5f, 0.0f, 1.0f},
    {"alpha", 0.0f, 0.0f, 360.0f},
    {"innerRadiusX", 0.2f, 0.0f, 1.0f},
    {"innerRadiusY", 0.1f, 0.0f, 1.0f},
    {"outerRadiusFactor", 2.0f, 1.5f, 5.0f},
    {"upperRadiusPositive", 0.2f, 0.0f, 1.0f},
    {"lowerRadiusPositive", 0.07f, 0.0f, 1.0f},
    {"upperRadiusNegative", 0.2f, 0.0f, 1.0f},
    {"lowerRadiusNegative", 0.07f, 0.0f, 1.0f},
};

// 0 up to `low`, 1 from `high` on, the square of the normalised distance between.
float ramp(float t, float low, float high, float scale) {
    // Testing low first gives a clean step when low equals high, and the scale is then never used.
    // With low 10, high 20 and scale 0.1, t = 15 gives 0.25.
    if (low >= t) {
        return 0.0f;
    }
    if (t >= high) {
        return 1.0f;
    }
    const float r = (t - low) * scale;
    return r * r;
}

}  // namespace

RadiusForBlurFilterCPU::RadiusForBlurFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    lumo::filtering::addParameters(*this, kParameters);
}

RadiusForBlurFilterCPU::~RadiusForBlurFilterCPU() = default;

lumo::filtering::SharedFilter RadiusForBlurFilterCPU::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new RadiusForBlurFilterCPU(cacheTiles));
}

lumo::filtering::ImagePtr RadiusForBlurFilterCPU::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    return lumo::filtering::createSizeOnlyImage<ImageSource>(*this, sources);
}

struct RadiusForBlurKernel : lumo::filtering::FixedFormatKernel<lumo::imaging::PfR32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const lumo::filtering::KernelTile& tile) {
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
        }
        const auto value = [&](const char* name) {
            return lumo::filtering::clampedParameter(*tile.data, FilterData::String(name));
        };
        const float w = static_cast<float>(tile.info.layout.imageSize.x);
        const float h = static_cast<float>(tile.info.layout.imageSize.y);
        // Radii are fractions of half the image diagonal: 400 by 300 gives 250, so a lower radius
        // of 0.07 is 17.5 pixels.
        const float half = 0.5f * std::sqrt(h * h + w * w);
        const float lowP = value("lowerRadiusPositive") * half;
        const float upP = value("upperRadiusPositive") * half;
        const float lowN = value("lowerRadiusNegative") * half;
        const float upN = value("upperRadiusNegative") * half;
        const float a = value("alpha") * 0.017453292f;
        // A quarter turn further than a, so (cb, sb) is the direction perpendicular to (ca, sa).
        const float b = a + 1.5707964f;
        const float cb = static_cast<float>(std::cos(double(b)));
        const float sb = static_cast<float>(std::sin(double(b)));
        const float ca = static_cast<float>(std::cos(double(a)));
        const float sa = static_cast<float>(std::sin(double(a)));
        // Each radius is limited on its own, so an upper one can still lie below its lower one.
        if (!(upP >= lowP)) {
            LUMO_FAIL("upperRadiusPositive >= lowerRadiusPositive");
        }
        if (!(upN >= lowN)) {
            LUMO_FAIL("upperRadiusNegative >= lowerRadiusNegative");
        }
        // The added amounts keep both radii above 0, so rx / ry is defined. With half = 250 the
        // defaults give rx = 55.01 and ry = 30.01.
        const float rx = (value("innerRadiusX") + 0.02f) * half + 0.01f;
        const float ry = (value("innerRadiusY") + 0.02f) * half + 0.01f;
        const float ro = value("outerRadiusFactor") * rx;
        const float k = 1.0f / (ro - rx + 0.000001f);
        const float q = rx / ry;
        const float cx = value("centerX") * w;
        const float cy = value("centerY") * h;
        // Raises the upper radius to at least the lower one, so a reversed pair becomes a hard
        // step.
        const float upP2 = lowP > upP ? lowP : upP;
        const float upN2 = lowN > upN ? lowN : upN;
        const float scaleP = 1.0f / ((upP2 - lowP) + 0.000001f);
        const float scaleN = 1.0f / ((upN2 - lowN) + 0.000001f);
        const int mode = static_cast<int>(value("radius_mode"));

        const lumo::math::Recti rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->getDataTarget<lumo::imaging::PfR32F>();
        const int width = std::min(rect.width(), tile.result->width());
        const int height = std::min(rect.height(), tile.result->height());
        for (int y = 0; y < height; ++y) {
            // Coordinates are taken in the whole image, not the tile, so the pattern continues
            // across tile borders.
            const float ey = static_cast<float>(rect.mins.y + y) - cy;
            const float ty = sa * ey;
            const float tz = ey * sb;
            float* line = out->line(y);
            for (int x = 0; x < width; ++x) {
                const float ex = static_cast<float>(rect.mins.x + x) - cx;
                if (mode == 0) {
                    // Stretching one axis by rx / ry turns the ellipse into a circle of radius rx:
                    // at alpha 0, a pixel 30.01 above the centre gets u = 55.01 and lies on the
                    // inner edge.
                    const float u = (ex * cb - tz) * q;
                    const float v = ca * ex - ty;
                    line[x] = ramp(std::sqrt(u * u + v * v), rx, ro, k);
                } else if (mode == 1) {
                    // Signed distance from the line through the centre at angle alpha. At alpha 0
                    // it is cy minus the row, so rows further down are negative and use the
                    // lowerRadiusNegative and upperRadiusNegative pair.
                    const float s = ex * cb - tz;
                    line[x] = s < 0.0f ? ramp(-s, lowN, upN2, scaleN) : ramp(s, lowP, upP2, scaleP);
                } else {
                    line[x] = 1.0f;
                }
            }
        }
    }
};

RadiusForBlurFilterCPU::Task::Task(lumo::filtering::FilterImageSource* source,
                                   const lumo::filtering::GenericCPUFilter::TaskInfo& info)
    : lumo::filtering::KernelTask<RadiusForBlurKernel>(source, info) {}

RadiusForBlurFilterCPU::Task::~Task() = default;
