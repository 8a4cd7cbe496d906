#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Duplex": strength, diffusion, saturation and contrast, the tint colour (its labels
// stored as they are) and the shadow and highlight protection.
class DuplexModel : public lumo::filtermodule::FilterModel {
public:
    DuplexModel();
    ~DuplexModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
