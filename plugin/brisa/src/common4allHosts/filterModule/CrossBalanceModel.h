#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Cross Balance": the six conversions between daylight and tungsten light as the
// list "SelectValue" (which sets the filter's "selectValue") and the strength.
class CrossBalanceModel : public lumo::filtermodule::FilterModel {
public:
    CrossBalanceModel();
    ~CrossBalanceModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
