#pragma once

#include <string>

#include "common/libs/stdlib/util/Signal.h"
#include "filtermodule/FilterModel.h"

namespace lumo {
namespace sorrel {

// The basic adjustments of the film product: detail extraction, brightness, contrast and
// saturation as sliders over a `GlobalAdjustments` filter, the five per-point sliders of its
// control points (Size, DE, Br, Co, Sa) and the filter's inking state passed on unchanged.
class GlobalAdjustmentsModel : public lumo::filtermodule::FilterModel {
public:
    GlobalAdjustmentsModel();
    ~GlobalAdjustmentsModel() override;

    lumo::util::Signal1<bool> inkingChanged;

private:
    // Ended with the model: the filter may outlive it.
    lumo::util::Connection _inkingConnection;
};

}  // namespace sorrel
}  // namespace lumo
