/*
 * Checks how a curve is written into a filter's numbered point parameters when the filter may have
 * fewer of them than the curve has nodes. A minimal filter is built with a chosen number of
 * points, a curve with five inner nodes is stored in it, and the parameters are read back by name.
 */
#include <gtest/gtest.h>

#include <string>

#include "filtering/Filter.h"
#include "filtering/LevelsAndCurvesData.h"
#include "filters/LevelsAndCurvesChannel.h"

namespace levels_and_curves_channel_test {

using lumo::filtering::Filter;
using lumo::filtering::LevelsAndCurvesData;
using String = lumo::filtering::FilterData::String;

// The RGB channel's parameters with room for `points` points.
class Channel : public Filter {
public:
    explicit Channel(int points) : Filter(0, false) {
        const float zero[2] = {0, 0};
        const float one[2] = {1, 1};
        const float many[1] = {100};
        addParameter(String("lacRGBnumPoints"), 1, zero, zero, many);
        addParameter(String("lacRGBgamma"), 1, zero, zero, one);
        for (int k = 0; k < points; ++k) {
            addParameter(String(("lacRGBpoint" + std::to_string(k)).c_str()), 2, zero, zero, one);
        }
    }
    ImagePtr createResultImage(const std::vector<ImagePtr>& sources) override { return sources[0]; }

    float at(const std::string& name, int component = 0) const {
        return parameterValues(String(name.c_str()))[component];
    }
};

LevelsAndCurvesData fiveNodes() {
    LevelsAndCurvesData data;
    // The x and y of a node differ, so a mix-up of the two components would show.
    for (int k = 1; k <= 5; ++k) {
        data.addNode(LevelsAndCurvesData::Point(k / 6.0f, k / 7.0f));
    }
    return data;
}

TEST(LevelsAndCurvesChannel, ACurveGetsTheNodesItsFilterHasPointsFor) {
    // Five inner nodes and the two end nodes make 7. Room for 12 takes them all, room for 4 keeps
    // the ends and the first two inner nodes, and room for 2 keeps the ends alone.
    struct Case {
        int points;
        float count;
    } cases[] = {{12, 7}, {4, 4}, {2, 2}};
    for (const Case& c : cases) {
        Channel filter(c.points);
        const LevelsAndCurvesData data = fiveNodes();
        lumo::filtering::setCurveParameters(filter, String("lacRGB"), data);
        EXPECT_EQ(filter.at("lacRGBnumPoints"), c.count) << c.points << " points";
        EXPECT_EQ(filter.at("lacRGBpoint0", 1), data.highNode()[1]);
        EXPECT_EQ(filter.at("lacRGBpoint1", 1), data.lowNode()[1]);
        // Points 0 and 1 hold the high and low ends, so inner node k - 2 sits at point k. With a
        // count of 2 the loop doesn't run.
        for (int k = 2; k < int(c.count); ++k) {
            EXPECT_EQ(filter.at("lacRGBpoint" + std::to_string(k)), data.node(k - 2)[0]);
        }
    }
}

}  // namespace levels_and_curves_channel_test
