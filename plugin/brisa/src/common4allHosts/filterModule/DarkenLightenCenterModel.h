#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// Darken/lighten centre: the shape (circle or ellipse), the centre's and the border's
// luminosity, the centre's size and its position.
class DarkenLightenCenterModel : public lumo::filtermodule::FilterModel {
public:
    DarkenLightenCenterModel();
    ~DarkenLightenCenterModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
