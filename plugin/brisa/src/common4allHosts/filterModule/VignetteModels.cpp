/*
 * Builds the models of two vignettes, a vignette blur and two preparation stages, each over its
 * own new filter. Controls are mirrored by name or added as choice lists, in the order they are
 * written, and a missing name throws. Only the first model then adjusts the descriptions of
 * controls it has already added. VignetteFilter and Vignette_Filter are different classes with
 * different parameter names: the size is "vigSize" in one and "size" in the other.
 */
#include "plugin/brisa/src/common4allHosts/filterModule/VignetteModels.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/Parameter.h"
#include "plugin/brisa/src/common4allHosts/filterModule/MirroredParameters.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/VignetteBlur.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/Vignette_Pre1.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace pluginfilter {

using lumo::filtering::Filter;
using lumo::filtermodule::ParameterDescription;
using String = lumo::filtermodule::String;

namespace {

// Returns a reference into the model's parameter, so writing to it changes the control itself. The
// lookup result is used unchecked, so `name` must already have been added. The callers below
// ensure this by running addMirrored first, which throws rather than skip a row.
ParameterDescription& descriptionOf(lumo::filtermodule::FilterModel& model, const char* name) {
    return model.findParameter(String(name))->uiinfo();
}

String translated(const char* text) {
    return lumo::i18n::translate(String(text));
}

}  // namespace

VignetteModel::VignetteModel()
    : FilterModel(Filter::makeSharedFilter(new VignetteFilter(true)), true) {
    addMirrored(*this, {{"vigStrength", "Amount"},
                        {"vigShape", "Vignette Shape"},
                        {"vigSize", "Size"},
                        {"brightness", "Brightness"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
    // Only these three get a display scale of 1. The shape and the centre keep what mirroring gave
    // them.
    for (const char* raw : {"vigStrength", "vigSize", "brightness"}) {
        descriptionOf(*this, raw).displayScale = 1.0f;
    }
    // Has to stay a reference, because changes to a copy would never reach the model. The slider
    // runs from 0, the end labelled "Circle", to 100, the end labelled "Rectangle".
    ParameterDescription& shape = descriptionOf(*this, "vigShape");
    shape.sliderMinimum = 0.0f;
    shape.sliderMaximum = 100.0f;
    shape.leftLabel = translated("Circle");
    shape.rightLabel = translated("Rectangle");
}

VignetteModel::~VignetteModel() = default;

Vignette_Model::Vignette_Model()
    : FilterModel(Filter::makeSharedFilter(new Vignette_Filter(true)), true) {
    // The rows are split over two addMirrored calls so that the shape list lands between the
    // colour and the remaining sliders.
    addMirrored(*this, {{"advancedColor_Red", "Red Color", true},
                        {"advancedColor_Green", "Green Color", true},
                        {"advancedColor_Blue", "Blue Color", true}});
    addChoice(*this, "shape", "Shape",
              {{"1", nullptr, "Vignette-Popup1"},
               {"2", nullptr, "Vignette-Popup2"},
               {"3", nullptr, "Vignette-Popup3"},
               {"4", nullptr, "Vignette-Popup4"}});
    addMirrored(*this, {{"adaptEdges", "Adapt Edges"},
                        {"transition", "Transition"},
                        {"size", "Size"},
                        {"opacity", "Opacity"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
}

Vignette_Model::~Vignette_Model() = default;

Vignette_Pre1Model::Vignette_Pre1Model()
    : FilterModel(Filter::makeSharedFilter(new Vignette_Pre1(true)), true) {
    // "shape" is mirrored here as a plain parameter, without the list of four named entries that
    // Vignette_Model puts over its own.
    addMirrored(*this, {{"shape", "Shape"},
                        {"adaptEdges", "Adapt Edges"},
                        {"transition", "Transition"},
                        {"size", "Size"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
}

Vignette_Pre1Model::~Vignette_Pre1Model() = default;

VignetteBlurModel::VignetteBlurModel()
    : FilterModel(Filter::makeSharedFilter(new VignetteBlurFilter(true)), true) {
    addChoice(*this, "shape", "Shape",
              {{"1", nullptr, "VignetteBlur-Popup1"},
               {"2", nullptr, "VignetteBlur-Popup2"},
               {"3", nullptr, "VignetteBlur-Popup3"}});
    // The keys carry on from the shape list while the labels restart: type "1" has the key
    // "VignetteBlur-Popup4".
    addChoice(*this, "type", "Type",
              {{"1", nullptr, "VignetteBlur-Popup4"},
               {"2", nullptr, "VignetteBlur-Popup5"},
               {"3", nullptr, "VignetteBlur-Popup6"},
               {"4", nullptr, "VignetteBlur-Popup7"}});
    addMirrored(*this, {{"transition", "Transition"},
                        {"size", "Size"},
                        {"opacity", "Opacity"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
}

VignetteBlurModel::~VignetteBlurModel() = default;

VignetteBlur_Pre1Model::VignetteBlur_Pre1Model()
    : FilterModel(Filter::makeSharedFilter(new VignetteBlur_Pre1(true)), true) {
    // As in the other preparation stage, the shape is a plain mirrored parameter. The type and the
    // opacity are offered only by the full blur model.
    addMirrored(*this, {{"shape", "Shape"},
                        {"transition", "Transition"},
                        {"size", "Size"},
                        {"vignetteCenterX", "Vignette X", true},
                        {"vignetteCenterY", "Vignette Y", true}});
}

VignetteBlur_Pre1Model::~VignetteBlur_Pre1Model() = default;

}  // namespace pluginfilter
}  // namespace lumo
