#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of Cross Processing: the nineteen presets in the groups "C41 to E6" and "E6 to C41",
// the strength and the shadow and highlight protection.
class CrossProcessing2Model : public lumo::filtermodule::FilterModel {
public:
    CrossProcessing2Model();
    ~CrossProcessing2Model() override;
};

// The model of the first cross processing: strength, the methods "0" to "19" and the
// protections.
class CrossProcessingModel : public lumo::filtermodule::FilterModel {
public:
    CrossProcessingModel();
    ~CrossProcessingModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
