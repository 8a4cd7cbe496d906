/*
 * Writes an image of blur directions from a zoom, a rotation and a translation; the input image
 * supplies only the size. For each pixel the kernel adds up the three motions, divides by the sum
 * of their strengths and encodes the result around kDirectionZero. The image therefore carries the
 * mix of the motions and not their amount: zoom alone gives the same directions at 10 as at 100,
 * apart from rounding. Near the centre the motion can be faded towards none.
 */
#include "filters/DirectionsForBlurFilter.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/ParameterTable.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace filtering {

namespace {

constexpr ParameterSpec kParameters[] = {
    {"centerX", 0.5f, 0.0f, 1.0f},         {"centerY", 0.5f, 0.0f, 1.0f},
    {"zoomStrength", 0.0f, 0.0f, 100.0f},  {"rotateStrength", 0.0f, -100.0f, 100.0f},
    {"translateX", 0.0f, -100.0f, 100.0f}, {"translateY", 0.0f, -100.0f, 100.0f},
    {"protectCenter", 0.0f, 0.0f, 100.0f},
};

}  // namespace

DirectionsForBlurFilterCPU::DirectionsForBlurFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    addParameters(*this, kParameters);
}

ImagePtr DirectionsForBlurFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    return createSizeOnlyImage<ImageSource>(*this, sources);
}

struct DirectionsForBlurKernel : FixedFormatKernel<lumo::imaging::PfRGB32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
        }
        const auto value = [&](const char* name) {
            return clampedParameter(*tile.data, FilterData::String(name));
        };
        const float cx = value("centerX");
        const float cy = value("centerY");
        const float zoom = value("zoomStrength");
        const float rot = value("rotateStrength");
        const float tx = value("translateX");
        const float ty = value("translateY");
        const float protect = value("protectCenter");

        const float width = static_cast<float>(tile.info.layout.imageSize.x);
        const float height = static_cast<float>(tile.info.layout.imageSize.y);
        // Offsets are measured in units of the longer side, so that a rotation stays circular: an
        // image of 200 by 100 has sx = 1 and sy = 0.5.
        const float m = std::max(width, height);
        const float sx = width / m;
        const float sy = height / m;
        const float z = zoom * 0.01f;
        const float r = rot * 0.01f;
        const float u = tx * 0.01f;
        const float w = ty * 0.01f;
        const float p = protect * 0.01f;
        // The fade runs from distance a to o. A protectCenter of 10 gives a = 0.02, b = 0.416 and
        // e = 0.5, so half the motion remains at the centre. From 20 on, e is 1 and the centre
        // stands still; at 0, f is 1 and nothing fades.
        const float a = 0.2f * p;
        const float b = 1.6f * p * p + 0.4f;
        const float o = a + b;
        const float e = std::min(1.0f, 5.0f * p);
        const float f = 1.0f - e;
        const float c = kDirectionZero;
        const double strength =
            double(z) + std::fabs(double(r)) + std::fabs(double(u)) + std::fabs(double(w));

        fillDirections(tile.result, tile.info.tileRect,
                       [&](int x, int y, float& red, float& green) {
                           const float dy = static_cast<float>(y) / height - cy;
                           const float dx = static_cast<float>(x) / width - cx;
                           float vx = z * sx * dx - r * sy * dy + u;
                           float vy = r * sx * dx + z * sy * dy + w;
                           // If all strengths are 0, vx and vy are 0 as well and encode as no
                           // motion, so the division can be skipped. Otherwise it brings both into
                           // -1 to 1.
                           if (strength != 0.0) {
                               vx = static_cast<float>(double(vx) / strength);
                               vy = static_cast<float>(double(vy) / strength);
                           }
                           red = c * vx + c;
                           green = c * vy + c;
                           const float d = std::sqrt((sx * dx) * (sx * dx) + (sy * dy) * (sy * dy));
                           if (d < o) {
                               const float t = std::max(0.0f, d - a) / b;
                               // A smooth step from f at t = 0 to e + f = 1 at t = 1, so the fade
                               // joins the unfaded area without an edge.
                               const float g = (3.0f - 2.0f * t) * t * t * e + f;
                               red = red * g + (1.0f - g) * c;
                               green = green * g + (1.0f - g) * c;
                           }
                       });
    }
};

DirectionsForBlurFilterCPU::Task::Task(FilterImageSource* source,
                                       const GenericCPUFilter::TaskInfo& info)
    : KernelTask<DirectionsForBlurKernel>(source, info) {}

DirectionsForBlurFilterCPU::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
