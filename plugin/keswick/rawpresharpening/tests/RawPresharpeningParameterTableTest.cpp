// The raw pre-sharpening application's default set: what it defines, the colours by image
// mode, and a reset under a bound panel.
#include <gtest/gtest.h>

#include "classic/controls/DynamicControlInterface.h"
#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/keswick/rawpresharpening/RawPresharpeningParameterTable.h"

namespace {

// Put in front of the table's names, except "disable_brush", which is stored bare.
const wxString kRawTableKeys = "KSW_3_0.RawPresharpening.";

// The empty initialiser zeroes the whole record, so the image mode is the one input that differs
// between cases.
FilterRecord RawRecordOfMode(int imageMode) {
    FilterRecord record = {};
    record.imageMode = static_cast<int16>(imageMode);
    return record;
}

// Keeps the last value the store pushed to it.
struct RawPushedControl : DynamicControlInterface {
    // Counts pushes separately from the value, so a parameter reset silently can be told from one
    // pushed with an unchanged value.
    int pushed = 0;
    long last = -1;
    // The untyped pointer is read as a long, so this control may be bound to integer parameters
    // but not to strings, booleans or colours.
    void SetDynamicValue(const wxString&, int, const void* value) override {
        ++pushed;
        last = *static_cast<const long*>(value);
    }
    bool GetDynamicValue(const wxString&, int, void*) override { return false; }
    void DynamicControlEnable(bool) override {}
};

}  // namespace

// The fourteen are the ten integers listed below, three range colours and "disable_brush"; a
// default added to the set changes this count too.
TEST(RawPresharpeningParameterTable, AnEmptyStoreGetsTheFourteenDefaults) {
    DynamicParametersHostZUZ store;
    const FilterRecord record = RawRecordOfMode(3);
    rawpresharpening::initParameters(&record, &store);
    EXPECT_EQ(store.GetParamCount(), 14);
    const struct {
        const char* name;
        long value;
    } ints[] = {{"ColorRangesPanel.NrOfColours", 3},
                {"ColorRangesPanel.0.StrengthSlider", 100},
                {"ColorRangesPanel.1.StrengthSlider", 100},
                {"ColorRangesPanel.2.StrengthSlider", 100},
                {"BaseEffectSlider", 100},
                {"StrengthSlider", 50},
                {"EdgeBalanceSlider", 0},
                {"method", 0},
                {"HandleCount", 0},
                {"Inking", 0}};
    for (const auto& i : ints) {
        // Starts at -1, which is no default in the table, so a lookup that leaves it untouched
        // cannot pass as a match, even for the entries expecting 0.
        long value = -1;
        EXPECT_TRUE(store.GetIntParam(kRawTableKeys + i.name, &value)) << i.name;
        EXPECT_EQ(value, i.value) << i.name;
    }
    EXPECT_TRUE(store.GetBoolParam("disable_brush"));
    // Nothing of the output-sharpening application's set.
    EXPECT_FALSE(store.GetIntParam("KSW_3_0.OutputSharpening.MasterStrength", nullptr));
    EXPECT_FALSE(
        store.GetIntParam("KSW_3_0.OutputSharpening.ColorRangesPanel.NrOfColours", nullptr));
    // Channels are on a 0 to 255 scale here: range 1, for example, is 255, 127, 0.
    const struct {
        int range;
        int r, g, b;
    } colours[] = {{0, 255, 0, 0}, {1, 255, 127, 0}, {2, 0, 0, 255}};
    for (const auto& c : colours) {
        stExtColourInfo colour{};
        ASSERT_TRUE(store.GetColorExtParam(
            kRawTableKeys + wxString::Format("ColorRangesPanel.%d.Col", c.range), &colour));
        EXPECT_EQ(colour.mode, ColourModeRGB);
        EXPECT_EQ(colour.native[0], c.r);
        EXPECT_EQ(colour.native[1], c.g);
        EXPECT_EQ(colour.native[2], c.b);
    }
}

