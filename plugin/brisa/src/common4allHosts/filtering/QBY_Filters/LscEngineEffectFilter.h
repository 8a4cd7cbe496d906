#pragma once

#include <cstdint>
#include <vector>

#include "filtering/ParameterTable.h"
#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// An engine parameter set to a fixed value.
struct EngineSetting {
    const char* name;
    float value;
};

// An own parameter forwarded to an engine parameter as value × scale + offset.
struct EngineForward {
    const char* own;
    const char* engine;
    float scale;
    float offset;
};

// A filter in front of the engine's "inputImage": fed the effect's "inputImage" and the effect's
// sources named in `sources` (declared after the engine's eight, each feeding the front's source
// of that name), set to its fixed settings before the engine, and driven by its own forwardings,
// applied after the engine's for the same parameter.
struct EngineFront {
    lumo::filtering::SharedFilter (*make)();
    std::vector<const char*> sources;
    std::vector<EngineSetting> settings;
    std::vector<EngineForward> forwards;
};

// What an effect made of one local-structure-contrast engine is: the engine's eight inputs, the
// engine as the result, the full-resolution size forwarded, its own parameters, the engine's
// fixed settings and the forwardings of its own parameters, every one an engine write under the
// engine's lock. The tables live as long as the program.
struct EngineEffectTables {
    std::vector<lumo::filtering::ParameterSpec> parameters;
    std::vector<EngineSetting> settings;
    std::vector<EngineForward> forwards;
    // The own parameters forwarded at construction, in this order, after the fixed settings.
    std::vector<const char*> initialOrder;
    // The stage in front of the engine, if any.
    const EngineFront* front = nullptr;
};

class LscEngineEffectFilter : public lumo::filtering::CombinedFilter {
public:
    LscEngineEffectFilter(bool cacheTiles, const EngineEffectTables& tables);
    ~LscEngineEffectFilter() override;

    void parameterChanged(int32_t pidx) override;

    const lumo::filtering::SharedFilter& engine() const { return _engine; }
    // The stage in front of the engine, empty without one.
    const lumo::filtering::SharedFilter& front() const { return _front; }

private:
    const EngineEffectTables& _tables;
    lumo::filtering::SharedFilter _engine;
    lumo::filtering::SharedFilter _front;
};

}  // namespace brisa
}  // namespace lumo
