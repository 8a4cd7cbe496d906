/*
 * Starts the filter data in a known state: the three engine structures are zeroed byte by byte,
 * and resolution counts not handed in become -1.
 */
#include "plugin/rinmoor/filter/Rinmoor2FilterData.h"

#include <cstring>

wxIMPLEMENT_DYNAMIC_CLASS(Rinmoor2FilterData, FilterData);

Rinmoor2FilterData::Rinmoor2FilterData() : Rinmoor2FilterData(1, nullptr) {}

Rinmoor2FilterData::Rinmoor2FilterData(int scaleDenominator, const int* counts)
    : FilterData(scaleDenominator) {
    std::memset(&thresholds, 0, sizeof thresholds);
    std::memset(&profile, 0, sizeof profile);
    std::memset(&removalSettings, 0, sizeof removalSettings);
    for (int c = 0; c < 3; ++c) {
        resolutionCounts[c] = counts ? counts[c] : -1;
    }
}
