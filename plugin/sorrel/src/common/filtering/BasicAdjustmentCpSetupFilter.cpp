/*
 * Gives each control point its four adjustment values and the red value measured for it as one row
 * of numbers.
 */
#include "plugin/sorrel/src/common/filtering/BasicAdjustmentCpSetupFilter.h"

#include "plugin/sorrel/src/common/filtering/qby_filters/HandleValues.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

namespace {

const char* const kAdjustments[4] = {"brightness", "contrast", "saturation", "strengthFactor"};

void adjustmentColumns(const lumo::filtering::FilterData& data, int64_t id, const float* rgb,
                       float columns[8]) {
    // Entries 0 to 3 follow the order of kAdjustments, so "contrast" lands in columns[1]; entry 4
    // starts the second group of four, and 5 to 7 aren't written.
    for (int c = 0; c < 4; ++c) {
        columns[c] = clampedHandleParameter(data, id, String(kAdjustments[c]), 0, 0.0f);
    }
    columns[4] = rgb[0];
}

}  // namespace

BasicAdjustmentCpSetupFilter::BasicAdjustmentCpSetupFilter(bool cacheTiles)
    : CpSetupFilter(cacheTiles, &adjustmentColumns) {
    const float zero = 0.0f;
    const float low = -1.0f;
    const float high = 1.0f;
    for (const char* name : kAdjustments) {
        addHandleParameter(String(name), 1, &zero, &low, &high);
    }
}

}  // namespace sorrel
}  // namespace lumo
