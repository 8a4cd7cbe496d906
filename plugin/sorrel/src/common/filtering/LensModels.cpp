/*
 * Sets up two parameter models, each around a filter it creates itself, by handing a table of
 * slider rows to addSliders. The distortion model adds one more parameter by hand, an integer
 * choice: its description is copied from the filter's own parameter, and its changes are written
 * back to the filter by index.
 */
#include "plugin/sorrel/src/common/filtering/LensModels.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/sorrel/src/common/filtering/LensDistortionFilter.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/VignetteFilter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;

namespace {

// A row starts with the filter's parameter name and ends with the lowest, highest and starting
// slider position. The distortion starts at 70, on the barrel side of the middle at 50.
const SliderRow kDistortionSliders[] = {
    {"defocus_radius", "Defocus", "Defocus", "", "", 0, 100, 0},
    {"strength", "Distortion", "Pincushion", "Barrel", nullptr, 0, 100, 70},
    {"ChromaStrength", "Chromatic Shift", "Chromatic Shift", "", nullptr, -100, 100, 30},
};

const SliderRow kVignetteSliders[] = {
    {"vignetteCenterX", "", "", "", nullptr, 0, 100, 50},
    {"vignetteCenterY", "", "", "", nullptr, 0, 100, 50},
    {"vigStrength", "Amount", "Amount", "", nullptr, -100, 100, -40},
    {"vigSize", "Size", "Size", "", nullptr, 0, 100, 40},
    {"vigShape", "Shape", "Circle", "Rectangle", nullptr, 0, 100, 0},
};

// Only generic parameter views show these; the product's own control is a row of icons.
const char* const kChromaPairs[] = {"[developer] red/cyan", "[developer] green/purple",
                                    "[developer] blue/yellow"};

}  // namespace

LensDistortionModel::LensDistortionModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new LensDistortionFilter(true)), true) {
    addSliders(*this, kDistortionSliders,
               sizeof(kDistortionSliders) / sizeof(kDistortionSliders[0]));

    const lumo::filtering::SharedFilter filter = getFilter();
    lumo::filtermodule::ParameterDescription description;
    int32_t index = -1;
    {
        // The read lock lasts only while the parameter's data is copied. The scope closes before
        // the callback below is registered, since that callback takes the write lock of the same
        // filter.
        const auto locked = filter->readLock();
        index = locked->parameterIndex(String("ChromaType"), false);
        // In this case the model keeps its sliders but gets no colour-pair parameter.
        if (index < 0) {
            LUMO_LOGF(ERROR, "Invalid parameter name given: ChromaType");
            return;
        }
        const auto* p = locked->parameterInfo(index);
        description.name = p->name;
        description.components = p->components;
        for (int c = 0; c < 4; ++c) {
            description.values[c] = p->values[c];
            description.minimum[c] = p->minValue[c];
            description.maximum[c] = p->maxValue[c];
            description.defaultValue[c] = p->defaultValue[c];
        }
        description.integer = p->discrete;
    }
    description.label = lumo::i18n::translate(String("Chromatic Aberration"));
    // The position of an entry is the value sent to the filter, so the order of kChromaPairs has
    // to follow "ChromaType": 0 red, 1 green, 2 blue.
    for (const char* pair : kChromaPairs) {
        description.entries.push_back(lumo::filtermodule::ParameterDescription::Entry(
            String(pair), String(), String(), 0.0f));
    }
    // The callback keeps its own copy of the shared filter and the index found above, so it needs
    // neither the model nor a lookup by name.
    addIntParameter(String("ChromaType"), lumo::util::Function1<void, int>([filter, index](int v) {
                        const float value = float(v);
                        filter->writeLock()->setParameter(index, 1, &value);
                    }),
                    0, description);
}

LensVignetteModel::LensVignetteModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new VignetteFilter(true)), true) {
    addSliders(*this, kVignetteSliders, sizeof(kVignetteSliders) / sizeof(kVignetteSliders[0]));
}

}  // namespace sorrel
}  // namespace lumo
