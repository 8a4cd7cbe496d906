/*
 * Builds two grain models whose sliders show the parameter values unscaled. Both add their sliders
 * from a table first and then relabel the ends of the softness slider, which has to exist by then.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/GrainModels.h"

#include "filters/GrainBlurAndMixFilter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FilmModelParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmGrain.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ShownParameters.h"

namespace lumo {
namespace pluginfilter {

GrainModel::GrainModel() : FilterModel(lumo::filtering::GrainFilter::create(true), true) {
    // Neither row gives a range, so both rely on Shown's defaults.
    const Shown sliders[] = {
        {"grainSliderStrength", "Grain per pixel", -1, kUnscaled, nullptr, true},
        {"grainSliderSoftness", "Grain Hardness", -1, kUnscaled, nullptr, true}};
    addShown(*this, sliders);
    // Both ends get words: "Soft" as the left label and "Hard" as the right one, in place of the
    // number.
    setSliderTexts(*this, "grainSliderSoftness", "Soft", "Hard");
}

GrainModel::~GrainModel() = default;

FilmGrainModel::FilmGrainModel() : FilterModel(lumo::brisa::FilmGrainFilter::create(true), true) {
    const Shown sliders[] = {
        {"grainSliderStrength", "Grain per pixel", -1, kUnscaled, nullptr, true},
        {"grainSliderSoftness", "Harshness", -1, kUnscaled, nullptr, true},
        {"contrast", "Film Contrast", -1, kUnscaled, nullptr, true},
        {"protect_shadows", "Shadows", -1, kUnscaled, nullptr, true},
        {"protect_hilights", "Highlights", -1, kUnscaled, nullptr, true}};
    addShown(*this, sliders);
    // The parameter name and end texts are those of GrainModel; only the slider's label,
    // "Harshness", differs.
    setSliderTexts(*this, "grainSliderSoftness", "Soft", "Hard");
    // Sets the starting value by name, after addShown has put that parameter into the model.
    setValue<float>(lumo::filtermodule::String("grainSliderStrength"), 250.0f);
}

FilmGrainModel::~FilmGrainModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
