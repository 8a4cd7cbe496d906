#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace vatra {

// The CPU implementation of the central conversion: the conversion's sources, parameters and
// control-point parameters in the front's order over one `CentralCpuFilter`, whose
// "handleCount" it keeps equal to its number of control points.
class CentralProcessingFilterCPU : public lumo::filtering::CombinedFilter {
public:
    explicit CentralProcessingFilterCPU(bool cacheTiles);

    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;

private:
    void updateHandleCount();

    lumo::filtering::SharedFilter _kernel;
};

}  // namespace vatra
}  // namespace lumo
