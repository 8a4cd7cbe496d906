/*
 * Checks the colour model behind the control points from both ends: transformPixel applies eight
 * sliders to a colour, and slidersFromImageColor searches for sliders that turn one colour into
 * another. The first test pins the forward model to exact outputs, and the second uses that model
 * to build a target the search must reach. The last test goes through UpdateParameter, where a
 * picked colour becomes a rewritten control point, but only after a pre-filter pass has sampled
 * the image.
 */
#include <cmath>

#include "plugin/pellow/ipmmodule/tests/TolvarFixture.h"

namespace {

using tolvar_test::TolvarTest;

// Fields that are not passed, such as position, size and inking, are zero from the value
// initialisation.
lumoColorHandle Sliders(float hue, float saturation, float brightness, float warmth, float contrast,
                        float red, float green, float blue) {
    lumoColorHandle h{};
    h.hue = hue;
    h.saturation = saturation;
    h.brightness = brightness;
    h.warmth = warmth;
    h.contrast = contrast;
    h.red = red;
    h.green = green;
    h.blue = blue;
    return h;
}

TEST_F(TolvarTest, ColourModelGivesItsReferenceColours) {
    struct Case {
        lumoColor in;
        lumoColorHandle sliders;
        lumoColor out;
    };
    const lumoColor c{{0.5, 0.3, 0.2}};
    // The outputs are exact multiples of 1/65536. With all sliders at zero, 0.5 comes back as
    // 32767/65536, that is 0.5 * 65535 cut to a whole number, so even the neutral case is not a
    // pure copy. A hue of 120 moves each channel on by one: red's 0.5 lands in green.
    const Case cases[] = {
        {c,
         Sliders(0, 0, 0, 0, 0, 0, 0, 0),
         {{0.4999847412109375, 0.29998779296875, 0.1999969482421875}}},
        {c,
         Sliders(120, 0, 0, 0, 0, 0, 0, 0),
         {{0.1999969482421875, 0.4999847412109375, 0.29998779296875}}},
        {c,
         Sliders(0, -100, 0, 0, 0, 0, 0, 0),
         {{0.3417816162109375, 0.3417816162109375, 0.3417816162109375}}},
        {c,
         Sliders(0, 0, 50, 0, 0, 0, 0, 0),
         {{0.81195068359375, 0.529693603515625, 0.3584442138671875}}},
        {c,
         Sliders(0, 0, 0, 100, 0, 0, 0, 0),
         {{0.6249847412109375, 0.2849884033203125, 0.149993896484375}}},
        {c,
         Sliders(0, 0, 0, 0, 100, 0, 0, 0),
         {{0.4208984375, 0.3208770751953125, 0.2708892822265625}}},
        {c,
         Sliders(0, 0, 0, 0, 0, 100, 0, 0),
         {{0.9927978515625, 0.2875213623046875, 0.1744842529296875}}},
        {{{0.2, 0.4, 0.8}},
         Sliders(-90, 50, -20, 30, -40, 10, -10, 20),
         {{0.1279754638671875, 0.7872772216796875, 0.0976409912109375}}},
        {{{0.5, 0.5, 0.5}},
         Sliders(60, 0, 0, 0, 0, 0, 0, 0),
         {{0.817535400390625, 0.817535400390625, 0.817535400390625}}},
    };
    for (const Case& k : cases) {
        const lumoColor out = filter->transformPixel(k.in, k.sliders);
        for (int ch = 0; ch < 3; ++ch) {
            EXPECT_EQ(out.c[ch], k.out.c[ch]) << "hue " << k.sliders.hue << " channel " << ch;
        }
    }
    // Outside 0 to 1 and slider values past their range stay finite and in range.
    const lumoColor wild =
        filter->transformPixel({{-3, 7, 0.5}}, Sliders(900, 500, -900, 1e6f, 400, 1e9f, -1e9f, 0));
    // A NaN fails both comparisons, so they cover the finite part too.
    for (double v : wild.c) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
    }
}

TEST_F(TolvarTest, SearchMovesTheColourToThePickedOne) {
    const lumoColor image{{0.5, 0.3, 0.2}};
    // Starts from non-zero sliders to show that the search overwrites them. With the image colour
    // as its own target, all eight must end at exactly zero.
    lumoColorHandle h = Sliders(5, 5, 5, 5, 30, 5, 5, 5);
    h.x = 11;
    h.size = 40;
    h.inking = 1;
    filter->slidersFromImageColor(h, image, image);
    for (float v :
         {h.hue, h.saturation, h.brightness, h.warmth, h.contrast, h.red, h.green, h.blue}) {
        EXPECT_EQ(v, 0);
    }
    EXPECT_EQ(h.x, 11);
    EXPECT_EQ(h.size, 40);
    EXPECT_EQ(h.inking, 1);

    // A colour some sliders reach is found again to a small error.
    const lumoColor target = filter->transformPixel(image, Sliders(-30, 20, 10, -15, 0, 8, 0, -12));
    lumoColorHandle found{};
    filter->slidersFromImageColor(found, image, target);
    // Judges by the colour reached, not by the sliders, which need not equal the ones that built
    // the target.
    EXPECT_LT(filter->getColorDistance(found, image, target), 0.01);
}

TEST_F(TolvarTest, UpdatesReachOnlySampledPoints) {
    // Before any pre-filter pass nothing is answered.
    lumoColor picked{{0.6, 0.3, 0.3}};
    char name[] = "UserColor[0]";
    ZUZ_CALL_UPDATEPARAMETER call{name, nullptr, reinterpret_cast<lumoParValue*>(&picked)};
    lumoVelmHandle handle = tolvar_test::ControlPoint(4, 4);
    handle.handle.contrast = 50;
    setPoints({handle});
    // The return value is 0 whether or not a point was written, so the host's count of
    // setVelmHandle calls is what tells the cases apart.
    EXPECT_EQ(filter->UpdateParameter(&call), 0);
    EXPECT_EQ(host.countCalls("setVelmHandle Handle[0]"), 0);

    auto image = pellow_test::MakeImage(8, 8, lumoColorModeRGB, 24, 0x80);
    readParameters(image.get());
    // A point past the last pass's count, a negative index and other names are ignored.
    for (const char* other : {"UserColor[1]", "UserColor[-1]", "UserColor", "usercolor[0]",
                              "Handle[0]", "UserColor[99999999999]"}) {
        std::string n = other;
        ZUZ_CALL_UPDATEPARAMETER ignored{n.data(), nullptr, call.value};
        EXPECT_EQ(filter->UpdateParameter(&ignored), 0);
    }
    EXPECT_EQ(host.countCalls("setVelmHandle Handle[0]"), 0);

    EXPECT_EQ(filter->UpdateParameter(&call), 0);
    EXPECT_EQ(host.countCalls("setVelmHandle Handle[0]"), 1);
    const lumoVelmHandle& written = host.get<lumoVelmHandle>("Handle[0]");
    // The point's old contrast of 50 gives way to the searched sliders, while its position and
    // active flag stay.
    EXPECT_EQ(written.handle.contrast, 0);
    EXPECT_EQ(written.handle.x, 4);
    EXPECT_EQ(written.active, 1);
    EXPECT_LT(filter->getColorDistance(written.handle, filter->handleColors[0], picked), 0.05);
}

}  // namespace
