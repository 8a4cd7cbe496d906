/*
 * Wraps a single 16-bit blur as a combined filter and forwards its input and "blurRadius" to it.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilter.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"

using lumo::filtering::FilterData;

BlurFilter::BlurFilter() : CombinedFilter(0, false) {
    addSource(FilterData::String("inputImage"));
    const float value = 0.1f;
    const float minimum = 0.0f;
    const float maximum = 1.0f;
    // The default equals the inner blur's own: sigma is a tenth of the diagonal, so 50 pixels on a
    // 300 x 400 image.
    _blurRadiusIndex =
        addParameter(FilterData::String("blurRadius"), 1, &value, &minimum, &maximum, false);
    _blur = makeSharedFilter(new BlurFilterCPU16());
    mapParameter(FilterData::String("blurRadius"), _blur);
    connectInput(_blur, FilterData::String("inputImage"), 0);
    setResultFilter(_blur);
}

BlurFilter::~BlurFilter() = default;
