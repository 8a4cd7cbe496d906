/*
 * Builds the model from a table of sliders, then adjusts the two grain sliders. Each row is added
 * as a mirrored parameter and, if it has a caption, gets that text straight away. The grain
 * settings come last because they change descriptions that exist only once the loop has added the
 * parameters.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/FilmTypesModel.h"

#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/FilmModelParameters.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FilmTypes.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtermodule::String;

namespace {

// One row of the table: the filter's parameter name, the label it is added under, and an optional
// shorter text beside the slider.
struct Slider {
    const char* name;
    const char* label;
    // Null keeps the texts that addMirrored left on the slider.
    const char* caption;
};

// Row order is the order in which the parameters are added. The names follow the filter while the
// labels are free to differ, as with "sensitivitymagenta", which is labelled "Sensitivity Violet".
const Slider kSliders[] = {{"brightness", "Brightness", nullptr},
                           {"contrastslider", "Contrast", nullptr},
                           {"sensitivityred", "Sensitivity Red", "Red"},
                           {"sensitivityyellow", "Sensitivity Yellow", "Yellow"},
                           {"sensitivitygreen", "Sensitivity Green", "Green"},
                           {"sensitivitycyan", "Sensitivity Cyan", "Cyan"},
                           {"sensitivityblue", "Sensitivity Blue", "Blue"},
                           {"sensitivitymagenta", "Sensitivity Violet", "Violet"},
                           {"saturationred", "Saturation Red", "Red"},
                           {"saturationyellow", "Saturation Yellow", "Yellow"},
                           {"saturationgreen", "Saturation Green", "Green"},
                           {"saturationcyan", "Saturation Cyan", "Cyan"},
                           {"saturationblue", "Saturation Blue", "Blue"},
                           {"saturationmagenta", "Saturation Violet", "Violet"},
                           {"grainSliderStrength", "Grain per pixel", nullptr},
                           {"grainSliderSoftness", "Grain Hardness", "Soft"},
                           {"protect_shadows", "Shadows", nullptr},
                           {"protect_hilights", "Highlights", nullptr}};

}  // namespace

FilmTypesModel::FilmTypesModel() : FilterModel(FilmTypesFilter::create(true), true) {
    for (const Slider& slider : kSliders) {
        addMirrored(*this, {{slider.name, slider.label}});
        // The caption can be set only after addMirrored, since setSliderTexts looks the parameter
        // up in the model.
        if (slider.caption) {
            setSliderTexts(*this, slider.name, slider.caption);
        }
    }
    // Replaces the display scale of these two sliders only; the other sixteen keep the one they
    // were added with.
    for (const char* grain : {"grainSliderStrength", "grainSliderSoftness"}) {
        findParameter(String(grain))->uiinfo().displayScale = 1.0f;
    }
    // The loop has already set "Soft" from the table; this second call repeats it in order to add
    // "Hard" at the other end.
    setSliderTexts(*this, "grainSliderSoftness", "Soft", "Hard");
}

FilmTypesModel::~FilmTypesModel() = default;

}  // namespace pluginfilter
}  // namespace lumo
