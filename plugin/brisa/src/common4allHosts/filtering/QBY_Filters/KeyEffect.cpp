/*
 * Builds the lookup tables of the key effects and declares the parameters that feed them. The base
 * filter registers two ordered lists, one whose changes make build run again and one that
 * mapKeyRow reads for each tile, so both orders are contracts with the code in KeyEffect.h.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/KeyEffect.h"

namespace lumo {
namespace pluginfilter {

using String = FilterData::String;

namespace {

const char* const kParameters[6] = {"glow",    "saturation",      "strength",
                                    "amplify", "protect_shadows", "protect_hilights"};

}  // namespace

// The order matters: addArc measures the middle at 1024 only after the ramp and the lift have
// moved it. With shadows and highlights at 25 the ramp gets 100 - 4 - 4 = 92, each division
// truncating on its own, and the lift is 75.
void KeyTables::build(int32_t shadows, int32_t highlights, int32_t glowPercent) {
    protection.setRamp(0, 100 - highlights / 6 - shadows / 6);
    protection.add(3 * shadows);
    protection.addArc(1024 - protection.at(1024));
    protection.clamp();
    tone.addSplitArc(375, 1300);
    tone.clamp();
    glow.applyGamma(175 - glowPercent / 2);
    glow.clamp();
}

KeyFilterBaseCPU::KeyFilterBaseCPU(bool cacheTiles, const KeyDefaults& d)
    : ColourEffectFilterCPU(cacheTiles) {
    addToneSource("blurredImage");
    const ParameterSpec table[] = {
        {kParameters[0], d.glow, 0.0f, 1.0f},     {kParameters[1], d.saturation, 0.0f, 1.0f},
        {kParameters[2], d.strength, 0.0f, 1.0f}, {kParameters[3], 0.0f, 0.0f, 1.0f},
        {kParameters[4], d.shadows, 0.0f, 1.0f},  {kParameters[5], d.highlights, 0.0f, 1.0f}};
    addEffectParameters(table);
    // keyData hands these to build by position.
    setKeyParameters({String("protect_shadows"), String("protect_hilights"), String("glow")});
    // mapKeyRow reads these by index: 0 strength, 1 saturation, 2 glow.
    setKernelParameters({String("strength"), String("saturation"), String("glow")});
}

KeyFilterCPU::KeyFilterCPU(lumo::filtering::Filter* kernel)
    : BlurredEffectFilterCPU(kernel, {kParameters[0], kParameters[1], kParameters[2],
                                      kParameters[3], kParameters[4], kParameters[5]}) {}

}  // namespace pluginfilter
}  // namespace lumo
