/*
 * Builds the GPU graph of the conversion and the front that chooses between it and the CPU form.
 * Tone-curve parameters go to a curve filter whose output becomes the shader's lookup, and the
 * other parameters go to the shader. The result and the control-point count are both tied to the
 * shader.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterGPU.h"

#include <cstring>

#include "filters/CurveToTextureFilter2.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterCPU.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterShader.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

namespace {

bool isCurveParameter(const char* name) {
    // The prefix test takes "point0" to "point11"; no other front name starts with "point".
    return std::strcmp(name, "numPoints") == 0 || std::strcmp(name, "gamma") == 0 ||
           std::strncmp(name, "point", 5) == 0;
}

}  // namespace

CentralProcessingFilterGPU::CentralProcessingFilterGPU(bool cacheTiles)
    : HandleCountingFilter(kMaxControlPoints, cacheTiles),
      _curve(Filter::makeSharedFilter(new lumo::filtering::CurveToTextureFilter2(true))),
      _shader(Filter::makeSharedFilter(new CentralProcessingFilterShader(cacheTiles))) {
    declareCentralSources(*this);
    for (uint32_t i = 0; i < kCpParameterImage; ++i) {
        connectInput(_shader, centralSourceName(i), int32_t(i));
    }
    // The shader declares the lookup ahead of the parameter image, so that image is source 9 here
    // but 10 in the shader; connecting by name bridges the shift.
    connect(_shader, String("curveLookup"), _curve);
    connectInput(_shader, centralSourceName(kCpParameterImage), int32_t(kCpParameterImage));
    int count = 0;
    const char* const* names = centralFrontParameterNames(count);
    for (int i = 0; i < count; ++i) {
        const String name(names[i]);
        if (isCurveParameter(names[i])) {
            mapParameter(name, _curve);
        } else {
            mapParameter(name, _shader);
        }
        // The film switch has two targets: the shader, where it was just mapped, and the curve's
        // "enable".
        if (name == String("filmTypesSectionEnabled")) {
            mapParameter(name, _curve, String("enable"));
        }
    }
    declareCentralHandleParameters(*this);
    for (const String& name : centralHandleParameterNames()) {
        mapHandleParameter(name, _shader);
    }
    setResultFilter(_shader);
    setCountedFilter(_shader);
}

CentralProcessingFilter::CentralProcessingFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new CentralProcessingFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new CentralProcessingFilterGPU(cacheTiles)),
                          false) {}

}  // namespace vatra
}  // namespace lumo
