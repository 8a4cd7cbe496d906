/*
 * Imitates infrared film by weighing each pixel's blue and green against its other channels.
 * createData builds a protection curve and a steep contrast curve, and mapRows applies them in one
 * of two paths. Methods up to 4 reduce the pixel to one grey value and pass it through the
 * protection curve at the end. Higher methods apply that curve to each channel first, then shift
 * and recombine the channels. Both paths finish with the contrast table.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/InfraredFilm.h"

#include <algorithm>

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace infraredfilm {

namespace {

// The terms every method shares, of the channel values y.
struct InfraredTerms {
    int32_t avg;
    int32_t lift4000;
    int32_t lift8000;
    int32_t tone;

    // A white pixel at brightness 40 has y = 2047 * 240 / 200 = 2456 per channel, so nearWhite is
    // 7644 - 7368 = 276. With h = 33, lift4000 is then 478, while a black pixel gets only 17.
    InfraredTerms(const int32_t* y, int32_t h, int32_t br, int32_t k) {
        const int32_t sum = y[0] + y[1] + y[2];
        avg = sum / 3;
        // The highlight lift grows steeply as the pixel nears white; past it the divisor stays 2.
        const int32_t nearWhite = std::max(7644 - sum, 2);
        lift4000 = (h * 4000) / nearWhite;
        lift8000 = (h * 8000) / nearWhite;
        // Blue above the average lowers the tone, and green above red raises it. The brightness
        // offset is 0 at br = 50.
        tone =
            30 * br - 1500 + avg + ((y[2] - avg) * k) / -40 + ((y[1] - y[0]) * k) / 80 + lift4000;
    }
};

// The highlight lift can reach six digits once the divisor is down to 2, so values are cut back
// well inside the tables' index range.
int32_t limited(int32_t u) {
    return std::clamp(u, -1000, 3500);
}

}  // namespace

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    const int32_t h = kernel[0];
    const int32_t br = kernel[1];
    // The added 10 keeps the colour differences at work even at contrast 0.
    const int32_t k = kernel[2] + 10;
    const int32_t m = kernel[3];
    const int32_t gain = br + 200;
    const int32_t* blurred = rows.source(1);
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        int32_t y[3];
        if (m <= 4) {
            for (int c = 0; c < 3; ++c) {
                // Method 2 averages the scaled pixel with its blurred copy and raises the result
                // by a fifth: at br = 40, 1000 over a blurred 1000 gives (600 + 500) * 6 / 5 =
                // 1320. The others just scale, to 1200 here.
                y[c] = m == 2 ? (((p[c] * gain) / 400 + blurred[3 * i + c] / 2) * 6) / 5
                              : (p[c] * gain) / 200;
            }
            const InfraredTerms t(y, h, br, k);
            // Method 0 keeps this plain average, so the highlight lift and contrast settings do
            // not affect it.
            int32_t u = t.avg;
            if (m == 1 || m == 2) {
                u = t.tone;
            } else if (m == 3) {
                // No average enters here or in method 4, so at br = 50 a grey pixel starts from
                // 1024 whatever its level, and only the lift tells greys apart.
                u = 30 * br - 476 + ((y[2] - y[1]) * k) / -20 + t.lift8000;
            } else if (m == 4) {
                u = 30 * br - 476 + ((y[2] - t.avg) * k) / -20 + t.lift8000;
            }
            p[0] = p[1] = p[2] = contrast(tone(limited(u)));
            continue;
        }
        for (int c = 0; c < 3; ++c) {
            y[c] = (tone(p[c]) * gain) / 200;
        }
        const InfraredTerms t(y, h, br, k);
        // The same offset is added to all three channels, which moves the brightness to the
        // infrared tone and keeps the channel differences.
        const int32_t d = t.tone - t.avg;
        const int32_t r = y[0] + d;
        const int32_t g = y[1] + d;
        const int32_t b = y[2] + d;
        int32_t o[3];
        if (m <= 6) {
            o[0] = b;
            o[1] = (2 * std::max(g, b)) / 3;
            o[2] = b / 2;
        } else if (m == 7) {
            o[0] = (6 * r + 4 * g) / 10;
            o[1] = (6 * b + 4 * r) / 10;
            o[2] = (6 * g + 4 * b) / 10;
        } else if (m == 8) {
            o[0] = r + d;
            o[1] = t.tone;
            o[2] = 2 * t.avg - y[1];
        } else if (m == 9) {
            o[0] = std::max(g, b);
            o[1] = b;
            o[2] = b / 2;
        } else {
            const int32_t first = (6 * g + 4 * r) / 10;
            const int32_t last = (6 * b + 4 * g) / 10;
            o[0] = first;
            // Taking the smaller value means green never exceeds red or blue.
            o[1] = std::min(first, last);
            o[2] = last;
        }
        for (int c = 0; c < 3; ++c) {
            p[c] = contrast(limited(o[c]));
        }
    }
}

}  // namespace infraredfilm

InfraredFilmFilterBaseCPU::InfraredFilmFilterBaseCPU(bool cacheTiles)
    : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {"contrast", 0.5f, 0.0f, 1.0f},           {"brightness", 0.4f, 0.0f, 1.0f},
        {"lightenHighlights", 0.33f, 0.0f, 1.0f}, {"colorstyle", 1.0f, 0.0f, 10.0f, true},
        {"protect_shadows", 0.0f, 0.0f, 1.0f},    {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The method is in both lists: createData picks its slope divisor by it, and mapRows its
    // formula.
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("colorstyle")});
    setKernelParameters({String("lightenHighlights"), String("brightness"), String("contrast"),
                         String("colorstyle")});
}

ColourEffectData* InfraredFilmFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    const int32_t ps = key[0];
    const int32_t ph = key[1];
    const int32_t q = key[2] <= 4 ? 5 : 3;
    auto* data = new infraredfilm::QBYPreprocessData();
    // Protection flattens the ramp: with ps = 100, ph = 0 and q = 5 the slope is 80, so black
    // becomes 400 and 1024 becomes 819 + 400 = 1219. The arc then takes back half of the mid-tone
    // error, -97, giving 1122.
    data->tone.setRamp(0, 100 + ps / -q + ph / -q);
    data->tone.add(4 * ps);
    data->tone.addArc((1024 - data->tone(1024)) / 2);
    data->tone.clamp();
    // The line reaches 0 at 512 and 2048 at 1536. Clamping comes first so that the smoothing
    // rounds off both corners from the final end values.
    data->contrast.setRamp(1024, 200);
    data->contrast.clamp();
    data->contrast.smooth(250);
    return data;
}

InfraredFilmFilterCPU::InfraredFilmFilterCPU(bool cacheTiles)
    : BlurredEffectFilterCPU(new InfraredFilmFilterBaseCPU(cacheTiles),
                             {"originalWidth", "originalHeight", "lightenHighlights", "brightness",
                              "contrast", "colorstyle", "protect_shadows", "protect_hilights"}) {}

lumo::filtering::SharedFilter InfraredFilmFilter::create(bool cacheTiles) {
    return lumo::filtering::Filter::makeSharedFilter(new InfraredFilmFilter(cacheTiles));
}

}  // namespace pluginfilter
}  // namespace lumo
