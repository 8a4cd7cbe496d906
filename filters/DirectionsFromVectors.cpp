/*
 * Writes an image of blur directions interpolated from up to eight vectors placed on the image;
 * the input image supplies only the size. The kernel first collects the active vectors in pixel
 * units, then gives each pixel their average, weighted by inverse squared distance. Around the
 * first vector's centre an ellipse is kept free of motion, with a ramp out to a larger ellipse.
 * Vector 0 has no switch and is therefore active in every run, which the averaging and the ellipse
 * both rely on.
 */
#include "filters/DirectionsFromVectors.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filters/ClampedParameter.h"

namespace lumo {
namespace filtering {

namespace {

constexpr float kDegrees = 0.01745329238474369f;

// Parameter names carry the vector's index in decimal, so "angle" and 3 give "angle3".
FilterData::String numbered(const char* name, int k) {
    return FilterData::String(name) + lumo::text::itostr(k, 10);
}

struct ActiveVector {
    float cx;
    float cy;
    float dx;
    float dy;
};

}  // namespace

DirectionsFromVectors::DirectionsFromVectors(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    const auto add = [this](const String& name, float value, float low, float high,
                            bool discrete = false) {
        addParameter(name, 1, &value, &low, &high, discrete);
    };
    for (int k = 0; k < kVectors; ++k) {
        add(numbered("centerX", k), 0.5f, 0.0f, 1.0f);
        add(numbered("centerY", k), 0.5f, 0.0f, 1.0f);
        add(numbered("angle", k), 45.0f, 0.0f, 360.0f);
        add(numbered("length", k), 0.5f, 0.0f, 1.0f);
        if (k > 0) {
            add(numbered("onoff", k), 0.0f, 0.0f, 1.0f, true);
        }
    }
    add(String("alpha"), 0.0f, 0.0f, 360.0f);
    add(String("innerRadiusX"), 0.2f, 0.0f, 1.0f);
    add(String("innerRadiusY"), 0.1f, 0.0f, 1.0f);
    add(String("outerRadiusFactor"), 2.0f, 1.5f, 5.0f);
    add(String("radius_protect"), 0.1f, 0.0f, 1.0f);
    add(String("radius_transition"), 0.8f, 0.0f, 2.0f);
}

ImagePtr DirectionsFromVectors::createResultImage(const std::vector<ImagePtr>& sources) {
    return createSizeOnlyImage<ImageSource>(*this, sources);
}

struct DirectionsFromVectorsKernel : FixedFormatKernel<lumo::imaging::PfRGB32F> {
    template <lumo::imaging::RawPixelFormat>
    static void run(const KernelTile& tile) {
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
        }
        const auto value = [&](const FilterData::String& name) {
            return clampedParameter(*tile.data, name);
        };
        const float width = static_cast<float>(tile.info.layout.imageSize.x);
        const float height = static_cast<float>(tile.info.layout.imageSize.y);
        const double c = kDirectionZero;

        ActiveVector vectors[DirectionsFromVectors::kVectors];
        int n = 0;
        for (int k = 0; k < DirectionsFromVectors::kVectors; ++k) {
            // The test of k comes first because there is no "onoff0" parameter to ask for. Vector
            // 0 is thus stored at index 0 and n is at least 1.
            if (k > 0 && value(numbered("onoff", k)) != 1.0f) {
                continue;
            }
            const float theta = value(numbered("angle", k)) * kDegrees;
            const double length = value(numbered("length", k));
            // Directions are stored already encoded around c. The minus sign makes positive angles
            // point towards smaller y: angle 90 with length 1 gives dx = c and dy = 0, up to
            // rounding.
            vectors[n++] = ActiveVector{
                value(numbered("centerX", k)) * width, value(numbered("centerY", k)) * height,
                static_cast<float>(c * length * std::cos(double(theta)) + c),
                static_cast<float>(-c * length * std::sin(double(theta)) + c)};
        }

