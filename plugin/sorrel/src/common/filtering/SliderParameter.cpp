#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtermodule/Parameter.h"
#include "filtermodule/ParameterControlInfo.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;

void addSliderParameter(lumo::filtermodule::FilterModel& model, const String& name,
                        const String& caption, const String& displayText, const String& sliderStyle,
                        float sliderMinimum, float sliderMaximum, float sliderDefault) {
    auto* info = new lumo::filtermodule::SliderControlInfo();
    info->caption = caption;
    info->text = displayText;
    info->sliderPart = sliderStyle;
    info->fixedText = String();
    info->sliderMinimum = sliderMinimum;
    info->sliderMaximum = sliderMaximum;
    info->sliderDefault = sliderDefault;
    info->largeStep = 10.0f;

    const lumo::filtering::SharedFilter filter = model.getFilter();
    int32_t index = -1;
    {
        const auto locked = filter->writeLock();
        index = locked->parameterIndex(name);
        if (index < 0) {
            LUMO_LOGF(ERROR, "Slider: the filter has no parameter %*") % name;
            delete info;
            return;
        }
        const auto* parameter = locked->parameterInfo(index);
        info->valueMinimum = parameter->minValue[0];
        info->valueMaximum = parameter->maxValue[0];
    }
    const float value = info->defaultValue().first;
    auto* parameter = new lumo::filtermodule::Parameter<float>(name, info, value);
    parameter->value()->changed().connect(lumo::util::Function0<void>([parameter, filter, index] {
        const float v = parameter->value()->get();
        filter->writeLock()->setParameter(index, 1, &v);
    }));
    filter->writeLock()->setParameter(index, 1, &value);
    parameter->uiinfo().defaultValueAsString = lumo::text::dtostr(value, lumo::text::LsCLocale);
    model.addParameter(parameter);
}

}  // namespace sorrel
}  // namespace lumo
