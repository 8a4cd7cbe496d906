/*
 * Darkens or brightens an image with growing distance from a centre, on the CPU or on the GPU.
 * VignetteFilter joins the two variants; both declare the same parameter table and turn down the
 * same pixel formats through readsFormat. VignetteGeometry::of derives the centre, the radii and
 * the norms for both: the CPU kernel calls it once per tile, the shader gets its numbers as
 * properties computed by geometry(). These properties and the kernel have to scale the parameters
 * by the same factors, or the two variants drift apart.
 */
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace sorrel {

using lumo::imaging::RawPixelFormat;
using lumo::math::fastExp2;
using lumo::math::fastLog2;
using lumo::math::fastPow;

namespace {

constexpr float kTiny = 0.00002f;

// fastPow for x >= 0: 0^y is 1 for y = 0 and 0 otherwise.
inline float powOrZero(float x, float y) {
    // Zero has no finite logarithm, so it is settled before fastPow sees it.
    if (x == 0.0f) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return fastPow(x, y);
}

// Replaces exactly 0 and nothing else, to keep divisors usable.
inline float nonZero(float v) {
    return v == 0.0f ? kTiny : v;
}

}  // namespace

// Here a and b are the distances from the centre to the farther vertical and horizontal edge: for
// W = 1001 a centre at 0.75 gives xc = 750 and a = 750, one at 0.25 gives xc = 250 and a = 751.
// The exponent p sets the outline, from a circle at 2 to an ellipse that follows the image from
// 3.25 on.
VignetteGeometry VignetteGeometry::of(int W, int H, float cx, float cy, float p,
                                      bool doublePowers) {
    VignetteGeometry g;
    g.xc = cx * float(W - 1);
    g.yc = cy * float(H - 1);
    const float a = g.xc > float(W - 1) * 0.5f ? g.xc : float(W) - g.xc;
    const float b = g.yc > float(H - 1) * 0.5f ? g.yc : float(H) - g.yc;
    if (p < 3.25f) {
        // k falls from 1 at p = 2 to 0 at p = 3.25, where the result meets the other branch
        // without a jump. It lifts the shorter radius towards the longer one: a = 600 and b = 400
        // give 600 and 600 at p = 2, and 600 and 500 at p = 2.625.
        const float k = (p - 2.0f) / -1.25f + 1.0f;
        if (a > b) {
            g.rx = a;
            g.ry = (a - b) * k + b;
        } else {
            g.rx = (b - a) * k + a;
            g.ry = b;
        }
    } else {
        g.rx = a;
        g.ry = b;
    }
    g.rx = nonZero(g.rx);
    g.ry = nonZero(g.ry);
    // The p-norm of the farthest corner, measured in radii, before the root is taken. With a =
    // 600, b = 400 and p = 2 the sum is about 1.444 and the norm about 1.202. The kernel asks for
    // double powers and the shader properties for single ones, so the last bits can differ.
    const float sum =
        doublePowers
            ? float(std::pow(double(a / g.rx), double(p)) + std::pow(double(b / g.ry), double(p)))
            : std::pow(a / g.rx, p) + std::pow(b / g.ry, p);
    g.cornerNorm = powOrZero(sum, 1.0f / p);
    // Very nearly 2^(1/p), the norm of the point (1, 1). From p = 3.25 on, cornerNorm is about the
    // same, and their quotient close to 1.
    g.n = fastExp2(0.99999988f / p);
    return g;
}

// Hashes the position into noise from -0.5 to 0.5; (0, 0) gives about -0.119. It depends on
// nothing else, so a pixel gets the same value whichever tile it is rendered in. The products wrap
// around, which is well defined for unsigned integers. Adding three 10-bit numbers, at most 3069
// together, makes values near 0 more frequent than those near the ends.
float vignetteDither(uint32_t x, uint32_t y) {
    uint32_t h = y * 1025u;
    h ^= h >> 6;
    h = (h + x) * 1025u;
    h ^= h >> 6;
    h *= 9u;
    h ^= h >> 11;
    h *= 32769u;
    const auto next = [](uint32_t v) { return v * 1664525u + 1013904223u; };
    const uint32_t g1 = next(h);
    const uint32_t g2 = next(g1);
    return float((h & 1023u) + (g1 & 1023u) + (g2 & 1023u)) / 3069.0f - 0.5f;
}

namespace {

using Values = lumo::filtering::ShaderFilterBase::Values;
using Conversion = lumo::filtering::ShaderFilterBase::Conversion;
using String = lumo::filtering::FilterData::String;

// A property from the outline of the image the task renders.
template <class Pick>
Conversion geometry(Pick pick) {
    // The conversion is called after this function has returned, so pick is captured by value. It
    // ignores the values handed to it and reads the parameters from data itself.
    return Conversion([pick](const Values&, const lumo::filtering::ShaderFilterTask* const& task,
                             const lumo::filtering::FilterDataPtr& data) {
        const lumo::filtering::ImagePtr& image = task->info().sources[0].img;
        // Without an image a size of 1 by 1 still yields finite radii.
        const lumo::math::Vec2i size = image ? image->size() : lumo::math::Vec2i(1, 1);
        const auto value = [&](const char* name) {
            return lumo::filtering::clampedParameter(*data, String(name));
        };
        const float p = value("vigShape");
        return pick(lumo::sorrel::VignetteGeometry::of(size.x, size.y, value("vignetteCenterX"),
                                                       value("vignetteCenterY"), p, false),
                    p);
    });
}

}  // namespace

Conversion scaledVignetteProperty(float factor) {
    return Conversion([factor](const Values& v, const lumo::filtering::ShaderFilterTask* const&,
                               const lumo::filtering::FilterDataPtr&) {
        return Values{v[0] * factor, 0.0f, 0.0f, 0.0f};
    });
}

void addVignetteShapeProperties(lumo::filtering::ShaderFilterGT& filter) {
    const Conversion none;
    filter.addShaderProperty(String("vigStrength"), String("vigStrength"),
                             scaledVignetteProperty(0.02f), 1);
    filter.addShaderProperty(String("vigShape"), String("vigShape"), none, 1);
    filter.addShaderProperty(String("vigSize"), String("vigSize"), scaledVignetteProperty(0.01f),
                             1);
    // The kernel multiplies by the reciprocal of this quotient, nOverC.
    filter.addShaderProperty(String("vigNorm"), String("vigShape"),
                             geometry([](const VignetteGeometry& g, float) {
                                 return Values{g.cornerNorm / g.n, 0.0f, 0.0f, 0.0f};
                             }),
                             1);
    filter.addShaderProperty(String("vigDiameters"), String(),
                             geometry([](const VignetteGeometry& g, float) {
                                 return Values{g.rx, g.ry, 0.0f, 0.0f};
                             }),
                             2);
    filter.addShaderProperty(String("vigVignetteCenter"), String(),
                             geometry([](const VignetteGeometry& g, float) {
                                 return Values{g.xc, g.yc, 0.0f, 0.0f};
                             }),
                             2);
}

}  // namespace sorrel
}  // namespace lumo

