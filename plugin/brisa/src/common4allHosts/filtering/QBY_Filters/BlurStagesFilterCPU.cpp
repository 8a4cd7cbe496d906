/*
 * Wires a graph in which the input feeds several blur stages and a base stage, and the blurs feed
 * the base's remaining sources. The base comes in as a raw pointer and is held as a shared filter
 * from then on.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurStagesFilterCPU.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtering::FilterData::String;

BlurStagesFilterCPU::BlurStagesFilterCPU(lumo::filtering::Filter* base,
                                         std::initializer_list<BlurredSource> blurs,
                                         std::initializer_list<const char*> mapped)
    : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    for (const BlurredSource& blur : blurs) {
        _blurs.push_back(addBlurStage(*this, blur.radius));
    }
    _base = makeSharedFilter(base);
    connectInput(_base, String("inputImage"), 0);
    size_t i = 0;
    for (const BlurredSource& blur : blurs) {
        // Pairs by position: _blurs was filled in the order of `blurs`, so the i-th name gets the
        // blur of the i-th radius.
        connect(_base, String(blur.name), _blurs[i++]);
    }
    mapParameters(*this, _base, mapped);
    setResultFilter(_base);
}

BlurStagesFilterCPU::~BlurStagesFilterCPU() = default;

}  // namespace pluginfilter
}  // namespace lumo
