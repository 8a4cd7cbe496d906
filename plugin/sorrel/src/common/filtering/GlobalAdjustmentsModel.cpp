/*
 * Sets up the slider model over a GlobalAdjustments filter that the constructor creates itself.
 * The constructor first forwards the filter's inking signal as a bool, then adds the global
 * sliders from one table and fills in the control-point parameter descriptions from the other. The
 * destructor ends the signal connection, because its callback holds a plain pointer to the model.
 */
#include "plugin/sorrel/src/common/filtering/GlobalAdjustmentsModel.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "plugin/common/filtering/BaseTextureFilterModel.h"
#include "plugin/sorrel/src/common/filtering/GlobalAdjustments.h"
#include "plugin/sorrel/src/common/filtering/SliderParameter.h"

namespace lumo {
namespace sorrel {

using lumo::filtermodule::String;
using lumo::i18n::translate;
using lumo::pluginfilter::BaseTextureFilterModel;

namespace {

struct AdjustmentSlider {
    const char* key;
    const char* caption;
    const char* style;
    float sliderMinimum;
    float sliderMaximum;
};

constexpr AdjustmentSlider kSliders[] = {
    {"strengthFactor", "Detail Extraction", "", 0.0f, 100.0f},
    {"brightness", "Brightness", "BsSliderBrightness", -100.0f, 100.0f},
    {"contrast", "Contrast", "BsSliderContrast", -100.0f, 100.0f},
    {"saturation", "Saturation", "BsSliderSaturation", -100.0f, 100.0f},
};

struct PointSlider {
    const char* name;
    const char* label;
    const char* shortLabel;
    bool translateShortLabel;
};

// In display order.
constexpr PointSlider kPointSliders[] = {
    {"diameter", "Size", "diameter", false},  {"strengthFactor", "Detail Extraction", "DE", true},
    {"brightness", "Brightness", "Br", true}, {"contrast", "Contrast", "Co", true},
    {"saturation", "Saturation", "Sa", true},
};

}  // namespace

GlobalAdjustmentsModel::GlobalAdjustmentsModel()
    : FilterModel(lumo::filtering::Filter::makeSharedFilter(new GlobalAdjustments(true)), true) {
    {
        // The write lock covers only the connect and ends with this block, before the sliders are
        // added. The cast relies on the initializer above having put a GlobalAdjustments into the
        // filter.
        const auto locked = getFilter()->writeLock();
        _inkingConnection = static_cast<GlobalAdjustments&>(*locked).inkingStateChanged.connect(
            lumo::util::Function1<void, uint32_t>(
                [this](uint32_t inking) { inkingChanged.emit(inking != 0); }));
    }
    for (const AdjustmentSlider& slider : kSliders) {
        const String caption = translate(String(slider.caption));
        addSliderParameter(*this, String(slider.key), caption, caption, String(slider.style),
                           slider.sliderMinimum, slider.sliderMaximum, 0.0f);
    }
    int32_t order = 0;
    for (const PointSlider& row : kPointSliders) {
        lumo::guiext::ControlPointParameterDescription description;
        // A name without a description is skipped before it takes an order number, so the
        // numbering has no gaps: without "diameter", "strengthFactor" would get order 0.
        if (!findParameterDescription(String(row.name), description)) {
            continue;
        }
        // Starting from the existing ui keeps whatever fields are not overwritten below.
        lumo::guiext::ControlPointParameterUi ui = description.ui;
        ui.label = translate(String(row.label));
        // The short label "diameter" goes in as it stands, while "DE", "Br", "Co" and "Sa" go
        // through the translation.
        ui.abbreviation =
            row.translateShortLabel ? translate(String(row.shortLabel)) : String(row.shortLabel);
        ui.smallStep = 0.01f;
        ui.largeStep = 0.1f;
        ui.order = order++;
        ui.flag = false;
        ui.formatter = lumo::util::Function1<String, float>(
            [](float value) { return BaseTextureFilterModel::percentText(double(value)); });
        setParameterDescription(String(row.name), ui);
    }
}

GlobalAdjustmentsModel::~GlobalAdjustmentsModel() {
    _inkingConnection.disconnect();
}

}  // namespace sorrel
}  // namespace lumo
