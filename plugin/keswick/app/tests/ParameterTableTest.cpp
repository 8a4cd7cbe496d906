/*
 * Checks how initParameters fills a parameter store with its default values for a given filter
 * record. The record contributes its image mode, which decides the colour model that colour
 * defaults are stored in; the store may be empty or already hold values. On a store in use, listed
 * parameters go back to their defaults, while entries of another kind or outside the set are left
 * alone.
 */
#include <gtest/gtest.h>

#include <set>

#include "classic/controls/DynamicControlInterface.h"
#include "plugin/keswick/app/ParameterTable.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"

namespace {

const wxString kOut = "KSW_3_0.OutputSharpening.";

FilterRecord RecordOfMode(int imageMode) {
    // Everything but the image mode is zero, so differences between cases come from the mode
    // alone.
    FilterRecord record = {};
    record.imageMode = static_cast<int16>(imageMode);
    return record;
}

// Counts what the store pushes to it.
struct CountingControl : DynamicControlInterface {
    int pushed = 0;
    void SetDynamicValue(const wxString&, int, const void*) override { ++pushed; }
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool) override {}
};

TEST(ParameterTable, AnEmptyStoreGetsTheWholeSetWithItsDefaults) {
    DynamicParametersHostZUZ store;
    const FilterRecord record = RecordOfMode(3);
    initParameters(&record, &store);
    // The total pins the size of the set; the values below are samples from it.
    EXPECT_EQ(store.GetParamCount(), 29);
    struct Int {
        wxString name;
        long value;
    } ints[] = {
        {kOut + "ColorRangesPanel.NrOfColours", 3},
        {kOut + "ColorRangesPanel.2.StrengthSlider", 100},
        {"KSW_3_0.RawPresharpening.BaseEffectSlider", 100},
        {kOut + "MasterStrength", 100},
        {kOut + "StrengthSlider.DisplayPanel", 50},
        {kOut + "PrintResolution.InkjetPanel", 1},
        {kOut + "PrintResolution.HalftonePanel", 52},
        {kOut + "PrintResolution.LABPanel", 1},
        {kOut + "ViewingDistance.ContonePanel", 0},
        {kOut + "method", 0},
        {kOut + "HandleCount", 0},
        {kOut + "Inking", 0},
    };
    for (const Int& i : ints) {
        // No default is -1, so a lookup that leaves the output untouched cannot pass by accident.
        long value = -1;
        EXPECT_TRUE(store.GetIntParam(i.name, &value)) << i.name;
        EXPECT_EQ(value, i.value) << i.name;
    }
    EXPECT_TRUE(store.GetBoolParam("disable_brush"));
    stExtColourInfo orange;
    ASSERT_TRUE(store.GetColorExtParam(kOut + "ColorRangesPanel.1.Col", &orange));
    EXPECT_EQ(orange.native[0], 255);
    EXPECT_EQ(orange.native[1], 127);
    EXPECT_EQ(orange.native[2], 0);
    EXPECT_EQ(orange.mode, ColourModeRGB);
}

TEST(ParameterTable, ColoursFollowTheRecordsImageMode) {
    // Modes 1 and 10 both give grey. Modes 2 and 42 have no colour model of their own here and
    // fall back to RGB.
    struct Case {
        int imageMode;
        int mode;
        int16_t first;
    } cases[] = {{1, ColourModeGray, 148}, {10, ColourModeGray, 148}, {3, ColourModeRGB, 255},
                 {4, ColourModeCMYK, 0},   {12, ColourModeLab, 0},    {2, ColourModeRGB, 255},
                 {42, ColourModeRGB, 255}};
    for (const Case& c : cases) {
        DynamicParametersHostZUZ store;
        const FilterRecord record = RecordOfMode(c.imageMode);
        initParameters(&record, &store);
        stExtColourInfo orange;
        ASSERT_TRUE(store.GetColorExtParam(kOut + "ColorRangesPanel.1.Col", &orange));
        EXPECT_EQ(orange.mode, c.mode) << c.imageMode;
        EXPECT_EQ(orange.native[0], c.first) << c.imageMode;
        // In grey the RGB values are replaced by the grey level too; the other modes keep the RGB
        // original beside their native values.
        EXPECT_EQ(orange.rgb[1], c.mode == ColourModeGray ? 148 : 127) << c.imageMode;
    }
}

TEST(ParameterTable, ResettingKeepsOtherKindsAndOtherParametersAndUnbindsTheCount) {
    DynamicParametersHostZUZ store;
    // The default for this name is a boolean. An integer already stored under it blocks that
    // default, so the integer survives and the boolean lookup fails below.
    store.SetIntParam("disable_brush", 7, false);
    store.SetIntParam("KSW_3_0.OutputSharpening.Handle[0].Size", 12, false);
    CountingControl control;
    store.SetIntParam(kOut + "HandleCount", 4, false);
    // Binding a control to the count lets the test see both that the reset drops the binding and
    // that it pushes nothing to the control first.
    store.SetParamControl(kOut + "HandleCount", &control, false);
    store.SetIntParam(kOut + "MasterStrength", 12, false);
    const FilterRecord record = RecordOfMode(1);
    initParameters(&record, &store);
    EXPECT_EQ(store.GetIntParam("disable_brush"), 7);
    EXPECT_FALSE(store.GetBoolParam("disable_brush", nullptr));
    EXPECT_EQ(store.GetIntParam("KSW_3_0.OutputSharpening.Handle[0].Size"), 12);
    EXPECT_EQ(store.GetIntParam(kOut + "MasterStrength"), 100);
    EXPECT_EQ(store.GetIntParam(kOut + "HandleCount"), 0);
    EXPECT_EQ(store.GetParamControl(kOut + "HandleCount"), nullptr);
    EXPECT_EQ(control.pushed, 0);  // the count is set without notifying
    // The 29 of the full set, with the integer disable_brush standing in for the boolean, plus the
    // handle size, which is not part of the set.
    EXPECT_EQ(store.GetParamCount(), 30);
    // A null record or a null store must be tolerated; these calls only have to return.
    initParameters(nullptr, &store);
    initParameters(&record, nullptr);
}

}  // namespace
