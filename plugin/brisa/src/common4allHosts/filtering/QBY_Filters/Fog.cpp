/*
 * Mixes each pixel with a fog value that is either a flat grey or a flattened, noisy blur of the
 * image. The key parameters shape a tone table in createData, and mapRows applies that table with
 * the kernel's strength and method. The graph filter names the two blurred inputs that the base
 * filter declares, so the names must match.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Fog.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PixelDraws.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace fog {

int32_t baseLevel(int32_t method) {
    return method == 0 ? 1523 : (method == 1 ? 1000 : 1300);
}

// Shadows at 100 alone pass 75 to the ramp and add 500; highlights at 100 alone pass 50 and add
// nothing. The arc is sized from the table as it stands after both steps, and the clamp comes last
// to bound the sum.
void buildToneTable(IntLut& tone, int32_t shadows, int32_t highlights) {
    tone.setRamp(0, 100 - shadows / 4 - highlights / 2);
    tone.add(5 * shadows);
    tone.addArc((1024 - tone(1024)) / 2);
    tone.clamp();
}

void QBYPreprocessData::mapRows(const ToneRows& rows, const int32_t* kernel) const {
    // Strength arrives in percent: 50 gives a weight of 1024 out of 2048, an even mix.
    const int32_t w = kernel[0] * 2048 / 100;
    const int32_t method = kernel[1];
    const int32_t base = baseLevel(method);
    const int32_t* blurred = rows.source(fogSource(method));
    for (int i = 0; i < rows.count; ++i) {
        int32_t* p = rows.rgb + 3 * i;
        int32_t f[3] = {2000, 2000, 2000};
        if (method != kFlatGrey) {
            PixelDraws draws(rows.position.x + i, rows.position.y);
            const int32_t r1 = draws.next();
            // For draws of zero or more, n runs from -50 to 48. All three channels share it, so
            // the noise shifts brightness and not colour.
            const int32_t n = r1 % 50 + draws.next() % 50 - 50;
            for (int c = 0; c < 3; ++c) {
                // With method 0, a tone of 2000 and n at 0, the fog is 1000 + 1523 = 2523.
                f[c] = tone.at(blurred[3 * i + c]) / 2 + base + n;
            }
        }
        for (int c = 0; c < 3; ++c) {
            p[c] = (f[c] * w + p[c] * (2048 - w)) / 2048;
        }
    }
}

}  // namespace fog

FogFilterBaseCPU::FogFilterBaseCPU(bool cacheTiles) : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    addToneSource("blurredImage15");
    const ParameterSpec table[] = {{"strength", 0.5f, 0.0f, 1.0f},
                                   {"method", 0.0f, 0.0f, 3.0f, true},
                                   {"protect_shadows", 0.0f, 0.0f, 1.0f},
                                   {"protect_hilights", 0.0f, 0.0f, 1.0f}};
    addEffectParameters(table);
    // The order of names here fixes key[0] and key[1] in createData, and the order in the next
    // call fixes kernel[0] and kernel[1] in mapRows.
    setKeyParameters({String("protect_shadows"), String("protect_hilights")});
    setKernelParameters({String("strength"), {String("method"), 1.0f}});
}

ColourEffectData* FogFilterBaseCPU::createData(const std::vector<int32_t>& key) const {
    auto* data = new fog::QBYPreprocessData();
    fog::buildToneTable(data->tone, key[0], key[1]);
    return data;
}

FogGraphFilterCPU::FogGraphFilterCPU(lumo::filtering::Filter* base,
                                     std::initializer_list<const char*> mapped)
    : BlurStagesFilterCPU(base,
                          {{"blurredImage", 30.0f / kReferenceDiagonal},
                           {"blurredImage15", 15.0f / kReferenceDiagonal}},
                          mapped) {}

FogFilterCPU::FogFilterCPU(bool cacheTiles)
    : FogGraphFilterCPU(new FogFilterBaseCPU(cacheTiles),
                        {"originalWidth", "originalHeight", "strength", "method", "protect_shadows",
                         "protect_hilights"}) {}

}  // namespace pluginfilter
}  // namespace lumo
