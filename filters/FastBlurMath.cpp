/*
 * Turns the fast-blur parameters into what a blur needs at one pyramid level. The full-resolution
 * radius is scaled down to a sigma in that level's pixels, whose logarithm picks the coarser level
 * to read. Taps and weights are then laid out for that coarser level, so computeSamplingPoints has
 * to run before computeKernel. A sigma of 0 stands for no blur throughout, and nothing is kept
 * between calls.
 */
#include "filters/FastBlurMath.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"
#include "gpu/Renderer.h"

namespace lumo {
namespace filtering {

using lumo::math::Recti;
using lumo::math::Vec2i;
using String = FilterData::String;

namespace {

constexpr ParameterSpec kFastBlurParameters[] = {
    {"blurRadius", 0.0f, 0.0f, 1.0f},
    {"absoluteRadius", 0.0f, 0.0f, 3000.0f},
    {"originalWidth", 0.0f, 0.0f, 1000000.0f},
    {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    {"inputLevelOffset", 2.0f, 0.0f, 10.0f, true},
    {"interpolationMethod", 2.0f, 0.0f, 2.0f, true},
};

}  // namespace

void addFastBlurParameters(FilterData& data) {
    addParameters(data, kFastBlurParameters);
}

int getPowerOfTwoScale(int src, int dst) {
    // Sizes below 1 count as 1, and 64 bits keep size * p from overflowing. From 1000, a size of
    // 250 gives 4, but 249 gives 8, because 249 * 4 = 996 falls short.
    const int64_t target = std::max(src, 1);
    const int64_t size = std::max(dst, 1);
    int p = 1;
    while (size * p < target && p < (1 << 30)) {
        p *= 2;
    }
    return p;
}

double computeBlurRadius(const FilterData& data) {
    const float absolute = clampedParameter(data, String("absoluteRadius"));
    if (absolute > 0.0f) {
        return absolute;
    }
    // The squares need 64 bits, as a side of 1000000 squares to 10^12. A "blurRadius" of 0.01 on
    // 4000 x 3000 gives 0.01 * 5000 = 50.
    const int64_t w = int64_t(clampedParameter(data, String("originalWidth")));
    const int64_t h = int64_t(clampedParameter(data, String("originalHeight")));
    const float diagonal = std::sqrt(float(w * w + h * h));
    return double(clampedParameter(data, String("blurRadius"))) * double(diagonal);
}

double computeLevelSigma(const FilterData& data, const Vec2i& srcSize, const Vec2i& dstSize) {
    const int w = int(clampedParameter(data, String("originalWidth")));
    // f is the whole-number reduction from the original to level 0. With an original width of
    // 4000, a level 0 of 1000 and a level of 250, f is 4 and the level scale 4, so a radius of 48
    // becomes 48 / 16 = 3.
    const double f = std::floor(double(w) / double(std::max(srcSize.x, 1)) + 0.5);
    const int px = getPowerOfTwoScale(srcSize.x, dstSize.x);
    const int py = getPowerOfTwoScale(srcSize.y, dstSize.y);
    // A side that has reached 1 pixel stops shrinking, so the two scales may differ there and the
    // larger one counts: 1024 x 4 down to 16 x 1 gives 64 and 4, hence 64.
    if (px != py && dstSize.x != 1 && dstSize.y != 1) {
        LUMO_FAIL(
            "getPowerOfTwoScale(srcSize.x, dstSize.x) == getPowerOfTwoScale(srcSize.y, "
            "dstSize.y) || (dstSize.x == 1 || dstSize.y == 1)");
    }
    const double radius = computeBlurRadius(data);
    if (radius <= 0.0 || f <= 0.0) {
        return 0.0;
    }
    return radius / (f * double(std::max(px, py)));
}

int maxTiledFilterBorder() {
    Vec2i size;
    const int m = lumo::gpu::rendererMaxTextureSize(size) && size.x > 0 && size.y > 0
                      ? std::min(size.x, size.y)
                      : 1024;
    return m <= 1024 ? m / 2 - 1 : 511;
}

int computeKernelRadius(double sigma) {
    // The negated test also catches NaN, which a plain sigma <= 0 would let through.
    if (!(sigma > 0.0)) {
        return 0;
    }
    const int limit = maxTiledFilterBorder();
    // Comparing as doubles before the cast keeps a huge or infinite sigma out of the int
    // conversion. With a limit of 511, 3 sigma = 511.8 still passes and floors to 511.
    if (3.0 * sigma >= double(limit) + 1.0) {
        LUMO_FAIL_MSG("false", "Blur radius too large for GenericTiledFilter setting.");
        return limit;
    }
    const int r = int(std::floor(3.0 * sigma));
    if (r >= 13) {
        LUMO_FAIL_MSG("false",
                      "Blur radius too large to achieve good performance, consider using another "
                      "implementation.");
    }
    return r;
}

int computeSamplingPoints(std::vector<double>& samplingPoints, double sigma, double scalingFactor) {
    samplingPoints.clear();
    if (!(sigma > 0.0)) {
        return 0;
    }
    if (!(scalingFactor > 0.0)) {
        LUMO_FAIL("scalingFactor > 0");
        scalingFactor = 1.0;
    }
    // The radius is counted in pixels of the coarser level, while the taps stay in the finer
    // level's units. Sigma 6 with factor 4 gives r = floor(4.5) = 4 and taps 0, 4, 8, 12, 16, so
    // computeKernel must get the undivided sigma 6.
    const int r = computeKernelRadius(sigma / scalingFactor);
    for (int i = 0; i <= r; ++i) {
        samplingPoints.push_back(double(i) * scalingFactor);
    }
    return r;
}

void computeKernel(std::vector<double>& kernel, const std::vector<double>& samplingPoints,
                   double sigma) {
    if (!(sigma > 0.0)) {
        return;
    }
    kernel.assign(samplingPoints.size(), 0.0);
    if (samplingPoints.empty()) {
        LUMO_FAIL("samplingpoints.size() > 0");
        return;
    }
    if (samplingPoints[0] != 0.0) {
        LUMO_FAIL("samplingpoints[0] == 0");
    }
    kernel[0] = 1.0;
    double sum = 0.0;
    for (size_t i = 1; i < samplingPoints.size(); ++i) {
        const double t = samplingPoints[i] / sigma;
        kernel[i] = std::exp(-0.5 * t * t);
        sum += kernel[i];
    }
    // Only one side of the symmetric kernel is stored, so the outer weights count twice. Taps 0
    // and 1 at sigma 1 give 1 and 0.607, a total of 2.213, and weights 0.452 and 0.274.
    const double total = 1.0 + 2.0 * sum;
    for (double& w : kernel) {
        w /= total;
    }
}

int fastBlurLevelOffset(double sigma, int offset) {
    if (offset < 0) {
        LUMO_FAIL("offset >= 0");
    }
    if (sigma == 0.0) {
        return 0;
    }
    const double l = std::log(sigma) / 0.6931471805599453;
    if (!std::isfinite(l)) {
        return 0;
    }
    // Sigma 12 has log2 of about 3.58, so an offset of 2 reads 2 levels coarser, where sigma is 12
    // / 4 = 3. That offset keeps sigma there at about 4 or less, and the kernel radius near 12,
    // unless the pyramid has too few usable levels.
    const double d = std::ceil(l) - double(offset);
    return d > 0.0 ? int(std::min(d, 64.0)) : 0;
}

int fastBlurInputLevel(const FilterData& data, const lumo::imaging::ImagePyramid& pyramid,
                       int ownLevel) {
    const int count = pyramid.levelCount();
    if (ownLevel < 0 || ownLevel >= count) {
        LUMO_FAIL("_inputLevel >= _ownLevel");
        return ownLevel;
    }
    const double sigma =
        computeLevelSigma(data, pyramid.level(0)->size(), pyramid.level(ownLevel)->size());
    const int d = fastBlurLevelOffset(sigma, truncatedParameter(data, String("inputLevelOffset")));
    int level = std::min(ownLevel + d, count - 1);
    // Steps back towards finer levels and ends at ownLevel without testing its size, so a tiny
    // level can still read itself.
    while (level > ownLevel) {
        const Vec2i size = pyramid.level(level)->size();
        if (size.x >= 4 && size.y >= 4) {
            break;
        }
        --level;
    }
    return level;
}

Recti fastBlurCoarseRect(const Recti& rect, int scale, bool bicubic) {
    if (scale <= 1) {
        return rect;
    }
    const float s = float(scale);
    // maxs is exclusive, so `high` maps the centre of pixel v - 1 and adds one. At scale 4, 8..16
    // becomes floor(1.625) = 1 to ceil(4.375) = 5. A rectangle starting at 0 maps to -1, since
    // nothing is clipped to the level here.
    const auto low = [s](int v) { return int(std::floor((float(v) + 0.5f) / s - 0.5f)); };
    const auto high = [s](int v) { return int(std::ceil((float(v) - 0.5f) / s + 0.5f)); };
    Recti mapped(Vec2i(low(rect.mins.x), low(rect.mins.y)),
                 Vec2i(high(rect.maxs.x), high(rect.maxs.y)));
    return bicubic ? mapped.extendedBy(1) : mapped;
}

}  // namespace filtering
}  // namespace lumo
