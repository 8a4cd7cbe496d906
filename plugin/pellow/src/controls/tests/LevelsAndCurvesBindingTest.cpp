// The levels-and-curves settings of the store: loaded into the control, registered when
// missing, bound so that later changes reach the control, and stored counts or points the
// curve data cannot hold left out.
#include <gtest/gtest.h>

#include <wx/panel.h>

#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/app/ParameterStore.h"
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"
#include "plugin/pellow/src/controls/LevelsAndCurvesBinding.h"

namespace {

// Fills a ParameterStore, calls BindLevelsAndCurves and checks both sides: what the control's
// curve data received and which names now lead to the control. The call loads existing settings,
// adds defaults for the fixed ones that are absent and attaches the control to them. Stored values
// are therefore set before the call, without notification, and changes after it are made with
// notification to travel through the binding. Counts and points pass a filter on the way in, so
// the data may hold less than the store.
const wxString kLacBase = "lumo::Velm.LevelsAndCurves";

// The body of the constructor can hand out the frame and the address of the store because both
// members are built before it runs.
struct LacBindingBench {
    LacBindingBench() {
        control = new LevelAndCurvesControl(frame.frame(), wxID_ANY, "lumo::Velm", &store,
                                            wxDefaultPosition, wxSize(208, 208), 0,
                                            wxDefaultValidator, 5, 5);
    }
    wxString Name(const char* part) const { return kLacBase + "." + part; }
    // Asks the store which control a name leads to, so it proves the attachment and not merely
    // that the value exists.
    bool Bound(const wxString& name) const { return store.GetParamControl(name) == control; }

