/*
 * Lifts the channels in which a named white is weak and pulls pixels towards grey according to
 * their distance from that white. buildData() turns the key into a protection curve and three gain
 * curves, which both twins share. The CPU twin runs them in mapRow() at full precision, while the
 * GPU twin hands its shader the same curves as a lookup tile.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/WhiteNeutralizer.h"

#include <algorithm>
#include <cstdlib>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneDomain.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ToneProtection.h"

namespace lumo {
namespace pluginfilter {

namespace {

const lumo::filtering::ParameterSpec kParameters[] = {
    {"neutralize", 0.3f, 0.0f, 1.0f},
    {"adjust", 0.3f, 0.0f, 1.0f},
    {"advancedColor_Red", 1.0f, 0.0f, 1.0f},
    {"advancedColor_Green", 235.0f / 255.0f, 0.0f, 1.0f},
    {"advancedColor_Blue", 160.0f / 255.0f, 0.0f, 1.0f},
    {"protect_shadows", 0.0f, 0.0f, 1.0f},
    {"protect_hilights", 0.0f, 0.0f, 1.0f}};

// Used by the key and by the CPU kernel, so both see the white in the same order and scale.
std::vector<KernelParameter> whiteParameters() {
    return {KernelParameter(FilterData::String("advancedColor_Red"), 255.0f),
            KernelParameter(FilterData::String("advancedColor_Green"), 255.0f),
            KernelParameter(FilterData::String("advancedColor_Blue"), 255.0f)};
}

// buildData() reads this list by position: protections at 0 and 1, adjust at 3, the white from 4
// on. A new entry must not shift these.
std::vector<KernelParameter> neutralizerKey() {
    std::vector<KernelParameter> key = {
        FilterData::String("protect_shadows"), FilterData::String("protect_hilights"),
        FilterData::String("neutralize"), FilterData::String("adjust")};
    for (const KernelParameter& p : whiteParameters()) {
        key.push_back(p);
    }
    return key;
}

}  // namespace

namespace whiteneutralizerfilter {

void channelGains(const int32_t white[3], int32_t a, int32_t gains[3]) {
    int32_t g[3];
    for (int c = 0; c < 3; ++c) {
        // The 10 avoids a division by 0 for an empty channel. The strongest channel has the
        // smallest quotient, which becomes the reference m.
        g[c] = 10000 / (white[c] + 10);
    }
    const int32_t m = std::min({g[0], g[1], g[2]});
    // Above 75 percent, adjust also raises all three channels alike, by up to 25.
    const int32_t base = std::max(a - 75, 0);
    for (int c = 0; c < 3; ++c) {
        // Takes 80 percent of the excess over the strongest channel. A white of 255, 235, 160
        // gives g = 37, 40, 58 and k = 0, 6, 44; at adjust 30 the gains are 0, 3 and 26.
        const int32_t k = (g[c] * 100 / m * 80 - 8000) / 100;
        gains[c] = k * a / 50 + base;
    }
}

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const int32_t n = kernel[0];
    // The cap on the pull: 0 at n = 0, 60 at 30 and 100 at 100. It never passes 100, so the mix
    // below stays between the channel and the grey.
    const int32_t most = std::min(2 * n, n / 2 + 50);
    const int32_t spread = n + 50;
    const int32_t* white = kernel + 1;
    const int32_t mean = (white[0] + white[1] + white[2]) / 3;
    const int32_t eG = white[1] - white[0];
    const int32_t eB = white[2] - white[0];
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        // The distance to the white is measured on the protected tones, before the gains alter the
        // colour; the grey is the mean of the gained ones.
        const int32_t t[3] = {tone.at(p[0]), tone.at(p[1]), tone.at(p[2])};
        const int32_t a[3] = {gain[0].at(t[0]), gain[1].at(t[1]), gain[2].at(t[2])};
        const int32_t avg = (a[0] + a[1] + a[2]) / 3;
        const int32_t e1 = (t[0] + t[1] + t[2]) / 224 - mean;
        const int32_t e2 = (t[0] - t[1]) / 8 + eG;
        // 0 when the pixel's red-green difference equals the white's: for 255 and 235, eG is -20
        // and a difference of 160 in 11-bit tones cancels it.
        const int32_t e3 = (t[0] - t[2]) / 8 + eB;
        const int32_t s = std::abs(e1) + 2 * std::abs(e2) + 2 * std::abs(e3);
        // A larger neutralize both raises the cap and widens the reach. At n = 30 the spread is
        // 80, so s = 200 gives 120 - 100 = 20 percent and the pull ends at s = 240.
        const int32_t weight = std::min(std::max(120 - 40 * s / spread, 0), most);
        for (int c = 0; c < 3; ++c) {
            p[c] = std::max((avg * weight + a[c] * (100 - weight)) / 100, 0);
        }
    }
}

ColourEffectData* buildData(const std::vector<int32_t>& key) {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    auto* data = new QBYPreprocessData();
    // Protecting shadows flattens the curve and lifts it, protecting highlights only flattens it:
    // ps = 50 alone gives a slope of 90 percent and a lift of 200.
    setProtectionCurve(data->tone, 100 - ps / 5 - ph / 5, 4 * ps);
    int32_t gains[3];
    channelGains(&key[4], key[3], gains);
    for (int c = 0; c < 3; ++c) {
        const int32_t x = gains[c];
        // Small gains act through the arc alone, in the mid-tones; the slope steepens only from 14
        // on. A gain of 26 gives a slope of 104 percent and an arc of 78, a gain of 0 a straight
        // ramp.
        data->gain[c].setRamp(0, x - 10 < 0 ? 100 : (x - 10) / 4 + 100);
        data->gain[c].addArc(3 * x);
        data->gain[c].clamp();
        data->gain[c].smooth(60);
    }
    data->preprocessDataTile = lookupTile<lumo::imaging::PfR8>(4, [data](int row, int, int32_t v) {
        return tone::to8(row == 0 ? data->tone(v) : data->gain[row - 1](v));
    });
    return data;
}

}  // namespace whiteneutralizerfilter

WhiteNeutralizerFilterCPU::WhiteNeutralizerFilterCPU(bool cacheTiles)
    : ColourEffectTwinCPU(cacheTiles, &whiteneutralizerfilter::buildData) {
    addEffectParameters(kParameters);
    setKeyParameters(neutralizerKey());
    // Neutralize has to come first, because mapRow() takes the white from slot 1 on.
    std::vector<KernelParameter> kernel = {FilterData::String("neutralize")};
    for (const KernelParameter& p : whiteParameters()) {
        kernel.push_back(p);
    }
    setKernelParameters(kernel);
}

// The same table, key and buildData() as the CPU twin, so equal settings give equal curves. Each
// uniform pairs the shader's name with the parameter's.
WhiteNeutralizerFilterGPU::WhiteNeutralizerFilterGPU(bool cacheTiles)
    : ColourEffectFilterGPU("filters/WhiteNeutralizer", cacheTiles,
                            &whiteneutralizerfilter::buildData) {
    addEffectParameters(kParameters);
    setKeyParameters(neutralizerKey());
    addUniform("neutralize", "neutralize");
    addUniform("advanced_color_red", "advancedColor_Red");
    addUniform("advanced_color_green", "advancedColor_Green");
    addUniform("advanced_color_blue", "advancedColor_Blue");
    addUniform("protect_shadows", "protect_shadows");
    addUniform("protect_hilights", "protect_hilights");
}

lumo::filtering::SharedFilter WhiteNeutralizerFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new WhiteNeutralizerFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
