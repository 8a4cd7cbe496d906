#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Ink": the eleven colour sets, the strength and the shadow and highlight protection.
class InkModel : public lumo::filtermodule::FilterModel {
public:
    InkModel();
    ~InkModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
