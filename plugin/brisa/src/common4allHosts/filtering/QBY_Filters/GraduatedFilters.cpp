/*
 * Recolours an image along a directional ramp, either through two passes of gain curves or by
 * adding two tinted bands. createData builds only the curves that the chosen kind of set needs,
 * and mapRows picks its branch from the set in the kernel. The two must therefore split the sets
 * at the same bounds, or rows would be mapped through curves nobody filled. Rotation and opacity
 * stay out of the key because no curve depends on them.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/GraduatedFilters.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Gradient.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace graduatedfilters {

namespace {

// Rows 0, 5, 10 and 15 are the menu's separators: 0 has no numbers, the others are neutral.
constexpr ColourSet kColourSets[20] = {
    {{0, 0, 0}, {0, 0, 0}},
    {{60, 80, 100}, {40, 60, 80}},
    {{80, 80, 90}, {50, 60, 100}},
    {{80, 94, 100}, {88, 97, 100}},
    {{80, 100, 100}, {70, 70, 90}},
    {{100, 100, 100}, {100, 100, 100}},
    {{145, 108, 70}, {40, 45, 35}},
    {{80, 95, 70}, {60, 55, 60}},
    {{100, 100, 60}, {80, 65, 50}},
    {{70, 75, 45}, {90, 75, 70}},
    {{100, 100, 100}, {100, 100, 100}},
    {{100, 100, 80}, {80, 65, 50}},
    {{90, 85, 80}, {100, 75, 50}},
    {{95, 90, 80}, {97, 93, 88}},
    {{100, 80, 60}, {80, 60, 40}},
    {{100, 100, 100}, {100, 100, 100}},
    {{5, 0, -25}, {10, -5, -35}},
    {{20, 0, -30}, {15, -10, -40}},
    {{10, -10, -30}, {5, -12, -30}},
    {{10, -20, -30}, {0, -30, -45}},
};

constexpr int32_t kNoSet = 0;

int32_t ditheredPosition(const BandDirection& direction, int64_t x, int64_t y,
                         const lumo::math::Vec2i& level) {
    // The remainder by 6 moves the position by at most 5 steps. The clamp comes after it, so the
    // ramp is indexed from 0 to 2048 only.
    const int32_t d = PixelDraws(int32_t(x), int32_t(y)).next() % 6;
    return int32_t(std::clamp<int64_t>(gradientPosition(direction, x, y, level) + d, 0, 2048));
}

void buildGainCurve(IntLut& gain, int32_t percent) {
    gain.setRamp(400, percent);
    for (int32_t x = 0; x <= 2048; ++x) {
        // Caps the ramp at the identity before the gamma step, so the ramp itself brightens no
        // tone in this range.
        gain.zero()[x] = std::min(gain.zero()[x], x);
    }
    gain.applyGamma(150);
    gain.clamp();
}

}  // namespace

const ColourSet& colourSet(int32_t set) {
    // A set outside the table takes the nearest row, 0 or 19.
    return kColourSets[std::clamp(set, 0, 19)];
}

void buildProtectCurve(IntLut& protect, int32_t shadows, int32_t highlights) {
    // Shadows 30 and highlights 60 give a slope of 100 - 10 - 5 = 85, then a lift of 120.
    protect.setRamp(0, 100 - highlights / 6 - shadows / 6);
    protect.add(4 * shadows);
    // The arc is measured on the curve as sloped and lifted so far, so it has to follow both
    // steps. If the curve reads 924 at 1024, the arc is 50.
    protect.addArc((1024 - protect(1024)) / 2);
    protect.clamp();
}

void tintRow(const ToneRows& rows, const IntLut& ramp, const IntLut (&bands)[3],
             const IntLut& weight, int32_t rotation, int32_t opacity) {
    const BandDirection direction = BandDirection::of(rotation);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        // The ramp's value, not the position, indexes the bands, so shift and blend decide where
        // each band begins and how wide its transition is.
        const int32_t b = ramp.at(
            ditheredPosition(direction, rows.position.x + i, rows.position.y, rows.levelSize));
        // The mean is read before the loop changes the channels, so all three share one weight. A
        // step of 300 at weight 199 and opacity 75 adds 298 * 75 / 80 = 279.
        const int32_t w = weight.at((p[0] + p[1] + p[2]) / 3);
        for (int c = 0; c < 3; ++c) {
            p[c] = tinted(p[c], bands[c](b), w, opacity);
        }
    }
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t opacity = kernel[1];
    const int32_t set = kernel[2];
    // createData returns a set of 0 with its curves unbuilt, so the row must be left before any
    // lookup.
    if (set == kNoSet) {
        return;
    }
    if (set >= kFirstBandSet) {
        tintRow(rows, ramp, bands, weight, kernel[0], opacity);
        return;
    }
    const BandDirection direction = BandDirection::of(kernel[0]);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        // Opacity counts out of 64 here: a ramp value of 1024 at opacity 75 gives strength 1200
        // and keep 848. The two weights add up to 2048 by construction.
        const int32_t strength = (ramp.at(ditheredPosition(direction, rows.position.x + i,
                                                           rows.position.y, rows.levelSize)) *
                                  opacity) >>
                                 6;
        const int32_t keep = 2048 - strength;
        for (int c = 0; c < 3; ++c) {
            const int32_t k = p[c];
            // The first pass sees the protected tone, the second the first's result, yet both
            // blend with the original k. With k = 1000, strength 1200 and gains reading 800 and
            // then 700, m is 882 and the channel ends at 824.
            const int32_t m = (strength * gains[c](protect(k)) + k * keep) / 2048;
            p[c] = (k * keep + strength * gains[c + 3](m)) / 2048;
        }
    }
}

}  // namespace graduatedfilters

GraduatedFiltersFilterCPU::GraduatedFiltersFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"rotation", 1.8f, 0.0f, 3.6f},        {"vshift", 0.4f, 0.0f, 1.0f},
        {"blend", 0.33f, 0.0f, 1.0f},          {"opacity", 0.75f, 0.0f, 1.0f},
        {"colorSet", 1.0f, 0.0f, 19.0f, true}, {"protect_shadows", 0.0f, 0.0f, 1.0f},
        {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads these by index, so a change of order here must be repeated there.
    setKeyParameters({String("vshift"), String("blend"), String("colorSet"),
                      String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("rotation"), String("opacity"), {String("colorSet"), 1.0f}});
}

ColourEffectData* GraduatedFiltersFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t vs = key[0];
    const int32_t bl = key[1];
    const int32_t set = key[2];
    const int32_t ps = key[3];
    const int32_t ph = key[4];
    auto* data = new graduatedfilters::QBYPreprocessData();
    if (set == 0) {
        return data;
    }
    const graduatedfilters::ColourSet& numbers = graduatedfilters::colourSet(set);
    if (set >= graduatedfilters::kFirstBandSet) {
        // Highlight protection lowers both bands and shadow protection raises them. For set 16
        // with highlights 20 and shadows 0, d is 2 and the first band becomes 90, -60 and -810.
        const int32_t d = ph / 10 - ps / 10;
        int32_t first[3];
        int32_t second[3];
        for (int c = 0; c < 3; ++c) {
            first[c] = 30 * (numbers.first[c] - d);
            second[c] = 30 * (numbers.second[c] - d);
        }
        buildGradientRamp(data->ramp, vs, bl, 15000);
        buildMidToneWeight(data->weight);
        buildSteps(data->bands, first, second);
        return data;
    }
    graduatedfilters::buildProtectCurve(data->protect, ps, ph);
    const int32_t e = ps + 600;
    buildGradientRamp(data->ramp, vs, bl, 20000);
    // Entries 0 to 2 serve the first pass and 3 to 5 the second, as mapRows indexes them. With
    // shadows 60, a gain of 80 becomes 80 * 660 / 600 = 88, plus 3 except for entry 0.
    for (int k = 0; k < 6; ++k) {
        const int32_t x = k < 3 ? numbers.first[k] : numbers.second[k - 3];
        // The red gain of the first pass alone takes no lift from the shadow protection.
        const int32_t adjusted = x * e / 600 + (k == 0 ? 0 : ps / 20);
        graduatedfilters::buildGainCurve(data->gains[k], adjusted);
    }
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