using lumo::imaging::RawPixelFormat;
using lumo::math::fastExp2;
using lumo::math::fastLog2;
using lumo::math::fastPow;
using String = lumo::filtering::FilterData::String;

namespace {

// Serves both the kernel's dispatch and readsFormat. The kernel scales every sample type other
// than uint8_t by 65535, so a format added here needs 8-bit or 16-bit integer samples.
constexpr RawPixelFormat kVignetteFormats[4] = {lumo::imaging::PfRGB8, lumo::imaging::PfRGB16,
                                                lumo::imaging::PfRGBA8, lumo::imaging::PfRGBA16};

const lumo::filtering::ParameterSpec kVignetteParameters[] = {
    {"originalWidth", 0.0f, 0.0f, 1000000.0f}, {"originalHeight", 0.0f, 0.0f, 1000000.0f},
    {"vigStrength", -50.0f, -100.0f, 100.0f},  {"vigShape", 2.3f, 2.0f, 4.5f},
    {"vigSize", 60.0f, 0.0f, 100.0f},          {"vignetteCenterX", 0.5f, 0.0f, 1.0f},
    {"vignetteCenterY", 0.5f, 0.0f, 1.0f},     {"brightness", 0.0f, -100.0f, 100.0f}};

// The S-shaped falloff over the fade position, u in [0, 1].
inline float falloff(float u) {
    // Two parabolas that meet at u = 0.684, where both have the value 0.684 and the slope 2, so no
    // edge shows. The curve starts flat at 0 and ends flat at 1; u = 0.342 gives 0.171.
    if (u < 0.684f) {
        return u * u / 0.684f;
    }
    const float v = 1.0f - (u - 0.684f) / 0.31599998f;
    return (1.0f - v * v) * 0.31599998f + 0.684f;
}

}  // namespace

struct VignetteKernel {
    static constexpr const auto& kFormats = kVignetteFormats;
    static constexpr lumo::filtering::UnlistedFormat kUnlisted =
        lumo::filtering::UnlistedFormat::Refused;

