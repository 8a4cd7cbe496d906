#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The developer model "(intern) Lsc and Sinter": the local-structure-contrast engine on its own,
// with the lanes' modes, tile sizes, channels and limiters as choices and nearly every other
// engine parameter as a raw slider. The mode and channel choices write their position plus 1,
// the tile-size and limiter choices their position. The engine reads histograms 64 bins wide.
class LscAndSinterModel : public lumo::filtermodule::FilterModel {
public:
    LscAndSinterModel();
    ~LscAndSinterModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
