#pragma once
// The camera response estimated from the (reduced, 8-bit) exposures "exposure" i with their
// values "expEvParam" i, as a 65,536 x 4 float image: row k holds curve k + 1 of the response,
// indexed by the 16-bit level; the merge applies row 3 to every channel.

#include <vector>

#include "filtering/CPUFilter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/merge/ExposureCombineParameters.h"

namespace lumo::kelda {

class ResponseFunctionCalculationFilter : public filtering::CPUFilter {
public:
    ResponseFunctionCalculationFilter(const ExposureCombineParametersPtr& parameters,
                                      bool cacheTiles);
    static filtering::SharedFilter create(const ExposureCombineParametersPtr& parameters,
                                          bool cacheTiles);

    filtering::ImagePtr createResultImage(const std::vector<filtering::ImagePtr>& sources) override;
    math::Vec2i resultSize(const std::vector<filtering::ImagePtr>& inputs) const override;
    math::Vec2i preferredTileSize() const override { return math::Vec2i(65536, 4); }

private:
    int32_t _n;
};

}  // namespace lumo::kelda
