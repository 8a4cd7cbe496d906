#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Infrared Film": the method list (four black-and-white looks, then five colour
// ones), the highlight lift, brightness, contrast and the shadow and highlight protection.
class InfraredFilmModel : public lumo::filtermodule::FilterModel {
public:
    InfraredFilmModel();
    ~InfraredFilmModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
