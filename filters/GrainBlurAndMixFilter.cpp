/*
 * Blurs the noise held in the alpha channel of an RGBA image and blends it into each pixel's
 * luminance, giving an RGB image. grainSettings turns the sliders and the level width into tap
 * weights and a blend share, and both the CPU kernel and the shader properties take them from
 * there. On the CPU a tile task asks for its rectangle grown by two pixels, converts it to float
 * and runs mixGrain on each output pixel. GrainFilter chains this stage behind the grain
 * precalculation and bypasses both at strength 500.
 */
#include "filters/GrainBlurAndMixFilter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "filtering/KernelTask.h"
#include "filtering/ParameterTable.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "filters/GrainPrecalculateFilter.h"
#include "filters/ShaderFilterTask.h"
#include "imaging/Image.h"
#include "imaging/KernelDispatch.h"
#include "imaging/SampleConversion.h"

namespace lumo {
namespace filtering {

using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

namespace {

using String = FilterData::String;
using Values = ShaderFilterBase::Values;

// Reach of the farthest blur tap. Input rectangles grow by it and computable rectangles shrink by
// it, so it has to follow the taps in blurAndMixTile.
constexpr int kMargin = 2;
const Recti kEmpty(Vec2i(0, 0), Vec2i(0, 0));

// The CPU and GPU filters both register through here, which keeps their parameters identical for
// the front that switches between them.
void addBlurAndMixParameters(FilterData& data) {
    const lumo::filtering::ParameterSpec rows[] = {{"grainSliderStrength", 500.0f, 1.0f, 500.0f},
                                                   {"grainSliderSoftness", 0.0f, -100.0f, 100.0f},
                                                   {"originalWidth", 0.0f, 0.0f, 1000000.0f}};
    lumo::filtering::addParameters(data, rows);
}

RawPixelFormat blurAndMixFormat(RawPixelFormat input) {
    return RawPixelFormat((uint32_t(input) & 0xFFFu) | 0x3B000u);
}

// A NaN fails the first comparison and becomes 0.
inline float clampUnit(float v) {
    return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f;
}

// The chroma parabola; the luminance is held in 0 .. 1, where it is at least 0.03.
inline float chromaRoom(float luminance) {
    // The result peaks at 0.28 for luminance 0.5. Without the clamp it would reach zero near
    // luminance 1.03, and mixGrain divides by it.
    const float d = clampUnit(luminance) - 0.5f;
    return 0.28f - d * d;
}

// The pixel's colour with the blurred grain `g` blended into its luminance.
inline void mixGrain(const GrainSettings& s, const float c[3], float g, float out[3]) {
    // The weights sum to 1, so the offsets c[ch] - l carry no luminance of their own and can be
    // rescaled below without disturbing the mixed value.
    const float l = ((0.0f + 0.299f * c[0]) + 0.587f * c[1]) + 0.114f * c[2];
    float e = 1.0f;
    float d = 1.0f;
    if (!s.noGrain) {
        // In double: the terms of the quartics cancel to about 1 from the thousands.
        const double lc = clampUnit(l);
        // Fades the grain in highlights: the factor is about 1 at 0.8 and falls to about 0.25 at
        // 1.
        if (lc > 0.8) {
            e = float((((1811.9565 * lc - 6371.624) * lc + 8360.749) * lc - 4855.217) * lc +
                      1054.3854);
        }
        // The mirror case for shadows, rising from 0.25 at 0 to about 1 at 0.2. The ranges do not
        // overlap, so at most one of e and d differs from 1.
        if (lc < 0.2) {
            d = float((((1811.9565 * lc - 876.2021) * lc + 117.61617) * lc + 0.7646996) * lc +
                      0.25);
        }
    } else {
        // Blending l with itself leaves the luminance as it was, whatever the share.
        g = l;
    }
    const float k = e * d * s.strength;
    const float mixed = k * g + (1.0f - k) * l;
    const float room = chromaRoom(mixed);
    const float before = chromaRoom(l);
    // Colour offsets shrink as the luminance nears black or white. Going from l = 0.5 to mixed =
    // 0.9 scales them by 0.12 / 0.28, about 0.43.
    for (int ch = 0; ch < 3; ++ch) {
        out[ch] = mixed + (c[ch] - l) * room / before;
    }
}

// One destination tile: the input rectangle as normalised floats (NaN read as 0), each output
// pixel's taps clamped to the image.
template <RawPixelFormat IN, RawPixelFormat OUT>
void blurAndMixTile(const SharedPtr<lumo::imaging::ImageTile>& result,
                    const lumo::imaging::TileArray& grid, const Recti& inputRect,
                    const Vec2i& inputOrigin, const Recti& tileRect, const Vec2i& imageSize,
                    const GrainSettings& s) {
    using T = SampleOf<IN>;
    using TO = SampleOf<OUT>;
    const int iw = inputRect.width();
    const int ih = inputRect.height();
    if (iw <= 0 || ih <= 0) {
        return;
    }
    std::vector<float> pixels(size_t(iw) * size_t(ih) * 4);
    const lumo::imaging::RowReader<T, 4> in(typedGrid<IN>(grid), inputRect);
    lumo::imaging::RowBuffers<T, 4> buffer(1, iw);
    for (int y = 0; y < ih; ++y) {
        const T* row = in.row(y, 0, iw, buffer[0]);
        float* dst = pixels.data() + size_t(y) * size_t(iw) * 4;
        for (int i = 0; i < iw * 4; ++i) {
            const float v = lumo::imaging::convertSample<float>(row[i]);
            dst[i] = std::isnan(v) ? 0.0f : v;
        }
    }
    // Image position of the buffer's first pixel.
    const Vec2i at = inputOrigin + inputRect.mins;
    // Takes image coordinates, clamps them so that border pixels repeat, then shifts them into the
    // buffer. Nothing checks against iw and ih: it relies on inputRect being the output tile grown
    // by kMargin and cut to the image, as grownInput gives. For a tile starting at x = 256 the
    // buffer starts at 254, so the tap at px - 2 lands on column 0.
    const auto pixel = [&](int x, int y) {
        x = std::min(std::max(x, 0), imageSize.x - 1) - at.x;
        y = std::min(std::max(y, 0), imageSize.y - 1) - at.y;
        return pixels.data() + (size_t(y) * size_t(iw) + size_t(x)) * 4;
    };
    const auto grain = [&](int x, int y) { return pixel(x, y)[3]; };
    const auto out =
        result->getTargetStorage<lumo::imaging::RawImageStorage>()->template getDataTarget<OUT>();
    const int width = std::min(tileRect.width(), out->width());
    const int height = std::min(tileRect.height(), out->height());
    for (int y = 0; y < height; ++y) {
        TO* line = out->line(y);
        const int py = tileRect.mins.y + y;
        for (int x = 0; x < width; ++x) {
            const int px = tileRect.mins.x + x;
            const float* c = pixel(px, py);
            float g = 0.0f;
            // The taps are grouped by squared distance: four at 1, four at 2, four at 4, and the
            // centre with weight 1. Dividing by the normaliser makes the weights sum to 1, so flat
            // grain keeps its level.
            if (!s.noGrain) {
                g = (s.w1 * (grain(px - 1, py) + grain(px + 1, py) + grain(px, py - 1) +
                             grain(px, py + 1)) +
                     c[3] +
                     s.w2 * (grain(px - 1, py - 1) + grain(px + 1, py - 1) + grain(px - 1, py + 1) +
                             grain(px + 1, py + 1)) +
                     s.w4 * (grain(px - 2, py) + grain(px + 2, py) + grain(px, py - 2) +
                             grain(px, py + 2))) /
                    s.normaliser;
            }
            float mixed[3];
            mixGrain(s, c, g, mixed);
            for (int ch = 0; ch < 3; ++ch) {
                line[3 * x + ch] = lumo::imaging::convertSample<TO>(mixed[ch]);
            }
        }
    }
}

// The blur and mix of one tile, which reads 8-bit RGBA as stored, every float format as float
// RGBA and every other as 16-bit RGBA, and writes the RGB of that sample type.
constexpr RawPixelFormat kBlurAndMixReadFormats[3] = {PfRGBA8, PfRGBA32F, PfRGBA16};

struct BlurAndMixKernel {
    static constexpr const auto& kFormats = kBlurAndMixReadFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::Refused;

