/*
 * Checks how Rinmoor2Filter turns named parameters into removal settings, prior amounts, debanding
 * values and a profile generation. Most tests write into the store of an Adapter, call
 * FillUIParams or CalculateFilterData, and then read the outcome from the adapter's data. The
 * filter works on the store by pointer, so parameters written after its construction take effect
 * at the next call. The last test needs no such call: it looks only at the input rectangle that
 * the filter asks for.
 */
#include <memory>

#include <gtest/gtest.h>

#include "classic/params/ControlPoint.h"
#include "classic/params/DynamicParametersExt.h"
#include "plugin/rinmoor/filter/Rinmoor2Filter.h"

namespace rinmoor2filter_test {

const wxString kGroup = "Rinmoor_2_0.Ctrl.NR.rmv.";

// The order of the members matters: the filter is given the address of the store, and data is
// created by the filter, so each must exist before the next and is destroyed after it. The image
// size of 1000 x 800 is the bound that the control point and rectangle tests rely on.
struct Adapter {
    DynamicParametersExt store;
    Rinmoor2Filter filter{&store, wxSize(1000, 800), wxRect(-1, -1, -1, -1), 3};
    std::unique_ptr<Rinmoor2FilterData> data{
        static_cast<Rinmoor2FilterData*>(filter.CreateFilterData(1))};

    // Stores a control point with the values 100 and 50, which come out as amounts of 0.5 and 0.25
    // because 200 stands for full strength. A negative active writes no switch at all, which is a
    // different case from a switch set to 0.
    void point(int index, int x, int y, long active) {
        ControlPoint point(size_t(2));
        point.SetPosition(wxPoint(x, y));
        point.SetCtrl(0, 100);
        point.SetCtrl(1, 50);
        const wxString name = kGroup + wxString::Format("Velm.%d", index);
        store.SetControlPointParam(name, &point);
        if (active >= 0) {
            store.SetIntParam(name + ".EffectActive", active, false);
        }
    }
};

// A filter built without a store falls back on one entry of half strength, and its estimated
// update time is 0.
TEST(Rinmoor2FilterTest, WithoutStoreTheWholeImageAtHalfStrength) {
    Rinmoor2Filter filter;
    Rinmoor2FilterData data;
    filter.FillUIParams(&data);
    EXPECT_EQ(data.removalSettings.mode, 1);
    EXPECT_EQ(data.removalSettings.count, 1);
    EXPECT_FLOAT_EQ(data.removalSettings.entries[0].luminanceAmount, 0.5f);
    EXPECT_FLOAT_EQ(data.removalSettings.entries[0].chromaAmount, 0.5f);
    EXPECT_EQ(filter.EstimateUpdateTime(&data), 0);
}

// Method 1 becomes mode 2. The stored count is cut to 64, so 100 gives 64, while 0 and 2 stay as
// they are.
TEST(Rinmoor2FilterTest, ColourRangesAreCappedAt64) {
    for (long colours : {100L, 0L, 2L}) {
        Adapter a;
        a.store.SetIntParam(kGroup + "method", 1, false);
        a.store.SetIntParam(kGroup + "matrix.NrOfColours", colours, false);
        a.store.SetIntParam(kGroup + "matrix.1.NoiseCntr", 100, false);
        a.filter.FillUIParams(a.data.get());
        EXPECT_EQ(a.data->removalSettings.mode, 2);
        EXPECT_EQ(a.data->removalSettings.count, colours > 64 ? 64 : int(colours));
        if (colours == 2) {
            // The number in the key is the index of the entry, counted from 0, so "matrix.1" fills
            // entries[1]: 100 / 200 = 0.5.
            EXPECT_FLOAT_EQ(a.data->removalSettings.entries[1].luminanceAmount, 0.5f);
        }
    }
}

TEST(Rinmoor2FilterTest, ControlPointsThatCount) {
    Adapter a;
    // The count covers the stored points, not those that take part: four are stored and two
    // remain.
    a.store.SetIntParam(kGroup + "Velm.Cnt", 4, false);
    a.point(0, 10, 10, -1);   // no switch: on
    a.point(1, 20, 20, 0);    // switched off
    a.point(2, 1000, 5, 1);   // x at the image width: outside
    a.point(3, 999, 799, 1);  // last pixel
    a.store.SetIntParam(kGroup + "global.NoiseCntr", 60, false);
    a.store.SetIntParam(kGroup + "global.NoiseCol", 100, false);
    a.filter.FillUIParams(a.data.get());
    const rinmoor2_UIParams& s = a.data->removalSettings;
    EXPECT_EQ(s.mode, 3);
    ASSERT_EQ(s.count, 2);
    EXPECT_EQ(s.entries[0].x, 10);
    // Points left out leave no gap: point 3 moves up to entry 1. Valid x run from 0 to 999, so 999
    // is kept and 1000 is not.
    EXPECT_EQ(s.entries[1].x, 999);
    EXPECT_FLOAT_EQ(s.entries[0].luminanceAmount, 0.5f);
    EXPECT_FLOAT_EQ(s.entries[0].chromaAmount, 0.25f);
    // With control points the global values become the prior amounts, on the same scale: 60 / 200
    // = 0.3 and 100 / 200 = 0.5.
    EXPECT_DOUBLE_EQ(a.data->priorLuminanceAmount, 0.3);
    EXPECT_DOUBLE_EQ(a.data->priorChromaAmount, 0.5);
}

// An inked point is shown by itself even when it is switched off. Ink 1 picks the second point, as
// indices start at 0; with two points stored, 2 and 5 name none and leave no entries.
TEST(Rinmoor2FilterTest, InkedPointShownAlone) {
    struct Case {
        long ink;
        int count;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 0}, Case{5, 0}}) {
        Adapter a;
        a.store.SetIntParam(kGroup + "Velm.Cnt", 2, false);
        a.point(0, 10, 10, 1);
        a.point(1, 30, 40, 0);  // switched off, but inked
        a.store.SetIntParam(kGroup + "Velm.InkCP", c.ink, false);
        a.filter.FillUIParams(a.data.get());
        EXPECT_EQ(a.data->removalSettings.count, c.count) << c.ink;
        EXPECT_EQ(a.data->priorLuminanceAmount, 0.0);
        if (c.count == 1) {
            EXPECT_EQ(a.data->removalSettings.entries[0].x, 30);
            // The inked point is shown at full strength, not at the 0.5 that its stored 100 would
            // give, and the prior amount is 0.
            EXPECT_FLOAT_EQ(a.data->removalSettings.entries[0].luminanceAmount, 1.0f);
        }
    }
}

