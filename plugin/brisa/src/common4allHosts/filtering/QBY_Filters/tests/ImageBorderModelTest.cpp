/*
 * Checks that a border model passes its settings on to the filter behind it, and that the chosen
 * type reaches the pixels. Values are set on the model by name and read back from the filter
 * through filterValue, so each comparison crosses the link between the two. The second test also
 * renders a grey picture with five small textures and samples a corner and an inner pixel. The
 * type list counts from 0 in the model and from 1 in the filter.
 */
#include <gtest/gtest.h>

#include "filtering/ComputeImage.h"
#include "filtermodule/Parameter.h"
#include "filters/testing/Samples.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/ImageBorderModel.h"

namespace lumo {
namespace pluginfilter {
namespace {

using String = lumo::filtermodule::String;
namespace kit = lumo::filtering::kit;
using lumo::imaging::PfRGB8;

// Returns the first component of the filter's parameter; the read lock is a temporary that lasts
// until the value has been copied out.
float filterValue(ImageBorderModel& model, const char* name) {
    return model.getFilter()->readLock()->parameterValues(String(name))[0];
}

TEST(ImageBorderModelTest, ParametersDescriptionsAndTheirFilterParameters) {
    ImageBorderModel model;
    EXPECT_EQ(model.getValue<int>(String("borderType_"))->get(), 0);
    EXPECT_EQ(filterValue(model, "borderType"), 1.0f);
    const auto& kinds = model.findParameter(String("borderType_"))->uiinfo().entries;
    ASSERT_EQ(kinds.size(), 14u);
    EXPECT_EQ(std::string(kinds.front().label.c_str()), "Type 1");
    EXPECT_EQ(std::string(kinds.back().label.c_str()), "Type 14");
    EXPECT_FALSE(model.getFilter()->readLock()->parameterInfo(String("colorize")));
    EXPECT_EQ(model.getFilter()->readLock()->sourceCount(), 6u);

    const struct {
        const char* name;
        const char* label;
        const char* unit;
        const char* left;
        const char* right;
        float value;
    } sliders[] = {{"borderSize", "Size", "%", "", "", 35},
                   {"borderSpread", "Spread", "%", "", "", -20},
                   {"borderGrunge", "Grunge", "%", "Clean", "Rough", 80},
                   {"borderRandom", "Vary Border", "", "", "", 9000}};
    for (const auto& s : sliders) {
        SCOPED_TRACE(s.name);
        const auto* parameter = model.findParameter(String(s.name));
        ASSERT_TRUE(parameter);
        const auto& d = parameter->uiinfo();
        EXPECT_EQ(std::string(d.label.c_str()), s.label);
        EXPECT_EQ(std::string(d.unit.c_str()), s.unit);
        EXPECT_EQ(std::string(d.leftLabel.c_str()), s.left);
        EXPECT_EQ(std::string(d.rightLabel.c_str()), s.right);
        EXPECT_EQ(d.decimals, 0);
        EXPECT_EQ(d.displayScale, 1.0f);
        // A negative spread and a value of 9000 must arrive unscaled and unclamped, even where the
        // unit is a percent.
        model.setValue<float>(String(s.name), s.value);
        EXPECT_EQ(filterValue(model, s.name), s.value);
    }
}

// "Type 13" draws the black band, "Type 14" the white one, "Type 1" is kind 1.
TEST(ImageBorderModelTest, TheChosenTypeIsTheKindOneHigher) {
    ImageBorderModel model;
    kit::Flat<PfRGB8> grey(40, 30);
    std::fill(grey.samples.begin(), grey.samples.end(), uint8_t(100));
    const struct {
        int index;
        float kind;
        // A corner of -1 marks a case that checks the number only and renders nothing.
        int corner;
    } cases[] = {{12, 13, 0}, {13, 14, 255}, {0, 1, -1}};
    for (const auto& c : cases) {
        model.setValue<int>(String("borderType_"), c.index);
        EXPECT_EQ(filterValue(model, "borderType"), c.kind);
        if (c.corner < 0) {
            continue;
        }
        kit::Flat<PfRGB8> texture(3, 2);
        std::fill(texture.samples.begin(), texture.samples.end(), uint8_t(127));
        std::vector<lumo::imaging::Image::Ptr> sources{kit::toImage(grey, 16)};
        // With the grey picture first, five textures make up the six sources that the filter
        // reports in the test above.
        for (int t = 0; t < 5; ++t) {
            sources.push_back(kit::toImage(texture, 4));
        }
        const auto out =
            kit::toFlat<PfRGB8>(lumo::filtering::computeImage(model.createResultImage(sources)));
        EXPECT_EQ(out.at(0, 0, 0), c.corner);
        // The middle pixel must keep its 100, so the band may not reach (20, 15) of the 40 by 30
        // picture.
        EXPECT_EQ(out.at(20, 15, 0), 100);
    }
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
