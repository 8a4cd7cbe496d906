/*
 * Puts one CPU kernel behind the front's interface: image inputs are connected by index, while
 * parameters and control-point parameters are mapped by name. The kernel exists before the
 * constructor body runs, since each mapping, the result and the control-point count refer to it.
 */
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingFilterCPU.h"

#include "plugin/vatra/src/common4allHosts/filters/CentralCpuFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/CentralProcessingParameters.h"

namespace lumo {
namespace vatra {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

CentralProcessingFilterCPU::CentralProcessingFilterCPU(bool cacheTiles)
    : HandleCountingFilter(kMaxControlPoints, false),
      _kernel(Filter::makeSharedFilter(new CentralCpuFilter(cacheTiles))) {
    declareCentralSources(*this);
    {
        // The read lock lasts just for this block, so it is released before the parameters are
        // mapped.
        const auto kernel = _kernel->readLock();
        for (uint32_t i = 0; i < kCentralSourceCount; ++i) {
            connectInput(_kernel, kernel->sourceName(i), int32_t(i));
        }
    }
    int count = 0;
    const char* const* names = centralFrontParameterNames(count);
    for (int i = 0; i < count; ++i) {
        mapParameter(String(names[i]), _kernel);
    }
    for (const String& name : centralHandleParameterNames()) {
        mapHandleParameter(name, _kernel);
    }
    setResultFilter(_kernel);
    setCountedFilter(_kernel);
}

}  // namespace vatra
}  // namespace lumo
