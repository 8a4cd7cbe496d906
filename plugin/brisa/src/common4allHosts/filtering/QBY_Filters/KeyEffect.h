#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ColourEffectFilterCPU.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/IntLut.h"

namespace lumo {
namespace pluginfilter {

// What High Key and Low Key share: the protection table P (shadows lift its black level,
// highlights lower its slope, its middle pinned at 1024), the tone table T (an S-curve split at
// 1300) and the glow table G (a gamma of 1.75 falling to 1.25 with the glow), built from the
// shadow, highlight and glow percentages in that order.
class KeyTables : public ColourEffectData {
public:
    IntLut protection;
    IntLut tone;
    IntLut glow;

    void build(int32_t shadows, int32_t highlights, int32_t glowPercent);
};

// The defaults of a key effect's parameters; "amplify" starts at 0.
struct KeyDefaults {
    float glow;
    float saturation;
    float strength;
    float shadows;
    float highlights;
};

// The kernel filter of a key effect: "inputImage" and its blurred copy "blurredImage" (of the
// same size), then "glow", "saturation", "strength", "amplify" (stored, read by nothing),
// "protect_shadows" and "protect_hilights", all 0 to 1. The tables are rebuilt only when the
// shadow, highlight or glow percentage changes; the kernel reads the strength, saturation and
// glow percentages per tile, in that order.
class KeyFilterBaseCPU : public ColourEffectFilterCPU {
public:
    KeyFilterBaseCPU(bool cacheTiles, const KeyDefaults& defaults);
};

// The key effect's graph: the image lightly blurred (0.43 % of its diagonal) and both fed to
// `kernel`, whose six parameters it exposes under their names.
class KeyFilterCPU : public lumo::filtering::CombinedFilter {
public:
    static constexpr float kBlurRadius = 0.0043141926f;

    explicit KeyFilterCPU(const lumo::filtering::SharedFilter& kernel);
    ~KeyFilterCPU() override;

    const lumo::filtering::SharedFilter& kernel() const { return _kernel; }

private:
    lumo::filtering::SharedFilter _blur;
    lumo::filtering::SharedFilter _kernel;
};

}  // namespace pluginfilter
}  // namespace lumo
