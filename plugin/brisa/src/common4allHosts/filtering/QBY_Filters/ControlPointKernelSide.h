#pragma once

#include <cstdint>
#include <initializer_list>

#include "filters/CombinedFilter.h"

namespace lumo {
namespace brisa {

// One side of a control-point filter's CPU/GPU switch: a combined filter over one kernel filter
// whose sources are this filter's inputs in order. The kernel reads the control points from the
// parameter image only, so its "handleCount" follows the number of this filter's live handles.
class ControlPointKernelSide : public lumo::filtering::CombinedFilter {
public:
    ControlPointKernelSide(const lumo::filtering::SharedFilter& kernel,
                           std::initializer_list<const char*> sources);

    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;

protected:
    // Called after the kernel's count is set, before the base behaviour.
    virtual void handlesCounted() {}

    const lumo::filtering::SharedFilter& kernel() const { return _kernel; }

private:
    void countHandles();

    lumo::filtering::SharedFilter _kernel;
};

}  // namespace brisa
}  // namespace lumo