        const float ix = value(FilterData::String("innerRadiusX"));
        const float iy = value(FilterData::String("innerRadiusY"));
        float ax = 0.01f;
        float ay = 0.01f;
        // If either inner radius is 0, both axes stay at 0.01 pixel, which leaves practically no
        // protected area and avoids dividing by zero in aspect.
        if (ix != 0.0f && iy != 0.0f) {
            const float diagonal = std::sqrt(width * width + height * height);
            // In an image of 400 by 300 the diagonal is 500, so innerRadiusX 0.2 gives ax = 52.5
            // and innerRadiusY 0.1 gives ay = 27.5. An outerRadiusFactor of 2 then puts outer at
            // 105.
            ax = diagonal * (ix + 0.01f) * 0.5f;
            ay = diagonal * (iy + 0.01f) * 0.5f;
        }
        const float outer = value(FilterData::String("outerRadiusFactor")) * ax;
        const float fade = 1.0f / (outer - ax + 0.000001f);
        // Stretching the second axis by ax / ay turns the ellipse into a circle of radius ax, so
        // one distance, rho, can be compared with both ax and outer.
        const float aspect = ax / ay;
        const float beta = value(FilterData::String("alpha")) * kDegrees;
        // A quarter turn (pi / 2) further, so u and v below are measured along perpendicular axes.
        const float gamma = beta + 1.5707963705062866f;
        const float cosBeta = static_cast<float>(std::cos(double(beta)));
        const float sinBeta = static_cast<float>(std::sin(double(beta)));
        const float cosGamma = static_cast<float>(std::cos(double(gamma)));
        const float sinGamma = static_cast<float>(std::sin(double(gamma)));

        fillDirections(tile.result, tile.info.tileRect,
                       [&](int x, int y, float& red, float& green) {
                           const float px = static_cast<float>(x) + 0.5f;
                           const float py = static_cast<float>(y) + 0.5f;
                           float sumX = 0.0f;
                           float sumY = 0.0f;
                           float weights = 0.0f;
                           for (int i = 0; i < n; ++i) {
                               const float ex = px - vectors[i].cx;
                               const float ey = py - vectors[i].cy;
                               const float d = std::sqrt(ex * ex + ey * ey);
                               // The added 1 keeps the weight finite at the vector's centre, where
                               // it is 1; at a distance of 3 pixels it is 0.1.
                               const float w = 1.0f / (d * d + 1.0f);
                               sumX += vectors[i].dx * w;
                               sumY += vectors[i].dy * w;
                               weights += w;
                           }
                           sumX /= weights;
                           sumY /= weights;
                           const float ex = px - vectors[0].cx;
                           const float ey = py - vectors[0].cy;
                           const float u = ex * cosBeta - ey * sinBeta;
                           const float v = (ex * cosGamma - ey * sinGamma) * aspect;
                           const float rho = std::sqrt(v * v + u * u);
                           float mask = 1.0f;
                           if (ax >= rho) {
                               mask = 0.0f;
                           } else if (rho < outer) {
                               // The ramp is squared, so motion sets in gently: with ax = 52.5 and
                               // outer = 105, rho = 78.75 is halfway and gives 0.25.
                               mask = (rho - ax) * fade;
                               mask *= mask;
                           }
                           const float zero = kDirectionZero;
                           // The mask scales the distance from the no-motion value, not the stored
                           // value, so a mask of 0 leaves exactly kDirectionZero.
                           red = (sumX - zero) * mask + zero;
                           green = (sumY - zero) * mask + zero;
                       });
    }
};

DirectionsFromVectors::Task::Task(FilterImageSource* source, const GenericCPUFilter::TaskInfo& info)
    : KernelTask<DirectionsFromVectorsKernel>(source, info) {}

DirectionsFromVectors::Task::~Task() = default;

}  // namespace filtering
}  // namespace lumo
