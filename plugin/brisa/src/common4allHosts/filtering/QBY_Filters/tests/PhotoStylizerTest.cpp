/*
 * Checks the stylizer against stored pixel values and checks which tables its data object holds.
 * The first test gathers settings, input and expected output into one list and hands it to
 * expectWorked with the filter's factory. The second builds data objects directly from keys, looks
 * at their concrete type, and then checks the settings that must return the image unchanged.
 */
#include <gtest/gtest.h>

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/PhotoStylizer.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/tests/ColourEffectTesting.h"

namespace lumo {
namespace pluginfilter {
namespace {

using namespace colourtest;

TEST(PhotoStylizerFilter, WorkedPixelsOfEveryLookAndVariant) {
    // The variant's parameter name is part of each case because it differs between looks; looks 2
    // and 3 share style_CS.
    const struct {
        int look;
        const char* variantName;
        int variant;
        Rgb grey, colour;
    } cases[] = {
        {0, "style_V", 0, {144, 147, 171}, {249, 112, 67}},
        {0, "style_V", 1, {149, 153, 149}, {255, 136, 23}},
        {0, "style_V", 2, {128, 153, 153}, {237, 101, 52}},
        {0, "style_V", 3, {148, 148, 160}, {242, 111, 77}},
        {0, "style_V", 4, {152, 155, 125}, {247, 149, 0}},
        {0, "style_V", 5, {151, 141, 153}, {255, 71, 59}},
        {0, "style_V", 6, {161, 141, 108}, {255, 125, 11}},
        {1, "style_CI", 0, {185, 212, 223}, {226, 185, 167}},
        {1, "style_CI", 1, {185, 193, 223}, {226, 163, 167}},
        {1, "style_CI", 2, {154, 182, 223}, {195, 152, 167}},
        {2, "style_CS", 0, {120, 126, 155}, {169, 98, 91}},
        {2, "style_CS", 1, {124, 124, 144}, {178, 95, 76}},
        {2, "style_CS", 2, {105, 115, 134}, {145, 89, 75}},
        {3, "style_CS", 0, {164, 99, 38}, {228, 55, 0}},
        {4, "style_R", 0, {134, 109, 105}, {156, 80, 55}},
        {4, "style_R", 1, {151, 100, 93}, {196, 68, 30}},
        {4, "style_R", 2, {154, 115, 127}, {191, 83, 67}},
        {4, "style_R", 3, {157, 85, 96}, {194, 55, 38}},
    };
    std::vector<Worked> worked;
    for (const auto& c : cases) {
        const EffectSettings s = {{"style", float(c.look)}, {c.variantName, float(c.variant)}};
        worked.push_back({s, {128, 128, 128}, c.grey});
        worked.push_back({s, {200, 100, 50}, c.colour});
    }
    // Each row holds the results for black and then white, indexed by look, with the variant left
    // at its default.
    const Rgb ends[5][2] = {{{1, 1, 3}, {246, 246, 249}},
                            {{5, 5, 2}, {254, 254, 254}},
                            {{0, 1, 15}, {245, 252, 254}},
                            {{0, 0, 0}, {254, 254, 222}},
                            {{0, 0, 0}, {254, 253, 250}}};
    for (int look = 0; look < 5; ++look) {
        worked.push_back({{{"style", float(look)}}, {0, 0, 0}, ends[look][0]});
        worked.push_back({{{"style", float(look)}}, {255, 255, 255}, ends[look][1]});
    }
    expectWorked<PhotoStylizerFilterCPU>(&PhotoStylizerFilter::create, worked);
}

// A data object holds the chosen look's tables only; strength 0 of Cool Silver and Russet
// returns the image.
TEST(PhotoStylizerFilter, OnlyTheChosenLookIsBuilt) {
    PhotoStylizerFilterCPU cpu(false);
    // The third key entry selects the look and the last one the variant, as the checks on russet
    // show. The unique_ptr owns what createData returns.
    const std::unique_ptr<ColourEffectData> varitone(cpu.createData({0, 0, 0, 50, 0, 0, 0}));
    const std::unique_ptr<ColourEffectData> russet(cpu.createData({0, 0, 4, 50, 0, 0, 2}));
    EXPECT_TRUE(dynamic_cast<const photostylizer::VaritoneData*>(varitone.get()));
    const auto* look = dynamic_cast<const photostylizer::LookData*>(russet.get());
    // The cast gives null for another data type, so the test must stop here before it reads
    // through the pointer.
    ASSERT_TRUE(look);
    EXPECT_EQ(look->look, 4);
    EXPECT_EQ(look->variant, 2);
    // The bound leaves room for seven tables, the base class and 16 bytes of small members; an
    // eighth table held by value would exceed it.
    EXPECT_LE(sizeof(photostylizer::LookData), 7 * sizeof(IntLut) + sizeof(ColourEffectData) + 16);
    expectIdentity(&PhotoStylizerFilter::create, {{"style", 2.0f}, {"strength_CS", 0.0f}});
    expectIdentity(&PhotoStylizerFilter::create, {{"style", 4.0f}, {"strength_R", 0.0f}});
}

}  // namespace
}  // namespace pluginfilter
}  // namespace lumo
