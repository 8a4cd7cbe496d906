#pragma once

#include "filters/GPUAutoSwitchFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/HandleCountingFilter.h"

namespace lumo {
namespace vatra {

// The GPU implementation of the central conversion: the film curve turned into a lookup
// (switched by the film section) feeding the shader form, with the front's sources, parameters
// and control-point parameters in the front's order. It keeps the shader's "handleCount" equal
// to its number of control points.
class CentralProcessingFilterGPU : public HandleCountingFilter {
public:
    explicit CentralProcessingFilterGPU(bool cacheTiles);

private:
    lumo::filtering::SharedFilter _curve;
    lumo::filtering::SharedFilter _shader;
};

// The front: the GPU implementation where the renderer can run it, the CPU one otherwise;
// both receive every value and control point.
class CentralProcessingFilter : public lumo::filtering::GPUAutoSwitchFilter {
public:
    explicit CentralProcessingFilter(bool cacheTiles);
};

}  // namespace vatra
}  // namespace lumo