    // Each choice has four channels because the grain sits in the fourth. A half-float source, for
    // instance, is read as 32-bit float.
    static RawPixelFormat formatOf(const KernelTile& tile) {
        const RawPixelFormat format =
            tile.grids.empty() ? lumo::imaging::PfInvalid : firstTileFormat(tile.grids[0]);
        if (format == PfRGBA8) {
            return PfRGBA8;
        }
        return RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT ? PfRGBA32F : PfRGBA16;
    }

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        constexpr RawPixelFormat kOut =
            PF == PfRGBA8 ? PfRGB8 : (PF == PfRGBA32F ? PfRGB32F : PfRGB16);
        if (tile.grids.empty() || tile.inputRects.empty() || tile.inputOrigins.empty()) {
            LUMO_FAIL("false");
            return;
        }
        const Vec2i imageSize = tile.info.layout.imageSize;
        const GrainSettings s = grainSettings(*tile.data, imageSize.x);
        blurAndMixTile<PF, kOut>(tile.result, tile.grids[0], tile.inputRects[0],
                                 tile.inputOrigins[0], tile.info.tileRect, imageSize, s);
    }
};

using BlurAndMixTask = KernelTask<BlurAndMixKernel>;

// Cutting to the image loses nothing, because taps beyond the edge are clamped back inside: output
// columns 0 .. 256 of a 1000 wide image need 0 .. 258. The callers check the index first.
Recti grownInput(const std::vector<Vec2i>& sourceSizes, uint32_t index, const Recti& outputRect) {
    const Recti grown(outputRect.mins - Vec2i(kMargin, kMargin),
                      outputRect.maxs + Vec2i(kMargin, kMargin));
    return grown & Recti(sourceSizes[index]);
}

// The uniforms the program gets for the image the task renders from.
Vec2i taskImageSize(const ShaderFilterTask* task) {
    // Without a source image the size is 0 by 0, and grainSettings stays finite for that width
    // through its floor on sigma.
    const auto& sources = task->info().sources;
    const ImagePtr image = sources.empty() ? ImagePtr() : sources[0].img;
    return image ? image->size() : Vec2i(0, 0);
}

}  // namespace

// Depends on nothing but the parameters and the width, so tile tasks and shader properties can
// each call it afresh and agree. The strength becomes a step, and integer pieces map the step to a
// blur base and a blend percentage.
GrainSettings grainSettings(const FilterData& data, int levelWidth) {
    GrainSettings s;
    const float v = clampedParameter(data, String("grainSliderStrength"));
    const float u = clampedParameter(data, String("grainSliderSoftness")) / 100.0f;
    const float o = clampedParameter(data, String("originalWidth"));
    s.noGrain = v == 500.0f;
    // The slider runs backwards: 500 gives step 0, and 1 gives 499 / 5 = 99.8, cut to 99.
    // Strengths just above 495 also give step 0 and so a blend of 0 percent, though noGrain is set
    // at exactly 500 alone.
    const int i = int((500.0f - v) / 5.0f);
    s.step = i;
    // The pieces join without a jump: step 75 gives (300 - 200) / 25 + 23 = 27 and step 76 gives 8
    // / 25 + 27 = 27. The base runs from 10 to 34.
    if (i >= 76) {
        s.blurBase = (8 * i - 600) / 25 + 27;
    } else if (i >= 51) {
        s.blurBase = (4 * i - 200) / 25 + 23;
    } else if (i >= 26) {
        s.blurBase = (6 * i - 150) / 25 + 17;
    } else if (i >= 6) {
        s.blurBase = (7 * i - 35) / 20 + 10;
    } else {
        s.blurBase = 10;
    }
    // The share is full from step 50 on, where (1500 - 750) / 25 + 70 = 100. Beyond that the blur
    // base still grows but the share does not.
    if (i >= 51) {
        s.blendPercent = 100;
    } else if (i >= 26) {
        s.blendPercent = (30 * i - 750) / 25 + 70;
    } else if (i >= 6) {
        s.blendPercent = (30 * i - 150) / 20 + 40;
    } else {
        s.blendPercent = 8 * i;
    }
    const float b = float(s.blurBase) / 100.0f * 1.5f;
    // Softness -100 gives 1.25 and 100 gives 0.6; the two slopes differ and meet at 1.
    s.softness = u < 0.0f ? 1.0f + u * -0.25f : 1.0f + u / -2.5f;
    // Without a full-resolution width the level is the full resolution.
    const float r = o > 0.0f ? std::min(1.0f, float(levelWidth) / o) : 1.0f;
    // Smaller levels get a narrower blur: half the width halves sigma squared. The cap on r keeps
    // a level wider than the original from blurring more.
    s.sigma = std::sqrt(r * (b * s.softness));
    // A level width of 0 with a known original width makes sigma 0. The floor keeps the divisions
    // finite; the weights then vanish and the centre tap stands alone.
    if (s.sigma == 0.0f) {
        s.sigma = 0.000001f;
    }
    const float inv = 1.0f / s.sigma;
    const float twice = 2.0f / s.sigma;
    // These are exp(-d / (2 * sigma * sigma)) for squared distances d of 1, 2 and 4. Strength 250
    // with softness 0 at full resolution has blurBase 23 and sigma squared 0.345, giving about
    // 0.235, 0.055 and 0.003 and a normaliser near 2.17.
    s.w1 = float(std::exp(double(-0.5f * (inv * inv))));
    s.w2 = float(std::exp(double(-0.5f * inv * twice)));
    s.w4 = float(std::exp(double(-0.5f * (twice * twice))));
    s.normaliser = (s.w1 + s.w2 + s.w4) * 4.0f + 1.0f;
    s.strength = float(s.blendPercent) * 0.01f;
    return s;
}

// ---------------------------------------------------------------------------------------------
// CPU

class GrainBlurAndMixFilterCPU::ImageSource : public CPUFilter::ImageSource {
public:
    using CPUFilter::ImageSource::ImageSource;