TEST(Rinmoor2FilterTest, PreAndPostProcessing) {
    struct Case {
        bool debanding;
        long direction;
        int flags;
        bool details;
        double edge;
    };
    // Direction 0 gives flag 4 and direction 1 gives flag 8, but with debanding off the flags are
    // 0 whatever the direction. Details of 100 become 1.0, and -1.0 marks details that are
    // switched off.
    const Case cases[] = {
        {true, 0, 4, true, 1.0}, {true, 1, 8, false, -1.0}, {false, 1, 0, false, -1.0}};
    for (const Case& c : cases) {
        Adapter a;
        a.store.SetBoolParam(kGroup + "Velm.CBDebanding", c.debanding, false);
        a.store.SetIntParam(kGroup + "Velm.RBGDebanding", c.direction, false);
        a.store.SetIntParam(kGroup + "Velm.SLDebanding", 70, false);
        a.store.SetBoolParam(kGroup + "Velm.CBDetails", c.details, false);
        a.store.SetIntParam(kGroup + "Velm.Details", 100, false);
        a.filter.CalculateFilterData(a.data.get());
        EXPECT_EQ(a.data->debandingFlags, c.flags);
        // The strength is passed on even when debanding is off; the flags alone tell whether it
        // applies.
        EXPECT_EQ(a.data->debandingStrength, 70);
        EXPECT_DOUBLE_EQ(a.data->edgePreservation, c.edge);
    }
}

// The steps build on each other through the same data. The estimate is 50 while data does not yet
// match the profile revision and 10 once CalculateFilterData has caught up, and a second
// calculation at the same revision keeps the generation.
TEST(Rinmoor2FilterTest, ProfileRevisionDrivesThresholds) {
    Adapter a;
    rinmoor2_Profile profile{};
    a.store.SetProfileParam("profile", &profile, false);
    a.store.SetIntParam("profile_rev", 1, false);
    EXPECT_EQ(a.filter.EstimateUpdateTime(a.data.get()), 50);
    a.filter.CalculateFilterData(a.data.get());
    EXPECT_EQ(a.data->profileGeneration, 1);
    EXPECT_EQ(a.filter.EstimateUpdateTime(a.data.get()), 10);
    a.filter.CalculateFilterData(a.data.get());
    EXPECT_EQ(a.data->profileGeneration, 1);
    a.store.SetIntParam("profile_rev", 2, false);
    a.filter.CalculateFilterData(a.data.get());
    EXPECT_EQ(a.data->profileGeneration, 2);
    // Revision 0 takes the generation back to 0 although a profile is still in the store.
    a.store.SetIntParam("profile_rev", 0, false);
    a.filter.CalculateFilterData(a.data.get());
    EXPECT_EQ(a.data->profileGeneration, 0);
}

TEST(Rinmoor2FilterTest, RequiredInputStaysInsideTheImage) {
    Adapter a;
    const wxRect out(400, 300, 100, 100);
    const wxRect in = a.filter.GetRequiredInputRect(out, 1);
    // At least 50 pixels are needed on each side: 400 - 50 = 350, 300 - 50 = 250, and 100 + 2 * 50
    // = 200 for the sides.
    EXPECT_TRUE(in.Contains(wxRect(350, 250, 200, 200)));  // at least the debanding margin
    EXPECT_TRUE(wxRect(0, 0, 1000, 800).Contains(in));
    // The whole image has no pixels around it to ask for, so the margin is cut off at the borders.
    EXPECT_EQ(a.filter.GetRequiredInputRect(wxRect(0, 0, 1000, 800), 1), wxRect(0, 0, 1000, 800));
    const wxRect half = a.filter.GetRequiredInputRect(out, 2);
    EXPECT_TRUE(half.Contains(wxRect(350, 250, 200, 200)));
}

}  // namespace rinmoor2filter_test
