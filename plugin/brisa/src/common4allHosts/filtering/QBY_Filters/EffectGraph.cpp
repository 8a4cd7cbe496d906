/*
 * Builds small effect graphs on top of CombinedFilter: free helpers add a blur stage, give it a
 * slider and expose parameters by name, and two base classes assemble their graphs with them. In
 * the blurred graph the input goes both to the blur and to the base filter, which also reads the
 * blur's output and supplies the result; the single-stage graph has the base filter alone. Both
 * constructors declare the source "inputImage" before they connect a stage to input 0.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/EffectGraph.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::SharedFilter;
using String = lumo::filtering::FilterData::String;

SharedFilter addBlurStage(lumo::filtering::CombinedFilter& graph, float radius,
                          const SharedFilter& producer) {
    SharedFilter blur = lumo::filtering::Filter::makeSharedFilter(new BlurFilter());
    if (producer) {
        graph.connect(blur, String("inputImage"), producer);
    } else {
        graph.connectInput(blur, String("inputImage"), 0);
    }
    blur->writeLock()->setParameter(String("blurRadius"), radius);
    return blur;
}

void addBlurSlider(lumo::filtering::CombinedFilter& graph, const SharedFilter& blur, float initial,
                   float (*radius)(float)) {
    const float minimum = 0.0f;
    const float maximum = 1.0f;
    graph.addParameter(String("blurRadius"), 1, &initial, &minimum, &maximum, false);
    // Gives the stage the converted default, so that its radius agrees with the slider before the
    // first change.
    blur->writeLock()->setParameter(String("blurRadius"), radius(initial));
    // The slider keeps its own 0 to 1 value and the stage gets the converted one. The function
    // pointer is captured by value, so the transform does not depend on this call's locals.
    graph.mapParameter(String("blurRadius"), blur, String(),
                       lumo::filtering::CombinedFilter::Transform(
                           [radius](lumo::filtering::CombinedFilter::Values v) {
                               v[0] = radius(v[0]);
                               return v;
                           }));
}

void mapParameters(lumo::filtering::CombinedFilter& graph, const SharedFilter& target,
                   std::initializer_list<const char*> names) {
    for (const char* name : names) {
        graph.mapParameter(String(name), target);
    }
}

BlurredEffectFilterCPU::BlurredEffectFilterCPU(lumo::filtering::Filter* base,
                                               std::initializer_list<const char*> mapped)
    : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _blur = addBlurStage(*this, kBlurRadius);
    // The raw pointer goes into a shared filter here, so a derived class should pass a filter that
    // nothing else owns.
    _base = makeSharedFilter(base);
    connectInput(_base, String("inputImage"), 0);
    connect(_base, String("blurredImage"), _blur);
    mapParameters(*this, _base, mapped);
    setResultFilter(_base);
}

BlurredEffectFilterCPU::~BlurredEffectFilterCPU() = default;

void BlurredEffectFilterCPU::addBlurSlider(float initial, float (*radius)(float)) {
    // The qualifier is needed: inside the class the member of the same name hides the namespace
    // function.
    pluginfilter::addBlurSlider(*this, _blur, initial, radius);
}

SingleStageFilterCPU::SingleStageFilterCPU(lumo::filtering::Filter* base,
                                           std::initializer_list<const char*> mapped)
    : CombinedFilter(64, false) {
    addSource(String("inputImage"));
    _base = makeSharedFilter(base);
    connectInput(_base, String("inputImage"), 0);
    mapParameters(*this, _base, mapped);
    setResultFilter(_base);
}

SingleStageFilterCPU::~SingleStageFilterCPU() = default;

}  // namespace pluginfilter
}  // namespace lumo