    SharedPtr<FilterTask> createTask(const FilterTaskInfo& info) override {
        return SharedPtr<FilterTask>(
            new BlurAndMixTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
    }
    Recti inputRect(const FilterDataPtr&, const std::vector<Vec2i>& sourceSizes, uint32_t index,
                    const Recti& outputRect) override {
        if (index >= sourceSizes.size()) {
            LUMO_FAIL("false");
            return kEmpty;
        }
        return grownInput(sourceSizes, index, outputRect);
    }
};

GrainBlurAndMixFilterCPU::GrainBlurAndMixFilterCPU(bool cacheTiles) : CPUFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    addBlurAndMixParameters(*this);
}

SharedFilter GrainBlurAndMixFilterCPU::create(bool cacheTiles) {
    return makeSharedFilter(new GrainBlurAndMixFilterCPU(cacheTiles));
}

ImagePtr GrainBlurAndMixFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(),
                        blurAndMixFormat(sources[0]->pixelFormat()));
    return lumo::imaging::Image::create(source->selfRef());
}

// ---------------------------------------------------------------------------------------------
// GPU

GrainBlurAndMixFilterGPU::GrainBlurAndMixFilterGPU(bool cacheTiles)
    : ShaderFilterGT(String("filters/GrainBlurAndMix"), cacheTiles, PfRGBA16F, 0) {
    addSource(String("inputImage"));
    addBlurAndMixParameters(*this);
    // The conversion ignores the value passed in and recomputes from the filter data, because the
    // weights depend on strength, softness and originalWidth together and on the width of the
    // rendered image. The normaliser is not sent; it follows from the weights as 4 * (w1 + w2 +
    // w4) + 1.
    addShaderProperty(String("blurWeights"), String("grainSliderSoftness"),
                      Conversion([](const Values&, const ShaderFilterTask* const& task,
                                    const FilterDataPtr& data) {
                          const GrainSettings s = grainSettings(*data, taskImageSize(task).x);
                          return Values{s.w1, s.w2, s.w4, 0.0f};
                      }),
                      3);
    addShaderProperty(
        String("grainStrength"), String("grainSliderStrength"),
        Conversion([](const Values&, const ShaderFilterTask* const& task,
                      const FilterDataPtr& data) {
            return Values{grainSettings(*data, taskImageSize(task).x).strength, 0.0f, 0.0f, 0.0f};
        }),
        0);
    addShaderProperty(
        String("imageSize"), String("grainSliderSoftness"),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const Vec2i size = taskImageSize(task);
            return Values{float(size.x), float(size.y), 0.0f, 0.0f};
        }),
        2);
    // Integer images are written clamped to 0 .. 1, float ones as computed, as on the CPU.
    addShaderProperty(
        String("clampOutput"), String(),
        Conversion([](const Values&, const ShaderFilterTask* const& task, const FilterDataPtr&) {
            const auto& sources = task->info().sources;
            const bool floats = !sources.empty() && sources[0].img &&
                                RAW_PF_EXTRACT_TYPE(sources[0].img->pixelFormat()) == RAW_PF_FLOAT;
            return Values{floats ? 0.0f : 1.0f, 0.0f, 0.0f, 0.0f};
        }),
        1);
}