    lumo::guitest::TestFrame frame;
    pellow::ParameterStore store;
    LevelAndCurvesControl* control;
};

TEST(LevelsAndCurvesBinding, AnEmptyStoreGetsEveryDefaultBound) {
    LacBindingBench bench;
    BindLevelsAndCurves(bench.store, kLacBase, *bench.control);
    struct Default {
        const char* name;
        double value;
    };
    // A sample across channels: black points start at 0, white points at 1 and gamma at 0.
    const Default doubles[] = {{"CP_LO_RGB_x", 0}, {"CP_LO_B_y", 0}, {"CP_HI_R_x", 1},
                               {"CP_HI_G_y", 1},   {"gamma_RGB", 0}, {"gamma_B", 0}};
    for (const Default& d : doubles) {
        // Starts from -1, which is no default, so a value that was never written shows up.
        double value = -1;
        ASSERT_TRUE(bench.store.GetDoubleParam(bench.Name(d.name), &value)) << d.name;
        EXPECT_EQ(value, d.value) << d.name;
        EXPECT_TRUE(bench.Bound(bench.Name(d.name))) << d.name;
    }
    for (const char* count : {"Number_CP_RGB", "Number_CP_R", "Number_CP_G", "Number_CP_B"}) {
        long value = -1;
        ASSERT_TRUE(bench.store.GetIntParam(bench.Name(count), &value)) << count;
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(bench.Bound(bench.Name(count)));
    }
    // The histogram too is created, with three channels of 256 bins.
    std::vector<std::vector<double>> histogram;
    ASSERT_TRUE(bench.store.GetHistogramParam(bench.Name("histogram"), &histogram));
    ASSERT_EQ(histogram.size(), 3u);
    EXPECT_EQ(histogram[2].size(), 256u);
    EXPECT_TRUE(bench.Bound(bench.Name("histogram")));
    // The base name is itself a setting, an integer of 0, bound like the rest.
    EXPECT_EQ(bench.store.GetIntParam(kLacBase), 0);
    EXPECT_TRUE(bench.Bound(kLacBase));
    double none = 0;
    // With a count of 0 no point settings are created, so the store does not fill up with unused
    // slots.
    EXPECT_FALSE(bench.store.GetDoubleParam(bench.Name("CP_RGB[0]_x"), &none));
    EXPECT_EQ(bench.control->lacData.numControlPoints[0], 0u);
}

TEST(LevelsAndCurvesBinding, StoredSettingsFillTheCurveAndStayBound) {
    LacBindingBench bench;
    // Nothing is bound yet, so whatever the control holds later was loaded by the bind call.
    bench.store.SetIntParam(bench.Name("Number_CP_G"), 3L, false);
    const double xs[] = {0.2, 0.5, 0.8}, ys[] = {0.3, 0.6, 0.7};
    for (int i = 0; i < 3; ++i) {
        bench.store.SetDoubleParam(bench.Name(wxString::Format("CP_G[%d]_x", i).c_str()), xs[i],
                                   false);
        bench.store.SetDoubleParam(bench.Name(wxString::Format("CP_G[%d]_y", i).c_str()), ys[i],
                                   false);
    }
    bench.store.SetDoubleParam(bench.Name("gamma_R"), 0.25, false);
    bench.store.SetIntParam(bench.Name("Number_CP_B"), 1L, false);  // its point is missing
    std::vector<double> red(256, 12.9), green(256, 1.0), blue(256, 2.0);
    _lumoHistogram stored{3, 256, {red.data(), green.data(), blue.data(), nullptr}, nullptr};
    bench.store.SetHistogramParam(bench.Name("histogram"), &stored);

    BindLevelsAndCurves(bench.store, kLacBase, *bench.control);
    // A reference to the live data, so the later store changes show through it without fetching it
    // again.
    const LevelsAndCurvesData& data = bench.control->lacData;
    ASSERT_EQ(data.numControlPoints[2], 3u);
    EXPECT_EQ(data.controlPoints[2][1], (LevelsAndCurvesData::Point{0.5f, 0.6f}));
    EXPECT_EQ(data.gamma[1], 0.25f);
    // The count stays at 1 although the point has no stored position; its slot keeps (0, 0).
    EXPECT_EQ(data.numControlPoints[3], 1u);
    EXPECT_EQ(data.controlPoints[3][0], (LevelsAndCurvesData::Point{0.0f, 0.0f}));
    EXPECT_FALSE(bench.Bound(bench.Name("CP_B[0]_x"))) << "a missing point is not made";
    EXPECT_TRUE(bench.Bound(bench.Name("CP_G[2]_y")));
    EXPECT_TRUE(bench.Bound(bench.Name("Number_CP_G")));
    // Bins are cut to whole numbers, not rounded: 12.9 becomes 12.
    EXPECT_EQ(bench.control->histogram[0][5], 12);
    EXPECT_TRUE(bench.control->histogram[3].empty());

    // Changes made with notification reach the control.
    bench.store.SetDoubleParam(bench.Name("CP_G[1]_y"), 0.9, true);
    EXPECT_EQ(data.controlPoints[2][1].second, 0.9f);
    bench.store.SetDoubleParam(bench.Name("CP_LO_RGB_y"), 0.1, true);
    EXPECT_EQ(data.lowPoint[0].second, 0.1f);
}

// Counts below none or beyond the ten slots, and points sharing an x, never reach the data.
TEST(LevelsAndCurvesBinding, CountsAndRepeatedPointsTheDataCannotHoldAreLeftOut) {
    struct Case {
        long count;
        uint64_t kept;
    };
    // Negative counts become 0 and counts above ten become 10, however far out they are.
    const Case cases[] = {{-1, 0}, {-1000, 0}, {11, 10}, {1L << 30, 10}};
    for (const Case& c : cases) {
        LacBindingBench bench;
        bench.store.SetIntParam(bench.Name("Number_CP_RGB"), c.count, false);
        // Twelve points with different x, from 0.05 to 0.93, so nothing but the limit on the count
        // can drop any. Their y is not stored, which does not lower the count.
        for (int i = 0; i < 12; ++i) {
            bench.store.SetDoubleParam(bench.Name(wxString::Format("CP_RGB[%d]_x", i).c_str()),
                                       0.05 + 0.08 * i, false);
        }
        BindLevelsAndCurves(bench.store, kLacBase, *bench.control);
        EXPECT_EQ(bench.control->lacData.numControlPoints[0], c.kept) << c.count;
        // Point 10 is in the store, but beyond the last slot, so it is not attached.
        EXPECT_FALSE(bench.Bound(bench.Name("CP_RGB[10]_x")));
    }

    LacBindingBench bench;
    bench.store.SetIntParam(bench.Name("Number_CP_R"), 3L, false);
    // Two points at one x would leave an interval of width zero between them.
    const double xs[] = {0.4, 0.4, 0.7};
    for (int i = 0; i < 3; ++i) {
        bench.store.SetDoubleParam(bench.Name(wxString::Format("CP_R[%d]_x", i).c_str()), xs[i],
                                   false);
        bench.store.SetDoubleParam(bench.Name(wxString::Format("CP_R[%d]_y", i).c_str()),
                                   0.1 * (i + 1), false);
    }
    BindLevelsAndCurves(bench.store, kLacBase, *bench.control);
    const LevelsAndCurvesData& data = bench.control->lacData;
    // The survivors close up: stored point 2 moves to slot 1.
    ASSERT_EQ(data.numControlPoints[1], 2u);
    EXPECT_EQ(data.controlPoints[1][0].second, 0.1f) << "the first of two at one x stays";
    EXPECT_EQ(data.controlPoints[1][1].first, 0.7f);
    bench.control->Refresh();
    std::vector<LevelsAndCurvesData::Point> samples = {{0.0f, 0}, {0.5f, 0}, {1.0f, 0}};
    // Writes the heights into the samples in place, for channel 1, which is R.
    bench.control->lacData.eval(1, samples);
    for (const auto& sample : samples) {
        // A result that is not a number fails both comparisons, so this also checks that the
        // values are finite.
        EXPECT_TRUE(sample.second >= 0.0f && sample.second <= 1.0f);
    }
}

}  // namespace
