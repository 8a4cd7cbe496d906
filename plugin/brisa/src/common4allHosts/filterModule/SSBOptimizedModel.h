#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The developer model "(intern) SSBOptimized": the optimised blur without a control. The
// developer setting "INTERN"/"SSBForceNoSimd", read when the model is made, puts the blur's CPU
// side on its plain kernels, so that both kinds can be compared on one image.
class SSBOptimizedModel : public lumo::filtermodule::FilterModel {
public:
    SSBOptimizedModel();
    ~SSBOptimizedModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