SharedFilter GrainBlurAndMixFilterGPU::create(bool cacheTiles) {
    return makeSharedFilter(new GrainBlurAndMixFilterGPU(cacheTiles));
}

ImagePtr GrainBlurAndMixFilterGPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    return createShaderImage<ImageSource>(*this, sources,
                                          blurAndMixFormat(sources[0]->pixelFormat()));
}

Recti GrainBlurAndMixFilterGPU::ImageSource::sourceRect(const FilterDataPtr&,
                                                        const std::vector<Vec2i>& sourceSizes,
                                                        uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    return grownInput(sourceSizes, 0, outputRect);
}

// The inverse of sourceRect: the output pixels a given source rectangle suffices for. Inner sides
// lose kMargin pixels, while sides on the image border lose none, since no pixels lie beyond them.
// In a 1000 wide image, source columns 742 .. 1000 yield 744 .. 1000.
Recti GrainBlurAndMixFilterGPU::ImageSource::computableRect(const FilterDataPtr&,
                                                            const std::vector<Vec2i>& sourceSizes,
                                                            uint32_t index,
                                                            const Recti& sourceRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return kEmpty;
    }
    const Vec2i size = sourceSizes[0];
    const Vec2i mins(sourceRect.mins.x == 0 ? 0 : sourceRect.mins.x + kMargin,
                     sourceRect.mins.y == 0 ? 0 : sourceRect.mins.y + kMargin);
    const Vec2i maxs(sourceRect.maxs.x == size.x ? size.x : sourceRect.maxs.x - kMargin,
                     sourceRect.maxs.y == size.y ? size.y : sourceRect.maxs.y - kMargin);
    return Recti(mins, maxs);
}

