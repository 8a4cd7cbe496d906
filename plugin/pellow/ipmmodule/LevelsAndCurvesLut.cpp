/*
 * Reads the levels-and-curves parameters from the host into a LevelsAndCurvesData, samples its
 * four curves and combines them into levelsCurvesLut. Values that cannot be read keep the identity
 * defaults of the fresh record. The master curve's point count serves as the test for whether the
 * setting is there at all: without it the tables are left as they were.
 */
#include <algorithm>
#include <cmath>

#include "plugin/pellow/ipmmodule/LevelsAndCurvesData.h"
#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The three output tables of the levels-and-curves setting: each channel's curve,
// re-quantised to 2048 levels, then the master curve.

namespace {

// The order is that of the channel indices in LevelsAndCurvesData, the master first, so output
// table n takes its curve from index n + 1.
const char* const kChannelNames[4] = {"RGB", "R", "G", "B"};

std::string Name(const char* format, const char* channel) {
    char name[96];
    std::snprintf(name, sizeof name, format, channel);
    return name;
}

}  // namespace

void zuzTolvar::CreateLevelsAndCurvesLut() {
    const lumoHostInterface& host = hostInterface();
    LevelsAndCurvesData data;
    auto readFloat = [&](const std::string& name, float& to) {
        // A failed read or a value that is not finite leaves the target unchanged, which keeps NaN
        // out of the curve arithmetic.
        double v = to;
        if (host.getDoubleParameter(name.c_str(), &v) == 0 && std::isfinite(v)) {
            to = float(v);
        }
    };
    for (int channel = 0; channel < 4; ++channel) {
        const char* c = kChannelNames[channel];
        int32_t count = 0;
        const int32_t status =
            host.getIntParameter(Name("LevelsAndCurves.Number_CP_%s", c).c_str(), &count);
        if (channel == 0 && status != 0) {
            return;
        }
        // The record holds ten nodes per curve; a count outside 0 to 10 is the nearest
        // of them.
        count = std::clamp(count, 0, int32_t(LevelsAndCurvesData::kMaxControlPoints));
        data.numControlPoints[channel] = uint64_t(count);
        for (int32_t k = 0; k < count; ++k) {
            LevelsAndCurvesData::Point& node = data.controlPoints[channel][k];
            // Yields names such as LevelsAndCurves.CP_R[3]_x, with k counted from 0.
            const std::string prefix = Name("LevelsAndCurves.CP_%s", c) + "[" + std::to_string(k);
            readFloat(prefix + "]_x", node.first);
            readFloat(prefix + "]_y", node.second);
        }
    }
    for (int channel = 0; channel < 4; ++channel) {
        readFloat(Name("LevelsAndCurves.CP_LO_%s_x", kChannelNames[channel]),
                  data.lowPoint[channel].first);
        readFloat(Name("LevelsAndCurves.CP_LO_%s_y", kChannelNames[channel]),
                  data.lowPoint[channel].second);
    }
    for (int channel = 0; channel < 4; ++channel) {
        readFloat(Name("LevelsAndCurves.CP_HI_%s_x", kChannelNames[channel]),
                  data.highPoint[channel].first);
        readFloat(Name("LevelsAndCurves.CP_HI_%s_y", kChannelNames[channel]),
                  data.highPoint[channel].second);
    }
    for (int channel = 0; channel < 4; ++channel) {
        readFloat(Name("LevelsAndCurves.gamma_%s", kChannelNames[channel]), data.gamma[channel]);
    }

    std::vector<std::vector<LevelsAndCurvesData::Point>> lists(4);
    for (int channel = 0; channel < 4; ++channel) {
        lists[channel].resize(2048);
        for (int k = 0; k < 2048; ++k) {
            // Dividing by 2047 makes the last input exactly 1, and the levels ascend as eval
            // requires.
            lists[channel][k] = {float(k) / 2047.0f, 0.0f};
        }
        data.eval(channel, lists[channel]);
    }
    for (int k = 0; k < 2048; ++k) {
        for (int out = 0; out < 3; ++out) {
            const float y = lists[out + 1][k].second;
            // Both conversions truncate: a channel output of 0.5 gives 1023.5 and reads master
            // entry 1023, and a master output of 0.5 is stored as 32767.
            const int i = std::clamp(int(2047.0f * y), 0, 2047);
            levelsCurvesLut[out][k] = int32_t(65535.0f * lists[0][i].second);
        }
    }
}
