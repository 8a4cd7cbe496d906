#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The classical soft focus: the method (three soft-focus and three diffusion looks under their
// headings), diffused detail, strength, brightness and the shadow and highlight protection.
class ClassicalSoftFocusModel : public lumo::filtermodule::FilterModel {
public:
    ClassicalSoftFocusModel();
    ~ClassicalSoftFocusModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