    // For each pixel the position and the brightness give a shift t, positive for darker. The luma
    // m goes through a power curve set by t and becomes dl, and the colour differences from m are
    // then scaled and added to dl.
    template <RawPixelFormat PF>
    static void run(const lumo::filtering::KernelTile& tile) {
        using T = lumo::imaging::SampleOf<PF>;
        constexpr int kN = lumo::imaging::PixelFormatTraits<PF>::channels;
        constexpr float kMax = std::is_same_v<T, uint8_t> ? 255.0f : 65535.0f;
        const lumo::filtering::FilterData& data = *tile.data;
        const auto value = [&](const char* name) {
            return lumo::filtering::clampedParameter(data, String(name));
        };
        const float s = value("vigStrength") * 0.02f;
        // The shape's range starts at 2; only the size can be 0.
        const float p = value("vigShape");
        const float z = value("vigSize") * 0.01f == 0.0f ? 0.00002f : value("vigSize") * 0.01f;
        const float beta = value("brightness") * 0.01f;
        // The size of the whole image, not of the tile, so that the tiles share one centre and one
        // set of radii.
        const lumo::math::Vec2i size = tile.info.layout.imageSize;
        const lumo::sorrel::VignetteGeometry g = lumo::sorrel::VignetteGeometry::of(
            size.x, size.y, value("vignetteCenterX"), value("vignetteCenterY"), p, true);
        const float invRx = 1.0f / g.rx;
        const float invRy = 1.0f / g.ry;
        const float invP = 1.0f / p;
        const float invN = 1.0f / g.n;
        const float nOverC = 1.0f / (g.cornerNorm / g.n);

        const lumo::math::Recti& rect = tile.info.tileRect;
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template lockedGetDataTarget<PF>();
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        const lumo::imaging::RowReader<T, kN> reader(lumo::filtering::typedGrid<PF>(tile.grids[0]),
                                                     tile.inputRects[0]);
        // A negative width would turn into a huge size_t.
        std::vector<T> buffer(size_t(std::max(width, 0)) * kN);
        for (int j = 0; j < height; ++j) {
            const int y = rect.mins.y + j;
            const float ty = std::fabs(float(y) - g.yc) * invRy;
            float py = 0.0f;
            // py is the vertical term and the same for the whole row. It stays 0 where the power
            // would fall below the range of normal floats, and at ty = 0, which has no logarithm.
            if (ty != 0.0f && !(p * fastLog2(ty) < -127.0f)) {
                py = fastPow(ty, p);
            }
            const T* in = reader.row(j, 0, width, buffer.data());
            T* line = out->line(j);
            for (int i = 0; i < width; ++i) {
                const int x = rect.mins.x + i;
                const T* px = in + kN * i;
                const float rgb[3] = {float(px[0]) / kMax, float(px[1]) / kMax,
                                      float(px[2]) / kMax};
                // The BT.601 luma weights add up to 1, so a grey pixel has m equal to its
                // channels.
                const float m = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
                float t = 0.0f;
                // With no strength the dither is left out too, and t depends on the brightness
                // alone.
                if (s != 0.0f) {
                    const float tx = std::fabs(float(x) - g.xc) * invRx;
                    const float pxv = tx == 0.0f ? 0.0f : fastPow(tx, p);
                    const float sum = pxv + py;
                    const float d = sum == 0.0f ? 0.0f : fastPow(sum, invP);
                    // n cancels out, leaving d / cornerNorm: 0 at the centre and about 1 in the
                    // farthest corner.
                    const float r = d * invN * nOverC;
                    // The fade covers the outer part z of that distance: with z = 0.6 it starts at
                    // 0.4, and r = 0.7 gives u = 0.5.
                    float u = r > 1.0f - z ? (r - (1.0f - z)) / z : 0.0f;
                    // The corner's norm comes out a little above 1 by the fast power's error.
                    u = std::min(u, 1.0f);
                    const float n = lumo::sorrel::vignetteDither(uint32_t(x), uint32_t(y));
                    // A strength of -50 makes s = -1 and t about 1 at the full fade, which
                    // darkens. The dither is added even where u is 0, and hides banding in slow
                    // gradients.
                    t = 0.0f - (n * 0.003333f + falloff(u)) * s;
                }
                t -= beta;
                float L = m;
                // Darkening also scales the luma down, by a tenth for each unit of t. Brightening
                // adds a little instead, because a black pixel would stay black under a power
                // curve alone.
                if (t > 0.0f) {
                    L = (t * -0.1f + 1.0f) * m;
                } else if (t < 0.0f) {
                    L = m + t * -0.05f;
                }
                const float twoT = 2.0f * t;
                // The exponent is 2^(2t), held between 1/16 and 16. For t = 0.5 it is 2, so a luma
                // of 0.5, first lowered to 0.475, ends near 0.226.
                const float ge = fastExp2(twoT);
                float e = ge;
                float floor = 0.00002f;
                if (twoT < -127.0f || ge < 0.0625f) {
                    e = 0.0625f;
                } else if (ge > 16.0f) {
                    // The floor under L rises with large exponents to keep the power within the
                    // float range: 0.00002 to the 8th is about 2.6e-38 and still a normal float,
                    // to the 16th it would vanish, whereas 0.01 to the 16th is 1e-32.
                    e = 16.0f;
                    floor = 0.01f;
                } else if (ge > 8.0f) {
                    floor = 0.01f;
                }
                const float dl = fastPow(std::min(std::max(L, floor), 1.0f), e);
                const float mm = m - 0.5f;
                const float dd = dl - 0.5f;
                // Scales the colour differences down as the new luma nears black or white, where
                // there is less room for them: m = 0.5 and dl = 0.1 give about 0.42. As m lies in
                // [0, 1], the divisor is at least about 0.025 and cannot reach 0. The cap of 5
                // applies when a very dark or bright pixel moves to the middle.
                const float Z = std::min((0.275f - dd * dd) / (0.275f - mm * mm), 5.0f);
                for (int c = 0; c < 3; ++c) {
                    const float v = std::min(std::max(dl + (rgb[c] - m) * Z, 0.0f), 1.0f);
                    // Adding 0.5 before the cast rounds to the nearest step; v is at most 1, so
                    // the result fits T.
                    line[kN * i + c] = T(int(v * kMax + 0.5f));
                }
                if constexpr (kN == 4) {
                    line[kN * i + 3] = px[3];
                }
            }
        }
    }
};

