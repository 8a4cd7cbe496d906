/*
 * Maps pixels through a film-like colour response: two lookup tables shape each channel, then
 * hue-dependent sensitivities change brightness and hue-dependent saturations change
 * colourfulness. The base filter declares the parameters and splits them in two: the key
 * parameters go into createData, which builds the tables, and the kernel parameters reach mapRow
 * as integers. Both sides rely on position, so the order of registration and the indices used must
 * change together. The outer graph puts a grain stage in front of this base and exposes the base's
 * parameters under their own names.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"

#include <algorithm>

#include "filters/GrainBlurAndMixFilter.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtering::FilterData::String;

namespace filmtypes {

// Expects 12 kernel entries, six saturations and then six sensitivities, each in the hue order of
// the enum. This is the order in which the FilmTypesFilterBaseCPU constructor registers them.
void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    enum { kRed, kYellow, kGreen, kCyan, kBlue, kMagenta };
    double a[6];
    double s[6];
    for (int k = 0; k < 6; ++k) {
        a[k] = double(kernel[k]) / double(kSaturationScale) * 0.335;
        s[k] = double(kernel[6 + k]);
    }
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        const double r = tone(protection(p[0]));
        const double g = tone(protection(p[1]));
        const double b = tone(protection(p[2]));
        // The mean counts green twice. Each channel's distance from it feeds one of two opposite
        // hues, so red and cyan are never both above zero. For r, g, b of 1000, 500, 400 the mean
        // is 600, with red 400, magenta 100 and yellow 200.
        const double m = (r + 2.0 * g + b) * 0.25;
        const double red = std::max(0.0, r - m);
        const double cyan = std::max(0.0, m - r);
        const double green = std::max(0.0, g - m);
        const double magenta = std::max(0.0, m - g);
        const double blue = std::max(0.0, b - m);
        const double yellow = std::max(0.0, m - b);
        // The weighted sum brightens or darkens all three channels by one common gain. In the
        // example above, a red sensitivity of 20 alone gives 8000 and a gain of (80 + 600) / 600,
        // about 1.13. A grey pixel has no hue parts, so its gain is 1.
        const double sum = s[kRed] * red + s[kYellow] * yellow + s[kGreen] * green +
                           s[kCyan] * cyan + s[kBlue] * blue + s[kMagenta] * magenta;
        // The tone curve ends with a gamma of at least 50 %, which keeps every entry, and so
        // the mean, at 49 or more.
        const double gain = (0.01 * sum + m) / m;
        const double f = 1.0 + 0.008 * (a[kRed] * red + a[kYellow] * yellow + a[kGreen] * green +
                                        a[kCyan] * cyan + a[kBlue] * blue + a[kMagenta] * magenta);
        const double rg = r * gain;
        const double gg = g * gain;
        const double bg = b * gain;
        // The saturation factor stretches the channels about this level, which is taken from red
        // and green without blue. A factor of 1 leaves the gained colour as it is.
        const double q = (rg + 2.0 * gg) * 0.3333333432674408;
        const double out[3] = {(rg - q) * f + q, (gg - q) * f + q, (bg - q) * f + q};
        for (int c = 0; c < 3; ++c) {
            // Clamped before the conversion, which then drops the fraction.
            p[c] = int32_t(std::clamp(out[c], 0.0, 2047.0));
        }
    }
}

}  // namespace filmtypes

namespace {

const char* const kHues[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};

}  // namespace

FilmTypesFilterBaseCPU::FilmTypesFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"sensitivityred", -0.08f, -1.0f, 1.0f},   {"sensitivityyellow", 0.15f, -1.0f, 1.0f},
        {"sensitivitygreen", -0.11f, -1.0f, 1.0f}, {"sensitivitycyan", 0.16f, -1.0f, 1.0f},
        {"sensitivityblue", 0.2f, -1.0f, 1.0f},    {"sensitivitymagenta", 0.17f, -1.0f, 1.0f},
        {"saturationred", -0.07f, -1.0f, 1.0f},    {"saturationyellow", 0.08f, -1.0f, 1.0f},
        {"saturationgreen", 0.13f, -1.0f, 1.0f},   {"saturationcyan", -0.13f, -1.0f, 1.0f},
        {"saturationblue", -0.07f, -1.0f, 1.0f},   {"saturationmagenta", -0.04f, -1.0f, 1.0f},
        {"graintype", 0.0f, 0.0f, 1.0f},           {"opacityhilights", 0.0f, 0.0f, 1.0f},
        {"opacitymidtones", 0.0f, 0.0f, 1.0f},     {"opacityshadows", 0.0f, 0.0f, 1.0f},
        {"grainsaturation", 0.8f, 0.0f, 1.0f},     {"asymmetricgrain", 0.0f, 0.0f, 1.0f},
        {"channelRGB", 0.0f, 0.0f, 1.0f},          {"curvesRGB", 0.0f, 0.0f, 1.0f},
        {"curves.channel", 0.0f, 0.0f, 1.0f},      {"brightness", 0.0f, 0.0f, 1.0f},
        {"contrastslider", 0.0f, 0.0f, 1.0f},      {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by position as key[0] to key[3].
    setKeyParameters({String("protect_shadows"), String("protect_hilights"),
                      String("contrastslider"), String("brightness")});
    std::vector<KernelParameter> kernel;
    for (const char* hue : kHues) {
        kernel.emplace_back(String("saturation") + hue, filmtypes::kSaturationScale);
    }
    for (const char* hue : kHues) {
        kernel.emplace_back(String("sensitivity") + hue);
    }
    setKernelParameters(kernel);
}

ColourEffectData* FilmTypesFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t s = key[0];
    const int32_t h = key[1];
    const int32_t c = key[2];
    const int32_t b = key[3];
    auto* data = new filmtypes::QBYPreprocessData();
    IntLut& p = data->protection;
    // The divisions are on integers: s = 50 and h = 25 give 100 - 12 - 12 = 76, and the offset
    // added next is 250.
    p.setRamp(0, 100 - s / 4 - h / 2);
    p.add(5 * s);
    // Depends on the ramp and offset already in place: half of what entry 1024 has lost is passed
    // on, so an entry of 900 gives 62.
    p.addArc((1024 - p.at(1024)) / 2);
    p.clamp();
    IntLut& t = data->tone;
    // Without contrast the table keeps its initial contents, and only a positive contrast is
    // smoothed.
    if (c != 0) {
        t.setRamp(1024, c + 100);
        t.clamp();
        if (c > 0) {
            t.smooth(2 * c);
        }
    }
    // Applied after the contrast, and also when that is 0. A brightness of 100 gives 50, the
    // lowest gamma that the division by the mean in mapRow allows for.
    t.applyGamma(100 - b / 2);
    t.clamp();
    return data;
}

FilmTypesFilterCPU::FilmTypesFilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _grain = lumo::filtering::GrainFilter::create(true);
    connectInput(_grain, String("inputImage"), 0);
    _base = lumo::filtering::Filter::makeSharedFilter(new FilmTypesFilterBaseCPU(cacheTiles));
    connect(_base, String("inputImage"), _grain);
    for (const char* name :
         {"grainSliderStrength", "grainSliderSoftness", "originalWidth", "originalHeight"}) {
        mapParameter(String(name), _grain);
    }
    std::vector<String> names;
    {
        // The names are copied out under a read lock that ends with this block, so it is no longer
        // held when the base is handed to mapParameter. Taking them from the base itself means
        // that a parameter added there is exposed without a change here.
        const auto base = _base->readLock();
        for (int32_t i = 0; i < int32_t(base->parameterCount()); ++i) {
            names.push_back(base->parameterName(i));
        }
    }
    for (const String& name : names) {
        mapParameter(name, _base);
    }
    setResultFilter(_base);
}

FilmTypesFilterCPU::~FilmTypesFilterCPU() = default;

lumo::filtering::SharedFilter FilmTypesFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new FilmTypesFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
