#pragma once

#include <cstdint>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// High Key 2 and Low Key 2: the local-structure-contrast engine, the first-generation key
// filter, a fixed tone curve faded in by "strength_bl" (Blacks) or "strength_wh" (Whites) and a
// fixed contrast curve faded in by "contrast", in that order. "combo_lsc" drives the engine's
// local contrast (times 60), "strength_gl" the key filter's strength, "saturation" the engine's
// saturation (and in High Key the key filter's), the protections the engine's protection and
// boost. Low Key's "glow" is the key filter's own, its saturation held at 0.
class KeyGraphFilter : public lumo::filtering::CombinedFilter {
public:
    struct Settings;

    ~KeyGraphFilter() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    const lumo::filtering::SharedFilter& keyFilter() const { return _key; }
    const lumo::filtering::SharedFilter& toneCurve() const { return _tone; }
    const lumo::filtering::SharedFilter& contrastCurve() const { return _contrast; }

protected:
    KeyGraphFilter(bool cacheTiles, const Settings& settings);

private:
    const Settings& _settings;
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _key;
    lumo::filtering::SharedFilter _contrast;
    lumo::filtering::SharedFilter _tone;
};

class HighKey2Filter : public KeyGraphFilter {
public:
    explicit HighKey2Filter(bool cacheTiles);
};

class LowKey2Filter : public KeyGraphFilter {
public:
    explicit LowKey2Filter(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
