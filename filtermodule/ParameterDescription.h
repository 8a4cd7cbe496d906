#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "filtermodule/ParameterTraits.h"
#include "guiext/ControlPointParameterDescription.h"

namespace lumo::filtermodule {

// The full description of a parameter for the property controls: its filter parameter, its
// texts, how a slider or a combo box shows it, and its default as text.
struct ParameterDescription : lumo::guiext::ControlPointParameterDescription {
    struct Entry {
        Entry() = default;
        Entry(const String& label_, const String& text2_, const String& text1_, float value_)
            : label(label_), value(value_), text1(text1_), text2(text2_) {}

        String label;
        float value = 0.0f;
        String text1;
        String text2;
    };

    ParameterDescription() {
        ui.tickInterval = 25.0f;
        ui.smallStep = 1.0f;
        ui.largeStep = 10.0f;
        ui.order = -1;
    }

    String valueText;
    String label;
    String tooltip;
    int32_t decimals = 0;
    float displayScale = 100.0f;
    float sliderMinimum = 0.0f;
    float sliderMaximum = 0.0f;
    // "undefined" lets the property slider derive the unit from the name.
    String unit = String("undefined", lumo::text::MrmStatic);
    String leftLabel;
    String rightLabel;
    bool sliderKindFromName = true;
    lumo::util::Function1<double, double> displayTransform;
    lumo::util::Function1<double, double> inverseDisplayTransform;
    std::vector<Entry> entries;
    bool applyOnHighlight = true;
    std::vector<std::pair<String, int32_t>> labelEntries;
    String defaultValueAsString;
    // 0 by value type, 1 slider, 2 discrete slider, 3 combo box, 4 radio buttons, 5 check box.
    int32_t controlType = 0;
    bool serializable = true;
};

}  // namespace lumo::filtermodule
