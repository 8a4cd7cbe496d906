/*
 * Builds sliders and binds each to one filter parameter, so that a change in the model is written
 * to the filter. The table, plain and captioned forms all end in the five-argument
 * `addSliderParameter`, which looks up the filter parameter, settles the value range and default,
 * connects the change handler and registers the parameter. A slider has two ranges: the positions
 * shown, set by `makeSliderInfo`, and the filter's values, filled in later.
 */
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

#include <memory>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtermodule/Parameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::ParameterBase;
using lumo::filtermodule::SliderControlInfo;
using lumo::filtermodule::String;

// The caller owns the result until it hands it to `addSliderParameter`. The value range is not set
// here; it comes from the filter or from the caller.
SliderControlInfo* makeSliderInfo(const String& caption, const String& sliderStyle,
                                  float sliderMinimum, float sliderMaximum, float sliderDefault) {
    auto* info = new SliderControlInfo();
    info->caption = caption;
    info->label = caption;
    info->sliderPart = sliderStyle;
    info->sliderMinimum = sliderMinimum;
    info->sliderMaximum = sliderMaximum;
    info->sliderDefault = sliderDefault;
    info->largeStep = 10.0f;
    return info;
}

ParameterBase* addSliderParameter(lumo::filtermodule::FilterModel& model, const String& name,
                                  SliderControlInfo* info) {
    return addSliderParameter(model, name, name, info, true);
}

ParameterBase* addSliderParameter(lumo::filtermodule::FilterModel& model, const String& key,
                                  const String& filterParameter, SliderControlInfo* info,
                                  bool rangeFromFilter) {
    // Takes ownership at once, so the early return for an unknown name frees the info.
    std::unique_ptr<SliderControlInfo> owned(info);
    const lumo::filtering::SharedFilter filter = model.getFilter();
    int32_t index = -1;
    {
        const auto locked = filter->writeLock();
        // The name is resolved once and the handler keeps the index, so later changes need no
        // lookup by name.
        index = locked->parameterIndex(filterParameter, false);
        if (index < 0) {
            LUMO_LOGF(ERROR, "Slider: the filter has no parameter %*") % filterParameter;
            return nullptr;
        }
        // Only the first component of the parameter's range is read, matching the single float
        // written below.
        if (rangeFromFilter) {
            const auto* parameter = locked->parameterInfo(index);
            info->valueMinimum = parameter->minValue[0];
            info->valueMaximum = parameter->maxValue[0];
        }
    }
    // Positions that are the values themselves give the default position exactly.
    const bool identity =
        info->sliderMinimum == info->valueMinimum && info->sliderMaximum == info->valueMaximum;
    // With positions 0 to 100 over values 0 to 100, a default of 50 is taken as 50 without
    // conversion, so no rounding can creep in. When the ranges differ, `defaultValue()` converts
    // the position.
    const float value = identity ? info->sliderDefault : info->defaultValue().first;
    auto* parameter = new lumo::filtermodule::Parameter<float>(key, owned.release(), value);
    parameter->value()->changed().connect(lumo::util::Function0<void>([parameter, filter, index] {
        const float v = parameter->value()->get();
        filter->writeLock()->setParameter(index, 1, &v);
    }));
    // The handler was connected after the parameter got its starting value, so that value has not
    // reached the filter and is written here.
    filter->writeLock()->setParameter(index, 1, &value);
    // The C locale keeps the text independent of the user's decimal separator.
    parameter->uiinfo().defaultValueAsString = lumo::text::dtostr(value, lumo::text::LsCLocale);
    model.addParameter(parameter);
    return parameter;
}

ParameterBase* addSliderParameter(lumo::filtermodule::FilterModel& model, const String& name,
                                  const String& caption, const String& displayText,
                                  const String& sliderStyle, float sliderMinimum,
                                  float sliderMaximum, float sliderDefault) {
    SliderControlInfo* info =
        makeSliderInfo(caption, sliderStyle, sliderMinimum, sliderMaximum, sliderDefault);
    // Replaces only the label; the caption stays as `makeSliderInfo` set it.
    info->label = displayText;
    return addSliderParameter(model, name, info);
}

// Copies the range and default under a read lock, which ends before `addSliderParameter` takes the
// write lock. Since positions and values then have the same range, the filter's default is written
// back unchanged.
ParameterBase* addPlainSliderParameter(lumo::filtermodule::FilterModel& model, const String& name) {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float initial = 0.0f;
    {
        const auto locked = model.getFilter()->readLock();
        const int32_t index = locked->parameterIndex(name, false);
        if (index < 0) {
            LUMO_LOGF(ERROR, "Slider: the filter has no parameter %*") % name;
            return nullptr;
        }
        const auto* parameter = locked->parameterInfo(index);
        minimum = parameter->minValue[0];
        maximum = parameter->maxValue[0];
        initial = parameter->defaultValue[0];
    }
    SliderControlInfo* info = makeSliderInfo(name, String(), minimum, maximum, initial);
    info->unit = String();
    info->decimals = 3;
    return addSliderParameter(model, name, info);
}

// The two bytes are the UTF-8 form of the sign. The `extern` declaration in the header gives this
// constant external linkage.
const char* const kDegreeUnit = "\xc2\xb0";

void addSliders(lumo::filtermodule::FilterModel& model, const SliderRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const SliderRow& row = rows[i];
        // The texts must not be null, as the first character is read; only `unit` may be. In a row
        // with key "strength", the label "Strength" differs from the key and is translated.
        const auto text = [&row](const char* t) {
            return !t[0] || String(t) == String(row.key) ? String(t)
                                                         : lumo::i18n::translate(String(t));
        };
        SliderControlInfo* info =
            makeSliderInfo(text(row.caption), String(), row.first, row.last, row.initial);
        info->label = text(row.label);
        info->fixedText = text(row.rightCaption);
        if (row.unit) {
            info->unit = String(row.unit);
        }
        // The result is not needed: a row whose key the filter lacks is logged and left out, and
        // the following rows are still added.
        addSliderParameter(model, String(row.key), info);
    }
}

}  // namespace sorrel
}  // namespace lumo
