/*
 * Writes the default of either integer control as decimal text; for the slider, offset 2 plus
 * default position 3 gives "5".
 */
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"

#include "common/libs/stdlib/text/convert.h"

namespace lumo {
namespace sorrel {

lumo::filtermodule::String DiscreteSliderControlInfo::defaultValueAsString() const {
    return lumo::text::itostr(defaultValue(), 10);
}

lumo::filtermodule::String IntMinMaxControlInfo::defaultValueAsString() const {
    return lumo::text::itostr(defaultValue, 10);
}

}  // namespace sorrel
}  // namespace lumo
