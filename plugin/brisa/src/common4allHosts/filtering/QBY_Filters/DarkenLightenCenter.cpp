/*
 * Shifts the mid-tones by one weight at the centre and another at the border, blended by each
 * pixel's distance from the centre. createData() builds the blend and bump tables for a centre
 * size, and mapRows() reads them with the brightnesses, shape and centre from the kernel.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/DarkenLightenCenter.h"

#include <algorithm>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace darkenlightencenter {

namespace {

// -1 to 1 in ten-thousandths to 26 times its half-percent above -1, less 1300.
int32_t brightnessWeight(int32_t tenThousandths) {
    // Gives -1300 to 1300 with 0 staying 0: 2500 becomes 26 * 62 - 1300 = 312 and -5000 becomes
    // -650. Adding 10000 first keeps the division on non-negative numbers, so it rounds the same
    // way on both sides of zero.
    return 26 * ((tenThousandths + 10000) / 200) - 1300;
}

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t shape = kernel[0];
    const int32_t kb = brightnessWeight(kernel[1]);
    const int32_t kc = brightnessWeight(kernel[2]);
    const int64_t cx = vignettemask::centreOf(kernel[3], rows.levelSize.x);
    const int64_t cy = vignettemask::centreOf(kernel[4], rows.levelSize.y);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t x = rows.position.x + i;
        const int64_t e = std::clamp<int64_t>(
            vignettemask::shapeDistance(shape, x, rows.position.y, rows.levelSize, cx, cy), -500,
            2547);
        // The small draw scatters neighbouring pixels over nearby table entries, which hides bands
        // in the slow transition. The clamp to 2547 leaves room for it: the index ends at 2556 at
        // most.
        const int32_t index = int32_t(e) + PixelDraws(x, rows.position.y).next() % 10;
        const int32_t t = transition.at(index);
        // A t of 2048 takes the border's weight and 0 the centre's. Halfway, weights of -650 and
        // 312 give -169.
        const int32_t m = (t * kb + (2048 - t) * kc) / 2048;
        for (int c = 0; c < 3; ++c) {
            // The weight counts in 256ths: a bump of 100 at weight 312 adds 121. Results are held
            // at 0 from below but not limited from above.
            p[c] = std::max(p[c] + (((mid.at(p[c]) - p[c]) * m) >> 8), 0);
        }
    }
}

}  // namespace darkenlightencenter

DarkenLightenCenterFilterCPU::DarkenLightenCenterFilterCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {
        {"shape", 0.0f, 0.0f, 1.0f, true},         {"brightness_center", 0.25f, -1.0f, 1.0f},
        {"brightness_border", -0.5f, -1.0f, 1.0f}, {"centerSize", 0.55f, 0.0f, 1.0f},
        {"vignetteCenterX", 0.5f, 0.0f, 1.0f},     {"vignetteCenterY", 0.5f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters(
        {String("centerSize"), String("brightness_border"), String("brightness_center")});
    // mapRows() reads these by position, border before centre, unlike the parameter table above.
    setKernelParameters({{String("shape"), 1.0f},
                         {String("brightness_border"), 10000.0f},
                         {String("brightness_center"), 10000.0f},
                         {String("vignetteCenterX"), 1000000.0f},
                         {String("vignetteCenterY"), 1000000.0f}});
}

ColourEffectData* DarkenLightenCenterFilterCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new darkenlightencenter::QBYPreprocessData();
    // A larger centre size moves the ramp: a key of 55 gives 1154. The smoothing runs follow the
    // clamp, so they also round off the corners it leaves.
    data->transition.setRamp(26 * key[0] - 276, 160);
    data->transition.clamp();
    for (int32_t radius : {60, 160, 300}) {
        data->transition.smooth(radius);
    }
    data->mid.addArc(100);
    data->mid.clamp();
    return data;
}

}  // namespace pluginfilter
}  // namespace lumo
