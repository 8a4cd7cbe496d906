#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::guiext {

// How the sliders show one handle parameter of a control point.
struct ControlPointParameterUi {
    lumo::text::FastString<char> label;
    lumo::text::FastString<char> abbreviation;
    lumo::text::FastString<char> auxiliaryText;
    float tickInterval = 0.0f;
    float smallStep = 0.0f;
    float largeStep = 0.0f;
    // Position among the sliders; -1 shows no slider.
    int32_t order = -1;
    bool flag = false;
    lumo::util::Function1<lumo::text::FastString<char>, float> formatter;
};

// A copy of a filter's description of one parameter, with the way the sliders show it.
struct ControlPointParameterDescription {
    lumo::text::FastString<char> name;
    uint64_t components = 0;
    float values[4] = {0, 0, 0, 0};
    float minimum[4] = {0, 0, 0, 0};
    float maximum[4] = {0, 0, 0, 0};
    float defaultValue[4] = {0, 0, 0, 0};
    bool integer = false;
    ControlPointParameterUi ui;
};

}  // namespace lumo::guiext
