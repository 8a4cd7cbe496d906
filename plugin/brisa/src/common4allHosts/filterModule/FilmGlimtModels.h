#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "Film Glimt: Faded": brightness, contrast, saturation, haze, vignette, grain and
// film strength on sliders of their own ranges, the film types "1" to "12" and the protections.
class FilmTypesStaleAndFaded2Model : public lumo::filtermodule::FilterModel {
public:
    FilmTypesStaleAndFaded2Model();
    ~FilmTypesStaleAndFaded2Model() override;
};

// The model of "Film Glimt: Vintage": saturation, warmth, vignette, brightness, grain and film
// strength, and the film types "1" to "28" (the filter's last type, 28, has no entry).
class FilmTypesVintageModel : public lumo::filtermodule::FilterModel {
public:
    FilmTypesVintageModel();
    ~FilmTypesVintageModel() override;
};

// The model of "Film Glimt: Nostalgic": brightness, perceptual saturation, glow, vignette, grain,
// film strength, the film types "1" to "12" and the protections.
class FilmTypeNostalgicModel : public lumo::filtermodule::FilterModel {
public:
    FilmTypeNostalgicModel();
    ~FilmTypeNostalgicModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
