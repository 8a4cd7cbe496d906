#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"
#include "filtering/Filter.h"
#include "filtering/FilterTask.h"
#include "filtering/LevelsAndCurvesData.h"

namespace lumo {
namespace filtering {

// The preprocessing step of the levels-and-curves filters: it rebuilds the adjustment of each
// channel from the filter's parameters and samples it into a 256-entry table, once per
// parameter change. A channel's parameters are its prefix followed by "numPoints" (the user
// nodes + 2), "gamma" and "point" 0 to 11 (white point, black point, then the user nodes).
class LevelsAndCurvesPreprocess {
public:
    using Point = LevelsAndCurvesData::Point;

    static constexpr int kTableSize = 256;
    static constexpr int kPointCount = 12;
    static constexpr int kChannelCount = 5;

    // One channel's table and the parameters it was made from.
    class PreprocessData : public FilterPreprocessData {
    public:
        float table[kTableSize] = {};
        Point points[kPointCount];
        float gamma = 0.0f;
        int32_t numPoints = 0;
    };

    // The channels "RGB", "R", "G", "B" and "SmartBrightness", in that order.
    class MultiChanPreprocessData : public FilterPreprocessData {
    public:
        PreprocessData channels[kChannelCount];
    };

    // Declares the unprefixed parameters of one curve: "numPoints" (2 to 12, default 2),
    // "gamma" (-1 to 1, default 0) and "point0" (default (1, 1)) to "point11" (default (0, 0)).
    static void addCurveParameters(FilterData& data);

    // The parameter prefix of channel `index`; an index outside 0 to 4 is reported and gives
    // the empty prefix.
    static lumo::text::FastString<char> channelName(int index);

    // Rebuilds `output` from the channel's parameters unless they equal those of `previous`;
    // whether it did.
    static bool updateChannel(const lumo::text::FastString<char>& prefix, const FilterData& data,
                              const PreprocessData* previous, PreprocessData& output);

    // The channel with the empty prefix, or the five channels. Each returns a new record, or
    // `previous` when no channel's parameters changed.
    static FilterPreprocessData* computeSingle(const FilterDataPtr& data,
                                               FilterPreprocessData* previous);
    static FilterPreprocessData* computeMultiChannel(const FilterDataPtr& data,
                                                     FilterPreprocessData* previous);
};

}  // namespace filtering
}  // namespace lumo