// Pairs of image modes share one colour mode, for instance 4 and 13 both give CMYK. Each case gets
// a new store, so no colour from the case before can satisfy the check.
TEST(RawPresharpeningParameterTable, RangeColoursTakeTheImagesColourMode) {
    const struct {
        int imageMode;
        int mode;
    } cases[] = {{1, ColourModeGray},  {10, ColourModeGray}, {4, ColourModeCMYK},
                 {13, ColourModeCMYK}, {9, ColourModeLab},   {12, ColourModeLab},
                 {3, ColourModeRGB},   {11, ColourModeRGB}};
    for (const auto& c : cases) {
        DynamicParametersHostZUZ store;
        const FilterRecord record = RawRecordOfMode(c.imageMode);
        rawpresharpening::initParameters(&record, &store);
        for (int range = 0; range < 3; ++range) {
            stExtColourInfo colour{};
            ASSERT_TRUE(store.GetColorExtParam(
                kRawTableKeys + wxString::Format("ColorRangesPanel.%d.Col", range), &colour));
            EXPECT_EQ(colour.mode, c.mode) << c.imageMode << " range " << range;
        }
    }
}

// A second call with the panel bound moves its controls back to the defaults; the point
// count is reset without notice and loses its control; other parameters stay.
TEST(RawPresharpeningParameterTable, ResettingUnderABoundPanel) {
    // Fills the store once, disturbs the values with controls bound, then calls initParameters
    // again and compares what was pushed with what was merely stored.
    DynamicParametersHostZUZ store;
    const FilterRecord record = RawRecordOfMode(3);
    rawpresharpening::initParameters(&record, &store);
    const char* pushedNames[] = {"StrengthSlider",
                                 "EdgeBalanceSlider",
                                 "BaseEffectSlider",
                                 "method",
                                 "ColorRangesPanel.NrOfColours",
                                 "ColorRangesPanel.1.StrengthSlider"};
    // The store is handed the addresses of these controls, so they have to outlive the second
    // initParameters call.
    RawPushedControl controls[6], count, inking;
    for (int i = 0; i < 6; ++i) {
        // 77 matches none of the six defaults, so each reset is a real change. The value is set
        // before its control is bound, and the single push expected later shows that neither step
        // notified the control.
        store.SetIntParam(kRawTableKeys + pushedNames[i], 77, false);
        store.SetParamControl(kRawTableKeys + pushedNames[i], &controls[i], false);
    }
    store.SetIntParam(kRawTableKeys + "HandleCount", 4, false);
    store.SetParamControl(kRawTableKeys + "HandleCount", &count, false);
    store.SetIntParam(kRawTableKeys + "Inking", 3, false);
    store.SetParamControl(kRawTableKeys + "Inking", &inking, false);
    // Belongs to a point and is no entry of the default set; it is here to show what a reset
    // leaves behind.
    store.SetIntParam(kRawTableKeys + "Handle[0].opacity", 40, false);
    store.SetBoolParam("disable_brush", false, false);

    rawpresharpening::initParameters(&record, &store);
    // Runs parallel to pushedNames, so the two must be kept in the same order: index 2 is
    // BaseEffectSlider with 100, index 4 the number of colours with 3.
    const long defaults[] = {50, 0, 100, 0, 3, 100};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(controls[i].pushed, 1) << pushedNames[i];
        EXPECT_EQ(controls[i].last, defaults[i]) << pushedNames[i];
    }
    // Zero pushes and a null control together mean the count was unbound without its control
    // hearing of the new value 0.
    EXPECT_EQ(count.pushed, 0);
    EXPECT_EQ(store.GetParamControl(kRawTableKeys + "HandleCount"), nullptr);
    EXPECT_EQ(store.GetIntParam(kRawTableKeys + "HandleCount"), 0);
    // Inking goes from 3 to 0 in the store, yet its bound control is not told.
    EXPECT_EQ(inking.pushed, 0);
    EXPECT_EQ(store.GetIntParam(kRawTableKeys + "Inking"), 0);
    // The opacity survives although the point count is now 0, so a reset does not clear the data
    // of individual points.
    EXPECT_EQ(store.GetIntParam(kRawTableKeys + "Handle[0].opacity"), 40);
    EXPECT_TRUE(store.GetBoolParam("disable_brush"));

    // A parameter of another type under a table name is left as it is.
    DynamicParametersHostZUZ other;
    // Uses a second store, because the name must hold a string before the first initParameters
    // call reaches it.
    other.SetStringParam(kRawTableKeys + "EdgeBalanceSlider", "kept", false);
    rawpresharpening::initParameters(&record, &other);
    EXPECT_EQ(other.GetStringParam(kRawTableKeys + "EdgeBalanceSlider"), "kept");
    // The integer lookup fails on the same name, so no integer default was added beside the
    // string.
    EXPECT_FALSE(other.GetIntParam(kRawTableKeys + "EdgeBalanceSlider", nullptr));
}
