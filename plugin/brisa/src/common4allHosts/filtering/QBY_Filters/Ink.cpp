/*
 * Remaps each channel between a black and a white point taken from a table, then may mix red with
 * green or blue, and blue with red. createData builds the protection and contrast curves from the
 * two protections alone. mapRow applies the protection curve, the ink set and the contrast curve
 * in that order, with the set and strength coming from the kernel.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Ink.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace inkfilter {

namespace {

// One ink set: the black and white points of red, green and blue, the red-green exchange and
// the shares of blue in red and of red in blue, in percent.
struct InkSet {
    int32_t black[3];
    int32_t white[3];
    int32_t exchange;
    int32_t blueInRed;
    int32_t redInBlue;
};

// mapRow indexes this table unchecked with "colorstyle", so the number of rows must match that
// parameter's range of 0 to 10. Black points may be negative and white points above 2047, which
// clips that end of the channel.
constexpr InkSet kInkSets[11] = {
    {{0, 0, 400}, {2040, 2040, 1640}, 0, 0, 0},
    {{640, 320, 160}, {2040, 1880, 1800}, 0, 0, 0},
    {{400, 0, 0}, {2280, 2040, 1640}, 0, 0, 0},
    {{160, 160, -160}, {2000, 1760, 2080}, 0, 0, 0},
    {{-240, 280, 400}, {2280, 1840, 1640}, 0, 0, 0},
    {{160, 400, -320}, {2280, 1840, 1640}, 0, 0, 0},
    {{400, -320, 160}, {1840, 1720, 2280}, 0, 0, 0},
    {{0, 0, 0}, {2040, 2040, 1480}, 100, 0, 30},
    {{0, 0, 0}, {2040, 2040, 1480}, 60, 0, 30},
    {{0, 0, 0}, {2040, 1840, 440}, 0, 0, 0},
    {{0, 0, 0}, {1840, 1720, 2280}, 0, 70, 70},
};

int32_t mixed(int32_t own, int32_t other, int32_t share) {
    return (own * (100 - share)) / 100 + (other * share) / 100;
}

}  // namespace

void QBYPreprocessData::mapRow(int32_t* rgb, int count, const int32_t* kernel) const {
    const InkSet& set = kInkSets[kernel[0]];
    const int32_t s = kernel[1];
    for (int32_t* p = rgb; p < rgb + 3 * count; p += 3) {
        int32_t ink[3];
        for (int c = 0; c < 3; ++c) {
            const int32_t t = tone(p[c]);
            // Blue in set 0 at t = 1024 maps to 1024 * 1240 / 2048 + 400 = 1020. The next line
            // gives 1020 at s = 40, 2 * 1020 - 1024 = 1016 at s = 80, and t itself at s = 0.
            const int32_t mapped = (t * (set.white[c] - set.black[c])) / 2048 + set.black[c];
            ink[c] = (mapped * s + t * (40 - s)) / 40;
        }
        int32_t r = ink[0];
        int32_t g = ink[1];
        int32_t b = ink[2];
        // All mixes read the untouched ink values, so an exchange of 100 is a true swap and blue
        // takes its share from the red before the exchange. No set has both an exchange and blue
        // in red.
        if (set.exchange != 0) {
            r = mixed(ink[0], ink[1], set.exchange);
            g = mixed(ink[1], ink[0], set.exchange);
        } else if (set.blueInRed != 0) {
            r = mixed(ink[0], ink[2], set.blueInRed);
        }
        if (set.redInBlue != 0) {
            b = mixed(ink[2], ink[0], set.redInBlue);
        }
        // Extrapolated values can be negative or above 2047; the checked table lookup takes them
        // and returns the curve's flat ends.
        p[0] = contrast(r);
        p[1] = contrast(g);
        p[2] = contrast(b);
    }
}

}  // namespace inkfilter

InkFilterCPU::InkFilterCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    const ParameterSpec table[] = {{"colorstyle", 0.0f, 0.0f, 10.0f, true},
                                   {"strength", 0.8f, 0.0f, 1.0f},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    setKeyParameters({String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("colorstyle"), String("strength")});
}

ColourEffectData* InkFilterCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    auto* data = new inkfilter::QBYPreprocessData();
    // With ps = 100 and ph = 0 the slope is 84, so 1024 becomes 860 + 300 = 1160, and the arc of
    // -68 brings it to 1092, halfway back.
    data->tone.setRamp(0, 100 + ps / -6 + ph / -6);
    data->tone.add(3 * ps);
    data->tone.addArc((1024 - data->tone(1024)) / 2);
    data->tone.clamp();
    // The line pivots at 532, is 0 up to 88 and full from 1795. Two passes of shrinking radius
    // round off these corners.
    data->contrast.setRamp(532, 120);
    data->contrast.clamp();
    data->contrast.smooth(100);
    data->contrast.smooth(50);
    return data;
}

lumo::filtering::SharedFilter InkFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new InkFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
