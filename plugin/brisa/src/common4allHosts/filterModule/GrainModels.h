#pragma once

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// The model of "(intern) Grain": the grain per pixel and its hardness, a Soft-to-Hard scale.
class GrainModel : public lumo::filtermodule::FilterModel {
public:
    GrainModel();
    ~GrainModel() override;
};

// The model of "Film Grain": the grain and its harshness, the film contrast and the shadow and
// highlight protection, every slider showing its value; a new effect starts at 250 grains per
// pixel.
class FilmGrainModel : public lumo::filtermodule::FilterModel {
public:
    FilmGrainModel();
    ~FilmGrainModel() override;
};

}  // namespace pluginfilter
}  // namespace lumo