VignetteCpuFilter::VignetteCpuFilter(bool cacheTiles) : CPUFilter(64, cacheTiles) {
    addSource(String("inputImage"));
    lumo::filtering::addParameters(*this, kVignetteParameters);
}

namespace {

// Whether the vignette reads the input's format; the refusal is logged.
bool readsFormat(const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    // Checked before the format is asked for: an empty list has no first element, and a null image
    // has no format.
    if (sources.empty() || !sources[0]) {
        return false;
    }
    const RawPixelFormat format = sources[0]->pixelFormat();
    if (!lumo::imaging::listsFormat<kVignetteFormats>(format)) {
        LUMO_LOGF(ERROR, "Vignette: a %* image is not read") %
            lumo::imaging::pixelFormatToString(format);
        return false;
    }
    return true;
}

}  // namespace

// The result keeps the input's format, as the kernel writes the samples it reads back in the same
// layout. A refused input gives a null image.
lumo::filtering::ImagePtr VignetteCpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    const RawPixelFormat format = sources[0]->pixelFormat();
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

VignetteGpuFilter::VignetteGpuFilter(bool cacheTiles)
    : ShaderFilterGT(String("filters/vignette"), cacheTiles, lumo::imaging::PfRGBA16F, 64) {
    addSource(String("inputImage"));
    lumo::filtering::addParameters(*this, kVignetteParameters);
    const lumo::filtering::ShaderFilterBase::Conversion none;
    // The shader receives the original size unscaled; the CPU kernel works from the size in the
    // tile's layout instead.
    addShaderProperty(String("originalWidth"), String("originalWidth"), none, 1);
    addShaderProperty(String("originalHeight"), String("originalHeight"), none, 1);
    lumo::sorrel::addVignetteShapeProperties(*this);
    addShaderProperty(String("brightness"), String("brightness"),
                      lumo::sorrel::scaledVignetteProperty(0.01f), 1);
}

lumo::filtering::ImagePtr VignetteGpuFilter::createResultImage(
    const std::vector<lumo::filtering::ImagePtr>& sources) {
    if (!readsFormat(sources)) {
        return lumo::filtering::ImagePtr();
    }
    return lumo::filtering::createShaderImage<ShaderFilterGT::ImageSource>(
        *this, sources, sources[0]->pixelFormat());
}

// Both variants take the same source and parameters, so switching between them needs no change in
// how the filter is connected or set.
VignetteFilter::VignetteFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(
          lumo::filtering::Filter::makeSharedFilter(new VignetteCpuFilter(cacheTiles)),
          lumo::filtering::Filter::makeSharedFilter(new VignetteGpuFilter(cacheTiles)), false) {}
