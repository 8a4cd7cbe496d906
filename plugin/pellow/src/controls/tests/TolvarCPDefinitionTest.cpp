/*
 * Checks the slider table of a control-point definition field by field, and then the life of the
 * one instance that callers share. GetTolvarCPDefinition builds that instance on demand and
 * ReleaseTolvarCPDefinition drops it. Both tests release it first, so neither depends on what ran
 * before.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plugin/pellow/src/controls/TolvarCPDefinition.h"

namespace {

struct ExpectedSlider {
    const char* name;
    const char* abbreviation;  // without a catalogue: the key's last part
    const char* label;
    double minimum;
    double maximum;
    const wchar_t* unit;
    // A span of 200 in 20 divisions makes 10 per division, and the hue's span of 360 in 18 makes
    // 20.
    int tickDivisions;
    std::vector<int> sticky;
};

// Shared by the percent sliders that run both ways. Shadow keeps only the values from 0 up, and
// hue has its own steps of 60.
const std::vector<int> kPercent = {-100, -75, -50, -25, -10, 0, 10, 25, 50, 75, 100};

TEST(TolvarCPDefinition, TheTenSliders) {
    const ExpectedSlider expected[] = {
        {"brightness", "BrightnessAbbrev", "Brightness", -100, 100, L"%", 20, kPercent},
        {"contrast", "ContrastAbbrev", "Contrast", -100, 100, L"%", 20, kPercent},
        {"saturation", "SaturationAbbrev", "Saturation", -100, 100, L"%", 20, kPercent},
        {"Structure", "StructureAbbrev", "Structure", -100, 100, L"%", 20, kPercent},
        {"Shadow", "FillLightAbbrev", "FillLight", -100, 100, L"%", 20, {0, 10, 25, 50, 75, 100}},
        {"warmth", "WarmthAbbrev", "Warmth", -100, 100, L"%", 20, kPercent},
        {"red", "RedAbbrev", "Red", -100, 100, L"%", 20, kPercent},
        {"green", "GreenAbbrev", "Green", -100, 100, L"%", 20, kPercent},
        {"blue", "BlueAbbrev", "Blue", -100, 100, L"%", 20, kPercent},
        {"hue", "HueAbbrev", "Hue", -180, 180, L"\u00B0", 18, {-180, -120, -60, 0, 60, 120, 180}},
    };
    ReleaseTolvarCPDefinition();
    ControlPointDefinition* definition = GetTolvarCPDefinition();
    // Stops the test on any other count, since the loop below reads ten rows and ten sliders.
    ASSERT_EQ(definition->GetSliderCount(), 10);
    EXPECT_EQ(definition->GetTypeName(), "nx.tolvar");
    EXPECT_EQ(definition->GetPointTooltip(), "");
    // Index 4 is the Shadow row of the table.
    EXPECT_EQ(definition->GetAdvancedIndex(), 4);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(expected[i].name);
        const _SliderDefinition* slider = definition->GetSliderDefinition(i);
        ASSERT_NE(slider, nullptr);
        // Compares addresses, so both look-ups must lead to the same object and not merely to
        // equal ones.
        EXPECT_EQ(definition->GetSliderDefinition(expected[i].name), slider);
        EXPECT_EQ(slider->name, expected[i].name);
        // The slider's label carries the short text, and the full one goes into its tooltip.
        EXPECT_EQ(slider->label, expected[i].abbreviation);
        EXPECT_EQ(slider->tooltip, expected[i].label);
        EXPECT_EQ(slider->minimum, expected[i].minimum);
        EXPECT_EQ(slider->maximum, expected[i].maximum);
        EXPECT_EQ(slider->lowerLimit, expected[i].minimum);
        EXPECT_EQ(slider->upperLimit, expected[i].maximum);
        EXPECT_FALSE(slider->hasLimits);
        EXPECT_EQ(slider->unit, wxString(expected[i].unit));
        EXPECT_TRUE(slider->isInteger);
        EXPECT_EQ(slider->step, 1.0);
        EXPECT_EQ(slider->divisions, expected[i].tickDivisions);
        EXPECT_EQ(slider->stickyPoints, expected[i].sticky);
    }
    // Names are compared case-sensitively.
    EXPECT_EQ(definition->GetSliderDefinition(wxString("structure")), nullptr);
    EXPECT_EQ(definition->GetSliderDefinition(wxString("shadow")), nullptr);
    EXPECT_EQ(definition->GetSliderDefinition(10), nullptr);
}

TEST(TolvarCPDefinition, BuiltOnceUntilReleasedAndTheSizeSliderIsShared) {
    ReleaseTolvarCPDefinition();
    ReleaseTolvarCPDefinition();  // releasing what is not there is harmless
    ControlPointDefinition* first = GetTolvarCPDefinition();
    EXPECT_EQ(GetTolvarCPDefinition(), first);
    EXPECT_EQ(first->GetSliderCount(), 10);
    // Asking twice must not fill the table again: Shadow still has its six sticky points.
    EXPECT_EQ(first->GetSliderDefinition(4)->stickyPoints.size(), 6u);

    // Index -1 and the name "size" both lead to a static member of the class, which is why this
    // slider is not among the ten counted.
    const _SliderDefinition* size = first->GetSliderDefinition(-1);
    EXPECT_EQ(size, &ControlPointDefinition::_sizeSliderDef);
    EXPECT_EQ(first->GetSliderDefinition(wxString("size")), size);
    EXPECT_EQ(size->minimum, 0.01);
    EXPECT_EQ(size->maximum, 1.0);
    EXPECT_EQ(size->divisions, 10);

    ReleaseTolvarCPDefinition();
    ControlPointDefinition* second = GetTolvarCPDefinition();
    // The new address is not compared with `first`, since a new object may land where the released
    // one was.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSliderCount(), 10);
    ReleaseTolvarCPDefinition();
}

}  // namespace
