/*
 * Recolours an image pixel by pixel on the CPU: tone curve and fade, a luma curve, shifts by hue
 * band, global saturation, channel curves, then a blend by strength. The filter registers its
 * parameters and refuses images without three or four channels; its image source has the curve
 * tables computed in `preprocess` before a tile task runs. The task's kernel builds one
 * `ColorCastPixel` per tile from the parameters and those tables and calls `apply` on every pixel.
 * The two parameter functions and the faded table are also used by the GPU variant, so names,
 * order and ranges set here bind both.
 */
#include "filters/FilmTypeColorCast.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/TypedTiles.h"
#include "filters/ClampedParameter.h"
#include "imaging/Image.h"
#include "imaging/SampleConversion.h"

namespace lumo {
namespace filtering {

using lumo::imaging::RawPixelFormat;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Preprocess = LevelsAndCurvesPreprocess;

namespace {

using String = FilterData::String;

// The index into this list is the band index used throughout: entry m names the parameters whose
// weight is `w[m]` in `bandWeights` and whose lightness factor is `kBandLightness[m]`. Reordering
// one list alone would move sliders to other hues.
const char* const kBandSuffixes[8] = {"r", "or", "ye", "g", "cy", "b", "pu", "mg"};
constexpr float kBandLightness[8] = {1.0f, 1.0f, 0.8f, 0.75f, 0.6f, 0.6f, 0.7f, 1.0f};

// The data takes arrays, so a scalar is passed as the address of a single value with a component
// count of 1.
void addScalar(FilterData& data, const String& name, float value, float minimum, float maximum) {
    data.addParameter(name, 1, &value, &minimum, &maximum);
}

// Linear interpolation in a 256-entry table; a NaN reads the first entry.
inline double lookup(const float* table, double x) {
    // The negated comparison is also true for NaN, which a plain `x <= 0.0` would let through to
    // the integer conversion below.
    if (!(x > 0.0)) {
        return table[0];
    }
    // Values from 1 upwards, infinity included, hold the last entry, so the conversion to `int`
    // below sees a product within the table.
    if (x >= 1.0) {
        return table[255];
    }
    // For x = 0.5, u is 127.5 and i is 127, so entries 127 and 128 each count half.
    const double u = 255.0 * x;
    const int i = int(u);
    return (double(i + 1) - u) * double(table[i]) +
           (u - double(i)) * double(table[std::min(i + 1, 255)]);
}

// The three weights add up to 1, so a grey keeps its value and adding a constant to all channels
// adds that constant to the luma.
inline double luma(const double c[3]) {
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

// NaN fails the first comparison and becomes 0.
inline double clampUnit(double v) {
    return v > 0.0 ? (v < 1.0 ? v : 1.0) : 0.0;
}

// The weight of each hue band at hue h in turns.
void bandWeights(double h, double w[8]) {
    constexpr double k12 = 1.0 / 12.0;
    constexpr double k6 = 1.0 / 6.0;
    constexpr double k3 = 1.0 / 3.0;
    constexpr double k11_24 = 11.0 / 24.0;
    constexpr double k5_8 = 5.0 / 8.0;
    constexpr double k19_24 = 19.0 / 24.0;
    constexpr double k8_9 = 8.0 / 9.0;
    constexpr double k11_12 = 11.0 / 12.0;
    // From 0 up to 8/9 of a turn two neighbouring bands share a total weight of 1, crossing over
    // linearly. At h = 0.25, `w[2]` is 1 - (1/4 - 1/6) * 6 = 0.5 and `w[3]` is 0.5 as well.
    // Clearing first matters because the branches below write just the bands that are in reach of
    // h.
    std::fill(w, w + 8, 0.0);
    // Band 0 sits on the wrap of the hue circle, so it has a rising side just below 1 and a
    // falling side just above 0.
    if (h > k11_12) {
        w[0] = (h - k11_12) / k12;
    } else if (h < k12) {
        w[0] = 1.0 - h / k12;
    }
    if (h <= k12) {
        w[1] = h / k12;
    } else if (h < k6) {
        w[1] = 1.0 - (h - k12) / k12;
    }
    if (h > k12 && h <= k6) {
        w[2] = (h - k12) / k12;
    } else if (h > k6 && h < k3) {
        w[2] = 1.0 - (h - k6) / k6;
    }
    if (h > k6 && h <= k3) {
        w[3] = (h - k6) / k6;
    } else if (h > k3 && h < k11_24) {
        w[3] = 1.0 - 8.0 * (h - k3);
    }
    if (h > k3 && h <= k11_24) {
        w[4] = 8.0 * (h - k3);
    } else if (h > k11_24 && h < k5_8) {
        w[4] = 1.0 - (h - k11_24) / k6;
    }
    if (h > k11_24 && h <= k5_8) {
        w[5] = (h - k11_24) / k6;
    } else if (h > k5_8 && h < k19_24) {
        w[5] = 1.0 - (h - k5_8) / k6;
    }
    if (h > k5_8 && h <= k19_24) {
        w[6] = (h - k5_8) / k6;
    } else if (h > k19_24 && h < k8_9) {
        w[6] = 1.0 - (h - k19_24) / (7.0 / 72.0);
    }
    if (h > k19_24 && h <= k8_9) {
        w[7] = (h - k19_24) / (7.0 / 72.0);
    } else if (h > k8_9) {
        // This side falls to zero at h = 1, while band 0 starts rising at 11/12. Between 8/9 and 1
        // the total therefore dips below 1, to 0.75 at 11/12, but does not exceed it.
        w[7] = 1.0 - (h - k8_9) / (1.0 / 9.0);
    }
}

// The parabola of the smart-brightness chroma scaling; Y is held in 0 .. 1, where it is at
// least 0.03, so double inputs far outside cannot divide by zero or flip its sign.
inline double chromaRoom(double y) {
    const double d = clampUnit(y) - 0.5;
    return 0.28 - d * d;
}

std::array<float, 256> makeFadedTable() {
    std::array<float, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double x = i / 255.0;
        // The two parabolas meet at x = 0.5 with s = 0.5. Entry 0 becomes 0.25, entry 51 (x = 0.2,
        // s = 0.08) becomes 0.29 and entry 255 becomes 0.75, so the table lifts the darks and
        // lowers the lights.
        const double s = x < 0.5 ? 2.0 * x * x : 1.0 - 2.0 * (1.0 - x) * (1.0 - x);
        table[size_t(i)] = float(std::round((0.25 + 0.5 * s) * 1e6) / 1e6);
    }
    return table;
}

// The three- and four-channel kernel formats; one-channel images are refused before.
constexpr RawPixelFormat kCastFormats[9] = {
    lumo::imaging::PfRGB8,    lumo::imaging::PfRGB16,   lumo::imaging::PfRGB16F,
    lumo::imaging::PfRGB32F,  lumo::imaging::PfRGBA8,   lumo::imaging::PfRGBA16,
    lumo::imaging::PfRGBA16F, lumo::imaging::PfRGBA32F, lumo::imaging::PfBGRA8};

// The per-tile loop that `KernelTask` is instantiated with. It needs the preprocessing result of
// the image source's `preprocess`, and each pixel depends on nothing but the input pixel at the
// same place.
struct ColorCastKernel {
    static constexpr const auto& kFormats = kCastFormats;
    static constexpr UnlistedFormat kUnlisted = UnlistedFormat::AsFloatRgb;

