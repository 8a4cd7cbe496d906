#pragma once

#include "plugin/vatra/src/common4allHosts/filters/HandleCountingFilter.h"

namespace lumo {
namespace vatra {

// The CPU implementation of the central conversion: the conversion's sources, parameters and
// control-point parameters in the front's order over one `CentralCpuFilter`, whose
// "handleCount" it keeps equal to its number of control points.
class CentralProcessingFilterCPU : public HandleCountingFilter {
public:
    explicit CentralProcessingFilterCPU(bool cacheTiles);

private:
    lumo::filtering::SharedFilter _kernel;
};

}  // namespace vatra
}  // namespace lumo
