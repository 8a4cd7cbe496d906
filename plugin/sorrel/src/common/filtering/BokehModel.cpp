/*
 * Assembles the parameters of the bokeh blur on top of a newly made filter. The two whole-number
 * parameters come first; they take their range and default from the filter itself and push later
 * changes back through a callback. The sliders have fixed ranges instead and are added in the
 * order labelled sliders, highlight boost, positions.
 */
#include "plugin/sorrel/src/common/filtering/BokehModel.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "filters/BokehBlur.h"
#include "plugin/sorrel/src/common/filtering/DiscreteSliderControlInfo.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;

namespace {

const SliderRow kSliders[] = {
    {"alpha", "Rotation", "", "", kDegreeUnit, 0, 360, 0},
    {"dezorazaRotation", "Dezoraza Rotation", "Dezoraza Rotation", "", kDegreeUnit, 0, 360, 0},
    {"radius", "Blur Strength", "Blur Strength", "", nullptr, 0, 100, 30},
    {"outerRadiusFactor", "Transition", "", "", nullptr, 0, 100, 14},
    {"dezorazaParameter", "Dezoraza Variation", "Dezoraza Variation", "", nullptr, 0, 100, 50},
};

// Moved by the on-image controls: no texts.
const SliderRow kPositions[] = {
    {"centerX", "", "", "", nullptr, 0, 100, 50},
    {"centerY", "", "", "", nullptr, 0, 100, 50},
    {"innerRadiusX", "", "", "", nullptr, 0, 100, 20},
    {"innerRadiusY", "", "", "", nullptr, 0, 100, 10},
    {"upperRadiusPositive", "", "", "", nullptr, 0, 100, 20},
    {"lowerRadiusPositive", "", "", "", nullptr, 0, 100, 7},
    {"upperRadiusNegative", "", "", "", nullptr, 0, 100, 20},
    {"lowerRadiusNegative", "", "", "", nullptr, 0, 100, 7},
};

}  // namespace

BokehModel::BokehModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(
                      new lumo::filtering::BokehBlurByParameters(true)),
                  true) {
    const lumo::filtering::SharedFilter filter = getFilter();
    const std::pair<const char*, const char*> whole[] = {{"radius_mode", "Bokeh Shape"},
                                                         {"dezorazaType", "Dezoraza Shape"}};
    for (const auto& w : whole) {
        const String key(w.first);
        auto* info = new IntMinMaxControlInfo();
        info->label = lumo::i18n::translate(String(w.second));
        int32_t index = -1;
        {
            // The lock covers only the lookup and the copying of the limits, since p points into
            // the filter; it is gone before the callback below asks for the write lock.
            const auto locked = filter->readLock();
            index = locked->parameterIndex(key, false);
            if (index < 0) {
                LUMO_LOGF(ERROR, "Invalid parameter name given: %*") % key;
                // No parameter has taken the info yet, so it is freed here; the model then goes
                // without this key and the loop moves on.
                delete info;
                continue;
            }
            const auto* p = locked->parameterInfo(index);
            // The casts drop any fraction: a limit of 2.9 would become 2.
            info->minimum = int32_t(p->minValue[0]);
            info->maximum = int32_t(p->maxValue[0]);
            info->defaultValue = int32_t(p->defaultValue[0]);
        }
        auto* parameter = new lumo::filtermodule::Parameter<int>(key, info, info->defaultValue);
        // The callback captures the filter's index, so a change needs no lookup by name.
        parameter->value()->changed().connect(
            lumo::util::Function0<void>([parameter, filter, index] {
                const float v = float(parameter->value()->get());
                filter->writeLock()->setParameter(index, 1, &v);
            }));
        parameter->uiinfo().defaultValueAsString = info->defaultValueAsString();
        addParameter(parameter);
    }
    addSliders(*this, kSliders, sizeof(kSliders) / sizeof(kSliders[0]));
    // The highlights are boosted between 1.8 and 3.5 only, inside the filter's wider range.
    lumo::filtermodule::SliderControlInfo* gamma = makeSliderInfo(
        lumo::i18n::translate(String("Boost Highlights")), String(), 0.0f, 100.0f, 100.0f);
    // The slider still runs from 0 to 100 on its face; these two fields set the filter values at
    // its ends, so the start position 100 stands for 3.5.
    gamma->valueMinimum = 1.8f;
    gamma->valueMaximum = 3.5f;
    addSliderParameter(*this, String("gamma"), String("gamma"), gamma, false);
    addSliders(*this, kPositions, sizeof(kPositions) / sizeof(kPositions[0]));
}

}  // namespace sorrel
}  // namespace lumo
