/*
 * Wires a 16-bit blur and a blend into one filter: the input feeds both the blur and the blend's
 * first source, and the blurred image feeds the second. Because the blur declares a 16-bit result,
 * the blend's result is 16-bit too, even for an 8-bit input.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurAndBlendFilter.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlendFilter/BlendCpuFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/BlurFilterCPUTemplate.h"

using String = lumo::filtering::FilterData::String;

BlurAndBlendFilter::BlurAndBlendFilter() : CombinedFilter(0, false) {
    addSource(String("inputImage"));
    _blur = makeSharedFilter(new BlurFilterCPU16());
    mapParameter(String("blurRadius"), _blur);
    mapParameter(String("absoluteRadius"), _blur);
    _blend = makeSharedFilter(new BlendCpuFilter(true));
    connectInput(_blur, String("inputImage"), 0);
    connectInput(_blend, String("inputImage1"), 0);
    connect(_blend, String("inputImage2"), _blur);
    setResultFilter(_blend);
    mapParameter(String("blending"), _blend);
    mapParameter(String("originalWidth"), _blend);
    mapParameter(String("originalHeight"), _blend);
}

BlurAndBlendFilter::~BlurAndBlendFilter() = default;
