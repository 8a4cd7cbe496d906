#pragma once

#include <initializer_list>
#include <vector>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace pluginfilter {

// One blurred copy of the input that an effect's base stage reads: the base's source and the
// blur's "blurRadius", a fraction of the rendered level's diagonal.
struct BlurredSource {
    const char* name;
    float radius;
};

// An effect graph of blur stages over the input, each feeding one source of a base stage that
// also reads the input ("inputImage"); the graph exposes the base parameters `mapped`, in order,
// and the base is its result.
class BlurStagesFilterCPU : public lumo::filtering::CombinedFilter {
public:
    ~BlurStagesFilterCPU() override;

protected:
    BlurStagesFilterCPU(lumo::filtering::Filter* base, std::initializer_list<BlurredSource> blurs,
                        std::initializer_list<const char*> mapped);

    const lumo::filtering::SharedFilter& base() const { return _base; }

private:
    std::vector<lumo::filtering::SharedFilter> _blurs;
    lumo::filtering::SharedFilter _base;
};

}  // namespace pluginfilter
}  // namespace lumo
