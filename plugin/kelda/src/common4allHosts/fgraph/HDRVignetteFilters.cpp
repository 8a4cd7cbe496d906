/*
 * Applies a vignette to HDR output on the CPU or the GPU. The CPU kernel measures each pixel's
 * distance from the centre relative to the corner, shapes it into an exponent, bends the luminance
 * by that exponent and rescales the colour around it. The GPU path runs a shader that takes its
 * dither as a second image, so a combined stage builds the dither and offers the same single input
 * as the CPU filter. The outermost filter holds both and leaves the choice to its base class.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/HDRVignetteFilters.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/RawImageStorage.h"
#include "plugin/kelda/src/common4allHosts/fgraph/VignetteDitherFilter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo::kelda {

using filtering::ImagePtr;
using math::fastExp2;
using math::fastLog2;
using String = filtering::FilterData::String;

namespace {

// Stands in for zero where a value is divided by.
constexpr float kTiny = 0.00002f;

const filtering::ParameterSpec kParameters[] = {{"vigStrength", 0.0f, -100.0f, 100.0f},
                                                {"vigShape", 2.3f, 2.0f, 4.5f},
                                                {"vigSize", 60.0f, kTiny, 100.0f},
                                                {"vignetteCenterX", 0.5f, kTiny, 1.0f},
                                                {"vignetteCenterY", 0.5f, kTiny, 1.0f}};

// x^y by the fast base-2 functions; 0^y is 1 for y = 0 and 0 otherwise.
inline float powerOf(float x, float y) {
    if (x == 0.0f) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return fastExp2(fastLog2(x) * y);
}

// The shaped band position: quadratic up to 0.684, then easing into 1 with the same slope.
inline float shaped(float t) {
    if (t < 0.684f) {
        return t * t / 0.684f;
    }
    const float q = 1.0f - (t - 0.684f) / 0.31599998f;
    return (1.0f - q * q) * 0.31599998f + 0.684f;
}

// The new luminance for the exponent term e of a pixel of luminance L.
inline float adjustedLuminance(float e, float L) {
    const float L1 = e >= 0.0f ? (e * -0.1f + 1.0f) * L : e * -0.05f + L;
    const float twoE = 2.0f * e;
    float g = 0.0625f;
    float base = L1;
    // The exponent is held between 0.0625 and 16, reached at e = -2 and e = 2. The first test
    // keeps fastExp2 from being called with powers below -127.
    if (!(twoE < -127.0f) && !(fastExp2(twoE) < 0.0625f)) {
        g = std::min(fastExp2(twoE), 16.0f);
        if (g > 8.0f && L1 < 0.01f) {
            base = 0.01f;
        }
    }
    // Catches zero, negative and NaN luminance before the logarithm.
    if (!(base > 0.0f)) {
        return 0.0f;
    }
    // The cap at 1 keeps the logarithm from rising above about zero, so the result does not climb
    // past white.
    const float v = fastLog2(std::min(base, 1.0f)) * g;
    return v < -127.0f ? 0.0f : fastExp2(v);
}

}  // namespace

struct HDRVignetteKernel : filtering::FixedFormatKernel<imaging::PfRGB16> {
    static void checkSources(const filtering::KernelTile& tile) {
        if (tile.grids.size() != 1) {
            LUMO_FAIL("sources.size() == 1");
        }
    }

    template <imaging::RawPixelFormat PF>
    static void run(const filtering::KernelTile& tile) {
        const filtering::FilterData& data = *tile.data;
        const auto value = [&](const char* name) {
            return filtering::clampedParameter(data, String(name));
        };
        // Strength -100 to 100 becomes -2 to 2.
        const float k = value("vigStrength") * 0.02f;
        const float p = value("vigShape") == 0.0f ? kTiny : value("vigShape");
        const float zs = value("vigSize") * 0.01f == 0.0f ? kTiny : value("vigSize") * 0.01f;
        const math::Vec2i size = tile.info.layout.imageSize;
        // Built from the whole image's size, not the tile's, so neighbouring tiles agree on centre
        // and radii.
        const sorrel::VignetteGeometry g = sorrel::VignetteGeometry::of(
            size.x, size.y, value("vignetteCenterX"), value("vignetteCenterY"), p, false);
        const float invRx = 1.0f / g.rx, invRy = 1.0f / g.ry, invP = 1.0f / p;
        // Multiplied together, these two reduce to 1 / cornerNorm, which makes the distance n
        // equal 1 where the norm matches the corner's.
        const float invU = 1.0f / g.n, cornerScale = 1.0f / (g.cornerNorm / g.n);

        const math::Recti& rect = tile.info.tileRect;
        const auto out =
            tile.result->getTargetStorage<imaging::RawImageStorage>()->lockedGetDataTarget<PF>();
        // The smallest of the requested, stored and supplied sizes, so neither the reads nor the
        // writes leave their tiles.
        const int width = std::min({rect.width(), out->width(), tile.inputRects[0].width()});
        const int height = std::min({rect.height(), out->height(), tile.inputRects[0].height()});
        const imaging::RowReader<uint16_t, 3> reader(filtering::typedGrid<PF>(tile.grids[0]),
                                                     tile.inputRects[0]);
        std::vector<uint16_t> buffer(size_t(std::max(width, 0)) * 3);
        for (int j = 0; j < height; ++j) {
            const uint16_t* in = reader.row(j, 0, width, buffer.data());
            uint16_t* line = out->line(j);
            // Zero strength copies the samples bit for bit, without dither or rounding.
            if (k == 0.0f) {
                std::copy(in, in + 3 * width, line);
                continue;
            }
            const int y = rect.mins.y + j;
            const float dy = std::fabs(float(y) - g.yc) * invRy;
            // The vertical term is the same along a row, so it is computed once; a pixel level
            // with the centre skips the logarithm of zero.
            const float ty = dy != 0.0f ? fastExp2(fastLog2(dy) * p) : 0.0f;
            for (int i = 0; i < width; ++i) {
                const int x = rect.mins.x + i;
                const float rgb[3] = {float(in[3 * i]) * 1.5259022e-05f,
                                      float(in[3 * i + 1]) * 1.5259022e-05f,
                                      float(in[3 * i + 2]) * 1.5259022e-05f};
                const float L = 0.299f * rgb[0] + 0.587f * rgb[1] + 0.114f * rgb[2];
                const float dx = std::fabs(float(x) - g.xc) * invRx;
                const float tx = dx != 0.0f ? fastExp2(fastLog2(dx) * p) : 0.0f;
                // A p-norm of the two scaled distances: p = 2 gives ellipses, larger values
                // squarer outlines.
                const float n = powerOf(tx + ty, invP) * invU * cornerScale;
                // The band covers the outer part zs of the distance: for size 60 it starts at n =
                // 0.4, and n = 0.7 gives t = 0.5.
                const float t = n > 1.0f - zs ? (n - (1.0f - zs)) * (1.0f / zs) : 0.0f;
                // Taken at image coordinates so that the pattern runs on across tile borders.
                const float noise = sorrel::vignetteDither(uint32_t(x), uint32_t(y));
                // The sign turns positive strength into a negative exponent term, which brightens
                // the corners; negative strength darkens them.
                const float e = 0.0f - (noise * 0.003333f + shaped(t)) * k;
                const float L2 = adjustedLuminance(e, L);
                const float a = L2 - 0.5f, b = L - 0.5f;
                // Scales colour differences by how far the new luminance lies from mid grey
                // compared with the old: 0.5 going to 0.25 gives about 0.77. For L from 0 to 1 the
                // divisor is at least 0.025, and near black the ratio could reach 11, so it is
                // capped at 5.
                const float m = std::min((0.275f - a * a) / (0.275f - b * b), 5.0f);
                for (int c = 0; c < 3; ++c) {
                    const float v = L2 + (rgb[c] - L) * m;
                    // Clamped before the conversion, since a value outside the range would not fit
                    // 16 bits; NaN fails the first test and becomes 0. The conversion truncates,
                    // so 0.5 is stored as 32767.
                    const float held = v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
                    line[3 * i + c] = uint16_t(int(held * 65535.0f));
                }
            }
        }
    }
};

VignetteCpuFilter::VignetteCpuFilter(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    filtering::addParameters(*this, kParameters);
}

filtering::SharedFilter VignetteCpuFilter::create(bool cacheTiles) {
    return makeSharedFilter(new VignetteCpuFilter(cacheTiles));
}

ImagePtr VignetteCpuFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 1) {
        LUMO_FAIL("sources.size() == 1");
    }
    if (sources.empty() || !sources[0]) {
        return ImagePtr();
    }
    ImageSource* source = new ImageSource(holder(), resultSize(sources), sources,
                                          preferredTileSize(), sources[0]->pixelFormat());
    return imaging::Image::create(source->selfRef());
}

VignetteGpuFilter::VignetteGpuFilter(bool cacheTiles)
    : ShaderFilterGT(String("filters/hdrVignette"), cacheTiles, imaging::PfRGBA16F, 0) {
    // The order counts: createResultImage() expects the picture as source 0 and the dither as
    // source 1.
    addSource(String("inputImage"));
    addSource(String("vignetteDither"));
    filtering::addParameters(*this, kParameters);
    sorrel::addVignetteShapeProperties(*this);
}

filtering::SharedFilter VignetteGpuFilter::create(bool cacheTiles) {
    return makeSharedFilter(new VignetteGpuFilter(cacheTiles));
}

ImagePtr VignetteGpuFilter::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.size() != 2) {
        LUMO_FAIL("sources.size() == 2");
    }
    if (sources.size() < 2 || !sources[0] || !sources[1]) {
        return ImagePtr();
    }
    return filtering::createShaderImage<ShaderFilterGT::ImageSource>(*this, sources,
                                                                     imaging::PfRGBA16F);
}

VignetteGpuStage::VignetteGpuStage(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    const filtering::SharedFilter dither = VignetteDitherFilter::create();
    const filtering::SharedFilter program = VignetteGpuFilter::create(cacheTiles);
    // The stage's one input feeds both inner filters, and the dither's output becomes the
    // program's second source. Parameters set on the stage are passed to the program alone.
    connectInput(dither, String("inputImage"), 0);
    connectInput(program, String("inputImage"), 0);
    connect(program, String("vignetteDither"), dither);
    mapAllParameters(program);
    setResultFilter(program);
}

filtering::SharedFilter VignetteGpuStage::create(bool cacheTiles) {
    return makeSharedFilter(new VignetteGpuStage(cacheTiles));
}

// Both branches take one "inputImage" and the same parameters, so callers need not know which one
// runs.
VignetteFilter::VignetteFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(VignetteCpuFilter::create(cacheTiles),
                          VignetteGpuStage::create(cacheTiles), false) {}

filtering::SharedFilter VignetteFilter::create(bool cacheTiles) {
    return makeSharedFilter(new VignetteFilter(cacheTiles));
}

}  // namespace lumo::kelda