    template <RawPixelFormat PF>
    static void run(const KernelTile& tile) {
        using T = SampleOf<PF>;
        constexpr int N = kChannelsOf<PF>;
        const auto* tables =
            dynamic_cast<const Preprocess::MultiChanPreprocessData*>(tile.preprocessData.get());
        // Without curve tables no pixel can be computed, so the tile's target is left unwritten.
        if (!tables) {
            LUMO_FAIL("preprocessData");
            return;
        }
        // Built once per tile because the constructor looks up every colour parameter by name. It
        // keeps pointers into `tables`, which the tile's preprocessing data must hold until the
        // loop ends.
        const ColorCastPixel pixel(*tile.data, *tables);
        const Recti& rect = tile.inputRects[0];
        const auto out = tile.result->getTargetStorage<lumo::imaging::RawImageStorage>()
                             ->template getDataTarget<PF>();
        // The input rectangle may have been clipped to the source, so the loop covers no more than
        // both the input and the target have.
        const int width = std::min(rect.width(), out->width());
        const int height = std::min(rect.height(), out->height());
        const lumo::imaging::RowReader<T, N> in(typedGrid<PF>(tile.grids[0]), rect);
        // The lower limit of 1 keeps the buffer from being requested with a zero or negative width
        // when the rectangle is empty.
        lumo::imaging::RowBuffers<T, N> buffer(1, std::max(width, 1));
        for (int y = 0; y < height; ++y) {
            const T* row = in.row(y, 0, width, buffer[0]);
            T* line = out->line(y);
            for (int x = 0; x < width; ++x) {
                const float v[3] = {lumo::imaging::convertSample<float>(row[N * x]),
                                    lumo::imaging::convertSample<float>(row[N * x + 1]),
                                    lumo::imaging::convertSample<float>(row[N * x + 2])};
                float o[3];
                pixel.apply(v, o);
                for (int c = 0; c < 3; ++c) {
                    line[N * x + c] = lumo::imaging::convertSample<T>(o[c]);
                }
                if constexpr (N == 4) {
                    // The input's fourth sample is not read; the output gets the full value of the
                    // sample type instead.
                    line[N * x + 3] = lumo::imaging::fullSample<T>();
                }
            }
        }
    }
};

using ColorCastTask = KernelTask<ColorCastKernel>;

}  // namespace

// Each channel contributes a count, a gamma and its points as one contiguous group of equal size.
// The GPU graph finds a parameter's channel by dividing its index by that group size, so a
// parameter for one channel alone would break its mapping.
void addColorCastCurveParameters(FilterData& data) {
    const float one[2] = {1.0f, 1.0f};
    const float zero[2] = {0.0f, 0.0f};
    for (int channel = 0; channel < Preprocess::kChannelCount; ++channel) {
        const String prefix = Preprocess::channelName(channel);
        const float count = 2.0f;
        const float countMin = 2.0f;
        const float countMax = 12.0f;
        data.addParameter(prefix + "numPoints", 1, &count, &countMin, &countMax);
        addScalar(data, prefix + "gamma", 0.0f, -1.0f, 1.0f);
        for (int i = 0; i < Preprocess::kPointCount; ++i) {
            // Points run from bright to dark: with the default count of 2, the points in use are
            // (1, 1) and (0, 0).
            data.addParameter(prefix + "point" + lumo::text::itostr(i, 10), 2, i == 0 ? one : zero,
                              zero, one);
        }
    }
}

// The minimum given here also selects the percentage conversion of the GPU uniforms, which
// distinguishes 0, -100 and everything else. A new range needs a matching case there.
void addColorCastColorParameters(FilterData& data) {
    addScalar(data, String("strength"), 100.0f, 0.0f, 100.0f);
    for (const char* kind : {"delta_hue_", "sat_", "lum_"}) {
        for (const char* band : kBandSuffixes) {
            addScalar(data, String(kind) + band, 0.0f, -200.0f, 200.0f);
        }
    }
    addScalar(data, String("saturation"), 0.0f, -100.0f, 100.0f);
    addScalar(data, String("fade"), 0.0f, -100.0f, 100.0f);
}

const float* fadedToneTable() {
    // Built on the first call; the language makes that initialisation happen once even when
    // several threads arrive together, and the returned pointer stays valid afterwards.
    static const std::array<float, 256> table = makeFadedTable();
    return table.data();
}

// Turns percentages into factors, so a band value of 200 becomes 2. The curve pointers are
// borrowed, not copied: `tables` must outlive this object.
ColorCastPixel::ColorCastPixel(const FilterData& data,
                               const Preprocess::MultiChanPreprocessData& tables) {
    strength = clampedParameter(data, String("strength")) / 100.0f;
    for (int m = 0; m < 8; ++m) {
        deltaHue[m] = clampedParameter(data, String("delta_hue_") + kBandSuffixes[m]) / 100.0f;
        deltaSaturation[m] = clampedParameter(data, String("sat_") + kBandSuffixes[m]) / 100.0f;
        deltaLightness[m] = clampedParameter(data, String("lum_") + kBandSuffixes[m]) / 100.0f;
    }
    saturation = clampedParameter(data, String("saturation")) / 100.0f;
    fade = clampedParameter(data, String("fade")) / 100.0f;
    for (int c = 0; c < Preprocess::kChannelCount; ++c) {
        // Index 0 is the curve applied to all three channels, 1 to 3 are the single-channel curves
        // and 4 is the luma curve; `apply` relies on this order.
        curves[c] = tables.channels[c].table;
    }
}

void ColorCastPixel::apply(const float in[3], float out[3]) const {
    double v[3];
    for (int k = 0; k < 3; ++k) {
        v[k] = std::isnan(in[k]) ? 0.0 : double(in[k]);
    }
    // Tone curve and fade.
    double c2[3];
    for (int k = 0; k < 3; ++k) {
        const double c1 = lookup(curves[0], v[k]);
        if (fade < 0.0) {
            // A negative fade moves from the curve back to the input: with fade -0.25, c1 = 0.6
            // and v = 0.4 the result is 0.45 + 0.1 = 0.55, and at -1 the curve has no effect.
            c2[k] = c1 * (1.0 + fade) - v[k] * fade;
        } else if (fade > 0.0) {
            // The faded table is read at the input value, not at the curve's result, so a fade of
            // 1 replaces the tone curve altogether.
            c2[k] = lookup(fadedToneTable(), v[k]) * fade + c1 * (1.0 - fade);
        } else {
            c2[k] = c1;
        }
    }
    // Smart brightness: the luma follows its curve, the chroma the ratio of the parabolas.
    const double y = luma(c2);
    const double t = lookup(curves[4], y);
    // An unchanged luma gives a scale of 1. If the curve takes y = 0.5 to t = 0.25, the scale is
    // 0.2175 / 0.28, about 0.78, so colourfulness shrinks as the luma nears black or white.
    const double scale = (0.28 - (t - 0.5) * (t - 0.5)) / chromaRoom(y);
    double c3[3];
    for (int k = 0; k < 3; ++k) {
        // Before the clamp the luma of the result is exactly t up to rounding. The clamp is
        // required by the next step, whose lightness and saturation formulas expect channels
        // within 0 and 1.
        c3[k] = clampUnit((c2[k] - y) * scale + t);
    }
    // To hue, saturation and lightness.
    const double mx = std::max({c3[0], c3[1], c3[2]});
    const double mn = std::min({c3[0], c3[1], c3[2]});
    const double chroma = mx - mn;
    const double lightness = (mx + mn) * 0.5;
    double h = 0.0;
    double s = 0.0;
    // A grey keeps hue 0 and saturation 0, which avoids dividing by zero here and below. It does
    // fall into band 0, but its zero saturation cancels the lightness and saturation shifts.
    if (chroma > 0.0) {
        double hp;
        if (mx == c3[0]) {
            hp = (c3[1] - c3[2]) / chroma;
            if (hp < 0.0) {
                hp += 6.0;
            }
        } else if (mx == c3[1]) {
            hp = (c3[2] - c3[0]) / chroma + 2.0;
        } else {
            hp = (c3[0] - c3[1]) / chroma + 4.0;
        }
        h = hp * (1.0 / 6.0);
        // With channels in 0 .. 1 and a nonzero chroma the lightness lies strictly between 0 and
        // 1, so the divisor is positive.
        s = chroma / (1.0 - std::fabs(2.0 * lightness - 1.0));
    }
    // The band shifts, all from the unshifted values.
    double w[8];
    bandWeights(h, w);
    double hueShift = 0.0;
    double lightShift = 0.0;
    double satShift = 0.0;
    for (int m = 0; m < 8; ++m) {
        // A hue parameter of 100 at full weight turns the hue by 1/8. At the limit of 200 it is
        // 1/4, and as the weights total at most 1, that bounds the whole shift.
        hueShift += deltaHue[m] * w[m] * 0.125;
        // The product lightness * (1 - lightness) makes the shift vanish at black and white, and s
        // makes it vanish on greys. At lightness 0.5, saturation 1, full weight and a parameter of
        // 100, a band factor of 0.6 gives 0.3.
        lightShift +=
            2.0 * kBandLightness[m] * deltaLightness[m] * w[m] * lightness * (1.0 - lightness) * s;
        satShift += deltaSaturation[m] * w[m];
    }
    // One wrap in either direction is enough, since the shifted hue stays within -0.25 and 1.25.
    double h2 = h + hueShift;
    if (h2 > 1.0) {
        h2 -= 1.0;
    }
    if (h2 < 0.0) {
        h2 += 1.0;
    }
    const double l2 = clampUnit(lightness + lightShift);
    // The factor can drop to -1 when a band is at -200; the clamp turns that into grey rather than
    // the opposite colour.
    const double s2 = clampUnit(s * (1.0 + satShift));
    // Back to RGB.
    const double c = s2 * (1.0 - std::fabs(2.0 * l2 - 1.0));
    const double n = l2 - c * 0.5;
    // Here c is the chroma and n the smallest channel. Each of the three ramps serves two adjacent
    // sixths of the circle: at h2 = 0.25, `x1` is 0.5 * c + n and becomes the middle channel. A
    // ramp outside its own sixths can leave the range, but is not picked there.
    const double x1 = (1.0 - std::fabs(6.0 * h2 - 1.0)) * c + n;
    const double x3 = (1.0 - std::fabs(6.0 * h2 - 3.0)) * c + n;
    const double x5 = (1.0 - std::fabs(6.0 * h2 - 5.0)) * c + n;
    double c4[3];
    if (h2 < 1.0 / 6.0) {
        c4[0] = c + n, c4[1] = x1, c4[2] = n;
    } else if (h2 < 1.0 / 3.0) {
        c4[0] = x1, c4[1] = c + n, c4[2] = n;
    } else if (h2 < 0.5) {
        c4[0] = n, c4[1] = c + n, c4[2] = x3;
    } else if (h2 < 2.0 / 3.0) {
        c4[0] = n, c4[1] = x3, c4[2] = c + n;
    } else if (h2 < 5.0 / 6.0) {
        c4[0] = x5, c4[1] = n, c4[2] = c + n;
    } else {
        // A hue of exactly 1 lands here and yields the same colour as hue 0, because `x5` equals n
        // there.
        c4[0] = c + n, c4[1] = n, c4[2] = x5;
    }
    // Global saturation of the result and of the input, channel curves, strength.
    const double keep = 1.0 - (1.0 + saturation);
    const double y4 = luma(c4);
    const double yv = luma(v);
    for (int k = 0; k < 3; ++k) {
        const double c5 = c4[k] * (1.0 + saturation) + y4 * keep;
        // The untouched side of the blend gets the global saturation too, so a strength of 0 still
        // shows that setting, though no curve, fade or band shift.
        const double o = v[k] * (1.0 + saturation) + yv * keep;
        // The saturation step may push c5 outside 0 .. 1; the lookup then holds the first or last
        // entry.
        const double c6 = lookup(curves[1 + k], c5);
        out[k] = float(c6 * strength + o * (1.0 - strength));
    }
}

FilmTypeColorCastFilterCPU::FilmTypeColorCastFilterCPU(bool cacheTiles)
    : CPUSimdFilter(0, cacheTiles) {
    addSource(String("inputImage"));
    addColorCastCurveParameters(*this);
    addColorCastColorParameters(*this);
}

ImagePtr FilmTypeColorCastFilterCPU::createResultImage(const std::vector<ImagePtr>& sources) {
    if (sources.empty() || !sources[0]) {
        LUMO_FAIL("!sources.empty()");
        return ImagePtr();
    }
    // The result keeps the source's pixel format, so the channel check on the source also covers
    // the target.
    const RawPixelFormat format = sources[0]->pixelFormat();
    const uint32_t channels = RAW_PF_EXTRACT_NUM_CHANNELS(format);
    if (channels != 3 && channels != 4) {
        LUMO_LOGF(ERROR, "Film type: a %* image has no colour to cast") %
            lumo::imaging::pixelFormatToString(format);
        return ImagePtr();
    }
    ImageSource* source =
        new ImageSource(holder(), resultSize(sources), sources, preferredTileSize(), format);
    return lumo::imaging::Image::create(source->selfRef());
}

SharedPtr<FilterTask> FilmTypeColorCastFilterCPU::ImageSource::createTask(
    const FilterTaskInfo& info) {
    return SharedPtr<FilterTask>(
        new ColorCastTask(this, static_cast<const GenericCPUFilter::TaskInfo&>(info)));
}

bool FilmTypeColorCastFilterCPU::ImageSource::needsPreprocessing(const FilterDataPtr&) {
    // The kernel cannot work without the curve tables, even when the curves are at their defaults.
    return true;
}

FilterPreprocessData* FilmTypeColorCastFilterCPU::ImageSource::preprocess(
    const FilterDataPtr& data, const InputGrids&, FilterPreprocessData* previous,
    const SourceTileMap&) {
    return Preprocess::computeMultiChannel(data, previous);
}

Recti FilmTypeColorCastFilterCPU::ImageSource::inputRect(const FilterDataPtr&,
                                                         const std::vector<Vec2i>& sourceSizes,
                                                         uint32_t index, const Recti& outputRect) {
    if (index != 0 || sourceSizes.empty()) {
        LUMO_FAIL("false");
        return Recti(Vec2i(0, 0), Vec2i(0, 0));
    }
    // A pixel needs just its own position, so the request is the output rectangle cut to the
    // source, without a margin.
    return outputRect & Recti(sourceSizes[0]);
}

}  // namespace filtering
}  // namespace lumo
