/*
 * Keeps a kernel's handle count in step with the handles of the filter around it, and wires the
 * named sources to that filter's inputs in list order.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ControlPointKernelSide.h"

namespace lumo {
namespace brisa {

using String = lumo::filtering::FilterData::String;

ControlPointKernelSide::ControlPointKernelSide(const lumo::filtering::SharedFilter& kernel,
                                               std::initializer_list<const char*> sources)
    : CombinedFilter(64, false), _kernel(kernel) {
    int32_t input = 0;
    for (const char* name : sources) {
        addSource(String(name));
        // The input number is the position in the list, so reordering the names rewires the
        // kernel.
        connectInput(_kernel, String(name), input++);
    }
    setResultFilter(_kernel);
}

void ControlPointKernelSide::countHandles() {
    // The lock lasts for this statement only, so handlesCounted runs without it.
    _kernel->writeLock()->setParameter(String("handleCount"), float(handleCount()));
    handlesCounted();
}

void* ControlPointKernelSide::handleAdded(int64_t id) {
    countHandles();
    return CombinedFilter::handleAdded(id);
}

void ControlPointKernelSide::handleRemoved(int64_t id, void* data) {
    countHandles();
    CombinedFilter::handleRemoved(id, data);
}

}  // namespace brisa
}  // namespace lumo
