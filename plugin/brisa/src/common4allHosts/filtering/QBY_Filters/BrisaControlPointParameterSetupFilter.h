#pragma once

#include "filtering/Filter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/CpSetupFilter.h"

namespace lumo {
namespace brisa {

// Writes the control-point parameter image of a stack entry (8 by 64 RGBA float, one row per
// live control point in handle order, every other row cleared): ("strength", 0, 0, 0) in
// column 0, zeros in column 1, then the shared state, place and colour columns, from the
// handles and the colour of the input ("inputImage", the denoised image) around each centre.
class BrisaControlPointParameterSetupFilter : public lumo::sorrel::CpSetupFilter {
public:
    explicit BrisaControlPointParameterSetupFilter(bool cacheTiles);
};

}  // namespace brisa
}  // namespace lumo
