#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of Film Types: brightness, contrast, the six sensitivities and six saturations
// (captioned by their colour, magenta shown as "Violet"), the grain and its hardness on a
// Soft-to-Hard scale, and the shadow and highlight protection.
class FilmTypesModel : public lumo::filtermodule::FilterModel {
public:
    FilmTypesModel();
    ~FilmTypesModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
