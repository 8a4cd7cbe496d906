#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The image border as the colour-effects product offers it: a chooser of the fourteen border
// kinds "Type 1" to "Type 14" ("borderType_", its index plus one written to "borderType") and
// the sliders "borderSize", "borderSpread", "borderGrunge" and "borderRandom", over the front
// filter with tile caching and black and white borders.
class ImageBorderModel : public lumo::filtermodule::FilterModel {
public:
    ImageBorderModel();
    ~ImageBorderModel() override;

private:
    void setBorderKind(int index);
};

}  // namespace pluginfilter
}  // namespace lumo
