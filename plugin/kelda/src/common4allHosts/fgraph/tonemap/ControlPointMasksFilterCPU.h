#pragma once
// The control-point mask of one group of slider values over the image ("inputImg", L a b
// floats): the common values ("cvImg") and slider values ("pvImg") of the active points and
// the image statistics ("miiImg") go to a mask strategy that writes every pixel.

#include <vector>

#include "filtering/CPUFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/ControlPointMasks.h"

namespace lumo::kelda {

class ControlPointMasksFilterCPU : public filtering::CPUFilter {
public:
    class ImageSource;
    class Task;

    ControlPointMasksFilterCPU(const ControlPointMasksPtr& masks, bool cacheTiles);
    static filtering::SharedFilter create(const ControlPointMasksPtr& masks, bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;

private:
    ControlPointMasksPtr _masks;
};

}  // namespace lumo::kelda
