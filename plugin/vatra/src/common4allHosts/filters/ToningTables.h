#pragma once

#include "filtering/FilterData.h"
#include "filtering/FilterTask.h"

namespace lumo {
namespace vatra {

// The toning values in use: the current hues, balance and strengths while "ToneFilterEnabled"
// is exactly 1, their declared defaults otherwise.
struct ToningSettings {
    float hueLow = 30.0f;
    float hueHigh = 50.0f;
    float balance = 0.0f;
    float strengthLow = 0.0f;
    float strengthHigh = 0.0f;

    static ToningSettings of(const lumo::filtering::FilterData& data);
    bool operator==(const ToningSettings& other) const;
};

// The toning parameters every toning filter declares, in order.
void declareToningParameters(lumo::filtering::FilterData& data);

// The two 4096-entry lookups over the luminance i / 4095: the saturation and the hue (degrees)
// of the toning gradient. Built once per set of values, shared by every tile.
class ToningTables : public lumo::filtering::FilterPreprocessData {
public:
    static constexpr int kSize = 4096;

    ToningSettings settings;
    float saturation[kSize];
    float hue[kSize];

    explicit ToningTables(const ToningSettings& s);

    // New tables for the filter's values, or `previous` when they are the same.
    static lumo::filtering::FilterPreprocessData* update(
        const lumo::filtering::FilterData& data, lumo::filtering::FilterPreprocessData* previous);
};

}  // namespace vatra
}  // namespace lumo