// ---------------------------------------------------------------------------------------------
// The fronts

GrainBlurAndMixFilter::GrainBlurAndMixFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(GrainBlurAndMixFilterCPU::create(cacheTiles),
                          GrainBlurAndMixFilterGPU::create(cacheTiles), false) {}

SharedFilter GrainBlurAndMixFilter::create(bool cacheTiles) {
    return makeSharedFilter(new GrainBlurAndMixFilter(cacheTiles));
}

// Wires inputImage through the precalculation into the blur and mix, whose output is the result.
// cacheTiles goes to the second stage alone; the first is created with false.
GrainFilter::GrainFilter(bool cacheTiles) : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _grainPrecalculate = GrainPrecalculateFilter::create(false);
    _grainBlurAndMix = GrainBlurAndMixFilter::create(cacheTiles);
    connectInput(_grainPrecalculate, String("inputImage"), 0);
    connect(_grainBlurAndMix, String("inputImage"), _grainPrecalculate);
    setResultFilter(_grainBlurAndMix);
    mapParameter(String("originalWidth"), _grainPrecalculate);
    mapParameter(String("originalHeight"), _grainPrecalculate);
    // Both stages must see the same strength: the first derives the grain's trials from it, the
    // second the blur and the blend share.
    mapParameter(String("grainSliderStrength"), _grainPrecalculate);
    mapParameter(String("grainSliderStrength"), _grainBlurAndMix);
    mapParameter(String("grainSliderSoftness"), _grainBlurAndMix);
    mapParameter(String("originalWidth"), _grainBlurAndMix);
    // At the default strength there is no grain: pass the input through from the start.
    passThroughAtNoGrain();
}

SharedFilter GrainFilter::create(bool cacheTiles) {
    return makeSharedFilter(new GrainFilter(cacheTiles));
}

void GrainFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    passThroughAtNoGrain();
}

void GrainFilter::passThroughAtNoGrain() {
    const float* strength = parameterValues(String("grainSliderStrength"));
    // Index 0 is inputImage, and -1 returns to the two stages. The comparison is exact, so 499.9
    // still runs both, with a blend of 0 percent. A missing value counts as not 500.
    setReferenceSourceIndex(strength && strength[0] == 500.0f ? 0 : -1);
}

}  // namespace filtering
}  // namespace lumo
