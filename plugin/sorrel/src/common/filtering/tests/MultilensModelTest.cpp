/*
 * Checks how MultilensModel turns its settings into filter values: the pseudo-random variation of
 * the four sub-images, the handling of seeds outside the slider, and the layout and geometry
 * parameters. The tests write to the model and read back from its filter, so they cover the path
 * between the two and render nothing. The expected variation comes from a separate implementation
 * of the seed sequence in this file, which has to draw its numbers in the same order as the model.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filtermodule/ParameterControlInfo.h"
#include "plugin/sorrel/src/common/filtering/MultilensModel.h"

namespace lumo {
namespace sorrel {
namespace multilenstest {

using lumo::filtermodule::SliderControlInfo;
using lumo::filtermodule::String;

float filterValue(MultilensModel& model, const std::string& name) {
    return model.getFilter()->readLock()->parameterValues(String(name.c_str()))[0];
}

// The seed sequence written out in double precision, as a check of the 32-bit one.
void reference(uint32_t seed, double strength, double base, double out[4][4]) {
    // The state is below 2^32 and the multiplier below 2^31, so the product fits in 64 bits and
    // can be cut to 32 bits afterwards.
    uint64_t s = seed;
    auto step = [&s](bool mask) {
        s = ((mask ? (s & 0x7FFFFFFFULL) : s) * 1103515245ULL + 12345ULL) & 0xFFFFFFFFULL;
        // The low 16 bits become a number from 0 to 1. Seed 0 first gives state 12345, hence 12345
        // / 65535 = 0.18837.
        return double(s % 65536) / 65535.0;
    };
    // One state runs through all sixteen draws, so the order brightness, contrast, saturation,
    // vignette within each sub-image is part of the result.
    for (int n = 0; n < 4; ++n) {
        // Maps 0..1 to -100..100 and scales it. The draw 0.18837 gives -62.325, and with strength
        // 0.5 the -31.163 expected of a new model.
        out[n][0] = (step(false) * 200 - 100) * strength;
        out[n][1] = (step(true) * 200 - 100) * strength;
        out[n][2] = (step(true) * 200 - 100) * strength;
        // Varies the common vignette by up to 20 percent either way. For seed 0 the fourth draw is
        // 0.11005, so strength 0.5 and base 35 give 0.92201 * 35 = 32.27.
        const double v = ((step(true) * 0.4 - 0.2) * strength + 1) * base;
        // At full strength a base of 100 could reach 120, hence the upper limit.
        out[n][3] = v < 0 ? 0 : std::min(v, 100.0);
        s &= 0x7FFFFFFFULL;
    }
}

TEST(MultilensModel, TheVariationFollowsTheSeedSequence) {
    MultilensModel model;
    EXPECT_EQ(model.parameterList().size(), 86u);
    // These four numbers are written out, so the model is also checked without the reference
    // function. They match seed 0, jitter 50 and vignette 35, the first case below.
    EXPECT_NEAR(filterValue(model, "brightness0"), -31.163, 1e-3);
    EXPECT_NEAR(filterValue(model, "contrast0"), -41.214, 1e-3);
    EXPECT_NEAR(filterValue(model, "saturation0"), -34.425, 1e-3);
    EXPECT_NEAR(filterValue(model, "vignette0"), 32.27, 1e-2);
    const struct {
        int seed;
        float jitter;
        // The cases include the ends of the scale: a vignette of 100 that can run into the limit,
        // a vignette of 0 that must stay 0, and a jitter of 0.
        float vignette;
    } cases[] = {{0, 50, 35}, {3, 100, 100}, {4, 100, 0}, {1, 0, 35}, {2, 73, 99}};
    for (const auto& c : cases) {
        model.setValue<int>(String("random_seed"), c.seed);
        model.setValue<float>(String("jitter"), c.jitter);
        model.setValue<float>(String("vignette"), c.vignette);
        double expected[4][4];
        // Jitter is a percentage and becomes a factor from 0 to 1, while the vignette is passed on
        // in its own units.
        reference(uint32_t(c.seed), c.jitter / 100.0, c.vignette, expected);
        for (int n = 0; n < 4; ++n) {
            const std::string k = std::to_string(n);
            EXPECT_NEAR(filterValue(model, "brightness" + k), expected[n][0], 1e-3) << c.seed;
            EXPECT_NEAR(filterValue(model, "contrast" + k), expected[n][1], 1e-3) << c.seed;
            EXPECT_NEAR(filterValue(model, "saturation" + k), expected[n][2], 1e-3) << c.seed;
            EXPECT_NEAR(filterValue(model, "vignette" + k), expected[n][3], 1e-3) << c.seed;
            EXPECT_GE(filterValue(model, "vignette" + k), 0.0f);
            EXPECT_LE(filterValue(model, "vignette" + k), 100.0f);
        }
    }
    // No strength: four equal sub-images at the common vignette.
    model.setValue<float>(String("jitter"), 0.0f);
    model.setValue<float>(String("vignette"), 35.0f);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(filterValue(model, "brightness" + std::to_string(n)), 0.0f);
        EXPECT_EQ(filterValue(model, "vignette" + std::to_string(n)), 35.0f);
    }
}

TEST(MultilensModel, AStoredVariationTypeOutsideTheSliderIsTakenAtItsEnd) {
    MultilensModel model;
    model.setValue<float>(String("jitter"), 60.0f);
    model.setValue<int>(String("random_seed"), 4);
    const float atFour = filterValue(model, "brightness2");
    // Moves away from seed 4, so that finding its value again below must come from the oversized
    // seed and not from a value left in place.
    model.setValue<int>(String("random_seed"), 0);
    LogCapture log;
    model.setValue<int>(String("random_seed"), int(2147483647));
    EXPECT_EQ(filterValue(model, "brightness2"), atFour);
    model.setValue<int>(String("random_seed"), -5);
    // One warning for each of the two values outside the range, the huge one and the negative one.
    EXPECT_EQ(log.count("variation type", lumo::debug::WARNING), 2);
}

TEST(MultilensModel, LayoutBorderAndGeometryStartWhereTheSlidersSay) {
    MultilensModel model;
    model.setValue<int>(String("borderType"), 2);
    // The filter numbers the border types in the reverse order of the model: 2 becomes 0 and 0
    // becomes 2.
    EXPECT_EQ(filterValue(model, "borderType"), 0.0f);
    model.setValue<int>(String("borderType"), 0);
    EXPECT_EQ(filterValue(model, "borderType"), 2.0f);
    model.setValue<int>(String("type"), 4);
    EXPECT_EQ(filterValue(model, "type"), 4.0f);
    EXPECT_EQ(model.findParameter(String("type"))->uiinfo().entries.size(), 5u);

    EXPECT_EQ(std::string(multilensKey("scaleFactor", 2, 4).c_str()), "scaleFactor2_4");
    EXPECT_EQ(std::string(multilensKey("posY", 3, 2).c_str()), "posY3_2");
    const struct {
        const char* key;
        float value;
        // For the scale keys this is a hundred times the value, so 0.5 gives 50; for the position
        // and angle keys it is 0 whatever the value, as with posX1_2 at 0.666667.
        float sliderStart;
    } geometry[] = {{"scaleFactor2_4", 0.5f, 50}, {"scaleFactor2_0", 1.0f, 100},
                    {"posX1_2", 0.666667f, 0},    {"posX0_0", 1.0f, 0},
                    {"posY3_3", 0.0f, 0},         {"angle1_1", 0.0f, 0}};
    for (const auto& g : geometry) {
        SCOPED_TRACE(g.key);
        EXPECT_NEAR(model.getValue<float>(String(g.key))->get(), g.value, 1e-6);
        EXPECT_NEAR(filterValue(model, g.key), g.value, 1e-6);
        const auto* info = dynamic_cast<const SliderControlInfo*>(
            model.findParameter(String(g.key))->controlInfo());
        // The cast gives null for any other kind of control, so the test has to stop before the
        // slider is read.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sliderMinimum, g.sliderStart);
    }
    // The number in the key counts sub-images from 0 and the label counts from 1. The position key
    // below has no wording of its own and shows its key as the label.
    EXPECT_EQ(std::string(model.findParameter(String("scaleFactor1_3"))->label().c_str()),
              "Scale Subimage 2");
    EXPECT_EQ(std::string(model.findParameter(String("posX1_3"))->label().c_str()), "posX1_3");
}

}  // namespace multilenstest
}  // namespace sorrel
}  // namespace lumo
