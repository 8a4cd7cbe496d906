#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Old Photo": the style list (six black-and-white looks, then six colour ones),
// grain, brightness and the shadow and highlight protection (both starting at 0.2).
class OldPhotoModel : public lumo::filtermodule::FilterModel {
public:
    OldPhotoModel();
    ~OldPhotoModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
