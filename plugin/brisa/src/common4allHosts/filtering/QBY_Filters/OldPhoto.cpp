/*
 * Gives the image an aged-print look, using a blurred copy of it as a measure of the surroundings.
 * createData turns the key (style, brightness, protections) into lookup tables, and mapRows takes
 * the pixels through a surround-dependent gain, grain, partial desaturation and then those tables.
 * The style travels both ways: in the key it selects the curves, in the kernel the row of kStyles
 * that supplies grain, gain cap and kept colour. The graph class joins the per-pixel stage to the
 * blur.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/OldPhoto.h"

#include <algorithm>
#include <cmath>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace oldphoto {

namespace {

// One print look: the brightness table's percent, the pivot and percent of the red, green and
// blue curves, the curves' smoothing radius, the cap of the surround gain, the grain factor and
// the colour kept in percent (0 for the black-and-white styles 0 to 6).
struct Style {
    int32_t percent;
    int32_t pivot[3];
    int32_t slope[3];
    int32_t radius;
    int32_t cap;
    double grain;
    int32_t colour;
};

// Indexed by "style" without a check, so the rows must cover the parameter's range of 0 to 13. A
// cap of 100, as in styles 6 and 9, holds the surround ratio at 100 and so turns that lift off; a
// lower cap would break std::clamp's precondition.
constexpr Style kStyles[14] = {
    {550, {1100, 1100, 1100}, {90, 85, 80}, 80, 600, 30.0, 0},
    {290, {2048, 1530, 0}, {70, 85, 88}, 200, 350, 50.0, 0},
    {320, {2048, 1530, 0}, {70, 75, 80}, 200, 250, 50.0, 0},
    {150, {1800, 1300, 800}, {80, 80, 80}, 200, 200, 100.0, 0},
    {310, {0, 0, 0}, {90, 91, 92}, 200, 200, 100.0, 0},
    {350, {1600, 1100, 800}, {80, 80, 80}, 80, 200, 200.0, 0},
    {550, {1100, 1100, 1100}, {90, 85, 80}, 80, 100, 80.0, 0},
    {550, {1100, 1100, 1100}, {90, 85, 80}, 80, 350, 30.0, 15},
    {290, {2048, 1530, 0}, {70, 85, 88}, 200, 250, 50.0, 25},
    {320, {1400, 1400, 1400}, {80, 90, 95}, 200, 100, 50.0, 30},
    {200, {1200, 1000, 800}, {80, 80, 80}, 200, 400, 50.0, 15},
    {350, {1600, 1100, 800}, {80, 80, 80}, 80, 200, 200.0, 15},
    {200, {0, 0, 0}, {95, 100, 108}, 200, 250, 50.0, 15},
    {550, {1100, 1100, 1100}, {90, 85, 80}, 80, 160, 80.0, 40},
};

constexpr int32_t kLastBlackAndWhite = 6;
// Beyond this a scale far from the image's (a wrong "originalWidth") would overflow the tones.
constexpr double kGrainLimit = 65536.0;

// The lower limit keeps the span usable as a divisor of %, and the upper one keeps the conversion
// to int32_t in range.
int32_t grainSize(double size) {
    return int32_t(std::clamp(size, 2.0, kGrainLimit));
}

}  // namespace

void grainDraws(int32_t x, int32_t y, int32_t draws[3]) {
    // The sequence is started afresh from the position, so no state passes from one pixel to the
    // next.
    PixelDraws sequence(x, y);
    for (int i = 0; i < 3; ++i) {
        draws[i] = sequence.next();
    }
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t m = kernel[0];
    const Style& style = kStyles[m];
    const int32_t gr = kernel[1];
    // "originalWidth" 0 (not set) counts as the level's own width.
    const double scale = kernel[2] > 0 ? double(float(rows.levelSize.x) / float(kernel[2])) : 1.0;
    int32_t span;
    int32_t centre;
    if (m <= kLastBlackAndWhite) {
        // Style 1 at scale 1 and grain 50 gives g = 50, span 112 and centre 56. The added 12 and 6
        // leave a little grain even with the slider at 0.
        const int32_t g = int32_t(std::min(scale * style.grain, kGrainLimit)) * gr / 50;
        span = grainSize(2.0 * g + 12);
        centre = grainSize(g + 6.0);
    } else {
        span = grainSize(std::trunc(std::max(2 * style.grain, 2.0) * gr / 50.0 * scale));
        centre = grainSize(std::trunc(std::max(style.grain, 2.0) * gr / 50.0 * scale));
    }
    const int32_t kept = style.colour;
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t* bl = blurred + 3 * i;
        const int32_t y = (p[0] + 2 * p[1] + p[2]) / 4;
        // Held at 1 or more because it is the divisor of the ratio.
        const int32_t b = std::max((bl[1] + bl[2]) / 2, 1);
        // The two y terms nearly cancel, leaving about 204800 / b percent: y = 1000 over b = 512
        // gives 398, which style 1 cuts to its cap of 350. The 4 keeps black from dividing by
        // zero.
        const int32_t ratio = std::clamp((((y * 2048) / b) * 100) / (y + 4), 100, style.cap);
        // Shadows take the full ratio and white stays at 100 percent; y = 1024 with a ratio of 300
        // gives 200.
        const int32_t gain = ((2048 - y) * ratio + 100 * y) / 2048;
        int32_t draws[3];
        grainDraws(rows.position.x + i, rows.position.y, draws);
        // One value serves all three channels, so the grain changes lightness rather than hue
        // until the curves tone it.
        const int32_t n = draws[0] % span + draws[1] % span + draws[2] % span - 3 * centre;
        int32_t z[3];
        for (int c = 0; c < 3; ++c) {
            z[c] = (p[c] * gain) / 100 + n;
        }
        const int32_t lum = ((z[0] + 2 * z[1] + z[2]) / 4) * (100 - kept);
        for (int c = 0; c < 3; ++c) {
            const int32_t t = z[c] * kept + lum;
            // Here t is in hundredths, so the indices passed on run from -1000 to 3000; a larger
            // one is replaced by 2000 and a smaller one by -10.
            int32_t index = t > 300099 ? 2000 : t / 100;
            if (index < -1000) {
                index = -10;
            }
            p[c] = curves[c](brightness(protection(index)));
        }
    }
}

}  // namespace oldphoto

OldPhotoFilterBaseCPU::OldPhotoFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {{"style", 1.0f, 0.0f, 13.0f, true},
                                   {"grain", 0.5f, 0.0f, 1.0f},
                                   {"brightness", 0.37f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.2f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.2f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // createData reads the key by position, and mapRows does the same with the kernel, so either
    // list must change together with its reader.
    setKeyParameters({String("style"), String("brightness"), String("protect_shadows"),
                      String("protect_hilights")});
    setKernelParameters({String("style"), String("grain"), {String("originalWidth"), 1.0f}});
}

ColourEffectData* OldPhotoFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t m = key[0];
    const int32_t ps = key[2];
    const int32_t ph = key[3];
    const oldphoto::Style& style = oldphoto::kStyles[m];
    // Colour styles shift the slider by their number: style 7 takes 6 off, style 8 leaves it, and
    // style 13 adds 30.
    const int32_t br = m > oldphoto::kLastBlackAndWhite ? key[1] + 6 * (m - 8) : key[1];
    auto* data = new oldphoto::QBYPreprocessData();
    data->protection.setRamp(0, 100 - ps / 4 - ph / 4);
    data->protection.add(5 * ps);
    // The arc is measured on the ramp after its lift, so it has to follow both; it makes up half
    // of the mid-tone's distance from 1024.
    data->protection.addArc((1024 - data->protection(1024)) / 2);
    data->protection.clamp();
    data->brightness.setRamp(2048 - 15 * br, style.percent);
    data->brightness.clamp();
    data->brightness.smooth(style.radius);
    for (int c = 0; c < 3; ++c) {
        data->curves[c].setRamp(style.pivot[c], style.slope[c]);
        data->curves[c].clamp();
        data->curves[c].smooth(style.radius);
    }
    return data;
}

OldPhotoFilterCPU::OldPhotoFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(new OldPhotoFilterBaseCPU(cacheTiles),
                             {"originalWidth", "originalHeight", "style", "brightness", "grain",
                              "protect_shadows", "protect_hilights"}) {}

lumo::filtering::SharedFilter OldPhotoFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new OldPhotoFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
