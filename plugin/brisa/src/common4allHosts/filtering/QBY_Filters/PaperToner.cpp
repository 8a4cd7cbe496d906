/*
 * Tones the image like coloured photographic paper and adds the relief of a paper texture. The
 * graph feeds the image to a noise pass, blurs the result slightly and hands both the image and
 * that texture to the per-pixel stage. There createData builds one curve per channel from the
 * protections, strength and method, and mapRows sends the pixel's mean tone through all three, so
 * the image's own colours are dropped. The texture weight goes through the kernel and does not
 * affect the curves.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PaperToner.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Polaroid_Pre1.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace papertoner {

namespace {

// A paper tone: the bumps of the red, green and blue curves and, for the tones that have them,
// their percents, each of the toning amount k.
struct PaperTone {
    int32_t bump[3];
    bool scaled;
    // Left at zero when `scaled` is false, so it must not be applied then.
    int32_t percent[3];
};

// Divisions are in integers and truncate towards zero. Method 1 at k = 50 bumps red by 75, green
// by 25 and blue by -70, with percents 100, 96 and 90. The default case serves method 7; method 0
// has its own path in createData and must not come here.
PaperTone paperTone(int32_t method, int32_t k) {
    switch (method) {
        case 1:
            return {{(15 * k) / 10, k / 2, (-14 * k) / 10},
                    true,
                    {100, 100 - (12 * k) / 150, 100 - k / 5}};
        case 2:
            return {{(-9 * k) / 10, -(k / 2), k}, false, {}};
        case 3:
            return {{(-23 * k) / 10, (-15 * k) / 10, 0},
                    true,
                    {100 - (23 * k) / 150, 100 - k / 10, 100}};
        case 4:
            return {{(8 * k) / 10, k / 5, (-6 * k) / 10}, false, {}};
        case 5:
            return {{(11 * k) / 10, (-k) / 10, (-14 * k) / 10}, false, {}};
        case 6:
            return {{(11 * k) / 10, (-k) / 10, (-14 * k) / 10},
                    true,
                    {100, 100 - (7 * k) / 150, 100 - k / 5}};
        default:
            return {{k / 5, (-6 * k) / 10, (6 * k) / 10}, false, {}};
    }
}

// The toning amount: the strength, growing faster above two thirds.
int32_t toningAmount(int32_t st) {
    // The pieces meet without a jump: 66 gives 66, 67 gives 68, 83 gives 100, 84 gives 104 and 100
    // gives 168.
    return st < 67 ? st : (st < 84 ? 2 * st - 66 : 4 * st - 232);
}

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t tx = kernel[0];
    const int32_t* texture = rows.source(1);
    // Two columns left and one row up, held at the level's first column and row.
    const int32_t* textureBefore = rows.source(1, 1) - 2 * 3;
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        const int32_t lum = (p[0] + p[1] + p[2]) / 3;
        for (int c = 0; c < 3; ++c) {
            // The difference along the diagonal acts as a slope: flat texture gives 0, and rising
            // or falling texture lightens or darkens the pixel.
            const int32_t relief = texture[3 * i + c] - textureBefore[3 * i + c];
            // A texture weight of 100 turns a relief of 30 into 20. The sum is not clamped here.
            p[c] = curves[c](lum) + (tx * relief) / 150;
        }
    }
}

}  // namespace papertoner

PaperTonerFilterBaseCPU::PaperTonerFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    // The margin of two columns and one row is what lets mapRows read the texture before the first
    // pixel of a row; it must cover the offset used there.
    addToneSource("blurredImagePre1", lumo::math::Vec2i(2, 1));
    const ParameterSpec table[] = {{"method", 6.0f, 0.0f, 7.0f, true},
                                   {"strength", 0.5f, 0.0f, 1.0f},
                                   {"texture", 0.0f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The order fixes key[0] to key[3] in createData, with strength ahead of method.
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("strength"),
                      String("method")});
    setKernelParameters({String("texture")});
}

ColourEffectData* PaperTonerFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    const int32_t k = papertoner::toningAmount(key[2]);
    const int32_t method = key[3];
    auto* data = new papertoner::QBYPreprocessData();
    IntLut* curves = data->curves;
    for (int c = 0; c < 3; ++c) {
        curves[c].clamp();
    }
    // The protections shape the curves before any toning, so the bumps and percents below act on
    // the protected tones. A slider at 20 passes 60.
    for (int c = 0; c < 3; ++c) {
        curves[c].smoothUp(3 * ps);
    }
    for (int c = 0; c < 3; ++c) {
        curves[c].smoothDown(3 * ph);
    }
    // Method 0 tones by contrast alone: at k = 50 the percents are 100, 105 and 110. Clamping
    // comes before smoothing, so the smoothing also works on the corners the clamp leaves.
    if (method == 0) {
        const int32_t percent[3] = {100, k / 10 + 100, k / 5 + 100};
        for (int c = 0; c < 3; ++c) {
            curves[c].applyContrast(2500, percent[c]);
        }
        for (int c = 0; c < 3; ++c) {
            curves[c].clamp();
        }
        for (int c = 0; c < 3; ++c) {
            curves[c].smooth(40);
        }
        return data;
    }
    // At strength 0, k is 0, which makes the bumps 0 and the percents 100.
    const papertoner::PaperTone tone = papertoner::paperTone(method, k);
    for (int c = 0; c < 3; ++c) {
        curves[c].addArc(tone.bump[c]);
    }
    if (tone.scaled) {
        for (int c = 0; c < 3; ++c) {
            curves[c].applyContrast(0, tone.percent[c]);
        }
    }
    return data;
}

PaperTonerFilterCPU::PaperTonerFilterCPU(bool cacheTiles) : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    // Each stage must exist before the next one is connected to it: the noise feeds the blur, and
    // the blur feeds the texture input of the base.
    _noise = Polaroid_Pre1::create(true);
    connectInput(_noise, String("inputImage"), 0);
    // One twentieth of the other effects' blur: a pixel on a diagonal of 4635.862.
    _blur = addBlurStage(*this, 0.00021570962f, _noise);
    _base = makeSharedFilter(new PaperTonerFilterBaseCPU(cacheTiles));
    connectInput(_base, String("inputImage"), 0);
    connect(_base, String("blurredImagePre1"), _blur);
    // The noise pass needs the full width as well, so this parameter is mapped to two stages.
    mapParameter(String("originalWidth"), _noise);
    mapParameters(*this, _base,
                  {"originalWidth", "originalHeight", "method", "strength", "texture",
                   "protect_shadows", "protect_hilights"});
    setResultFilter(_base);
}

PaperTonerFilterCPU::~PaperTonerFilterCPU() = default;

lumo::filtering::SharedFilter PaperTonerFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new PaperTonerFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
