#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Polaroid Transfer": border, texture, outer colour, saturation, smear, tear-off
// and the shadow and highlight protection.
class PolaroidTransferModel : public lumo::filtermodule::FilterModel {
public:
    PolaroidTransferModel();
    ~PolaroidTransferModel() override;
};

// The models of the transfer's two preparation stages on their own: the paper noise, which has
// no parameter the user sets, and the border map with its "Border".
class Polaroid_Pre1Model : public lumo::filtermodule::FilterModel {
public:
    Polaroid_Pre1Model();
    ~Polaroid_Pre1Model() override;
};

class Polaroid_Pre2Model : public lumo::filtermodule::FilterModel {
public:
    Polaroid_Pre2Model();
    ~Polaroid_Pre2Model() override;
};

}  // namespace pluginfilter
}  // namespace lumo
