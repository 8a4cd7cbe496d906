#pragma once

#include "filtermodule/gui/ParameterSliderBase.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"

namespace lumo::sorrel {

namespace detail {

// The slider of an integer parameter with a discrete slider control info: one notch per
// position, no unit, value = position + offset (positions and values are the same numbers
// when the position range is empty). A drag is one gesture of the parameter; a change made
// elsewhere moves the slider without writing back.
class DiscreteLabeledSlider : public filtermodule::ParameterSliderBase {
public:
    DiscreteLabeledSlider(const DiscreteSliderControlInfo& info,
                          filtermodule::Parameter<int>* parameter);

    // Null unless `parameter` is an int parameter with a discrete slider control info; the
    // caller owns the widget.
    static gui::Widget* create(filtermodule::ParameterBase* parameter);
};

}  // namespace detail

}  // namespace lumo::sorrel
