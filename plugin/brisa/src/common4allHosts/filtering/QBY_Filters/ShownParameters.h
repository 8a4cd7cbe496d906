#pragma once

#include <cstddef>

#include "filtermodule/FilterModel.h"

namespace lumo {
namespace pluginfilter {

// How a model shows one slider that mirrors the filter parameter of the same name: its label
// (translated when `translated` is set), the decimals (negative keeps the default), the display
// factor, the unit (null keeps the default) and the range the slider shows (none when the
// maximum is not above the minimum).
struct Shown {
    const char* name;
    const char* label;
    int decimals;
    float displayFactor;
    const char* unit;
    bool translated = false;
    float sliderMinimum = 0.0f;
    float sliderMaximum = 0.0f;
};

constexpr float kUnscaled = 1.0f;
constexpr float kPercent = 100.0f;

// Adds one slider, with an empty description text, for every row of the table, in order.
void addShown(lumo::filtermodule::FilterModel& model, const Shown* table, size_t count);

template <size_t N>
void addShown(lumo::filtermodule::FilterModel& model, const Shown (&table)[N]) {
    addShown(model, table, N);
}

}  // namespace pluginfilter
}  // namespace lumo
