/*
 * Chains two sub-filters behind a single input: the image enters the wrapped grain filter, whose
 * output feeds the toning filter, and that one gives the result. Parameters are set on the outer
 * filter and forwarded by name to the sub-filter that uses them. Both combined filters decide in
 * parameterChanged whether to return source 0 untouched, by switching the reference source index
 * between 0 and -1.
 */
#include "plugin/vatra/src/common4allHosts/filters/GrainBlurAndMixAndToningFilter.h"

#include "filters/GrainBlurAndMixFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/ToningFilter.h"

namespace lumo {
namespace vatra {

using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

namespace {

// Reads the first component of a parameter; where parameterValues returns null the value counts as
// 0, so a missing switch reads as off.
float valueOf(const lumo::filtering::FilterData& data, const char* name) {
    const float* v = data.parameterValues(String(name));
    return v ? v[0] : 0.0f;
}

// The grain filter with its own switch "GrainFilterEnabled": 0 passes the input through.
class WrappedGrainFilter : public CombinedFilter {
public:
    explicit WrappedGrainFilter(bool cacheTiles) : CombinedFilter(0, false) {
        addSource(String("inputImage"));
        const lumo::filtering::SharedFilter grain =
            Filter::makeSharedFilter(new lumo::filtering::GrainFilter(cacheTiles));
        connectInput(grain, String("inputImage"), 0);
        setResultFilter(grain);
        const float one = 1.0f, zero = 0.0f;
        addParameter(String("GrainFilterEnabled"), 1, &one, &zero, &one);
        mapAllParameters(grain);
        updateBypass();
    }

    void parameterChanged(int32_t pidx) override {
        CombinedFilter::parameterChanged(pidx);
        updateBypass();
    }

private:
    void updateBypass() {
        // Index 0 names the first added source, "inputImage"; -1 leaves the result to the grain
        // filter.
        const int32_t index = valueOf(*this, "GrainFilterEnabled") == 0.0f ? 0 : -1;
        if (index != referenceSourceIndex()) {
            setReferenceSourceIndex(index);
        }
    }
};

}  // namespace

GrainBlurAndMixAndToningFilter::GrainBlurAndMixAndToningFilter(bool cacheTiles)
    : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _grain = Filter::makeSharedFilter(new WrappedGrainFilter(cacheTiles));
    _toning = Filter::makeSharedFilter(new ToningFilterAutoSwitch(cacheTiles));
    connectInput(_grain, String("inputImage"), 0);
    connect(_toning, String("inputImage"), _grain);
    setResultFilter(_toning);
    for (const char* name : {"GrainFilterEnabled", "grainSliderStrength", "grainSliderSoftness",
                             "originalWidth", "originalHeight"}) {
        mapParameter(String(name), _grain);
    }
    for (const char* name : {"ToneFilterEnabled", "toneHueLow", "toneHueHigh", "toneHueBalance",
                             "toneStrengthLow", "toneStrengthHigh", "toningStrength"}) {
        mapParameter(String(name), _toning);
    }
    // The index has to fit the initial values too, before a first parameterChanged arrives.
    updateBypass();
}

void GrainBlurAndMixAndToningFilter::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    updateBypass();
}

void GrainBlurAndMixAndToningFilter::updateBypass() {
    // All three must hold exactly: grain strength 500 with "toneStrengthLow" at 10 still runs the
    // chain. The hues and "toningStrength" are left out of the test.
    const bool neutral = valueOf(*this, "grainSliderStrength") == 500.0f &&
                         valueOf(*this, "toneStrengthLow") == 0.0f &&
                         valueOf(*this, "toneStrengthHigh") == 0.0f;
    const int32_t index = neutral ? 0 : -1;
    if (index != referenceSourceIndex()) {
        setReferenceSourceIndex(index);
    }
}

}  // namespace vatra
}  // namespace lumo
