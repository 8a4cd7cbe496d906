// The levels-and-curves control: its drawing, the gestures on points and level handles,
// the change events, and the values the parameter store writes and reads.
#include <gtest/gtest.h>

#include <wx/panel.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/app/HistogramParam.h"
#include "plugin/pellow/src/controls/LevelAndCurvesControl.h"

namespace {

using lumo::guitest::PixelAt;

// Plays mouse gestures and store values into a LevelAndCurvesControl and compares its curve data,
// its events and its picture with what they should be. The control sits on a panel inside the
// frame, and its command events climb to the frame, where the log collects them. Gestures run
// press, drag, release, and each step posts a code: 1 for a new point, 2 for a move, 0 for the
// end, 3 for a double click that removes. Values written by name change the same data but post
// nothing.
struct LacBench {
    LacBench() {
        panel = new wxPanel(frame.frame());
        control = new LevelAndCurvesControl(panel, 88, "lumo::Velm", nullptr, wxPoint(0, 0),
                                            wxSize(208, 208), 0, wxDefaultValidator, 5, 5);
    }
    // Turns curve coordinates, with y growing upwards from the bottom left, into window pixels.
    // Tests aim through this so that presses land where the control itself places a point.
    wxPoint Screen(float x, float y) const {
        const auto s = control->NormCoordinates_to_Screen({x, y});
        return wxPoint(s.first, s.second);
    }
    // The button state has to be set by hand, because a made-up event does not carry the real one;
    // a drag is a motion with the left button held.
    void Mouse(wxEventType type, const wxPoint& at, bool leftHeld) {
        wxMouseEvent event(type);
        event.SetEventObject(control);
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetLeftDown(leftHeld);
        control->GetEventHandler()->ProcessEvent(event);
    }
    void Press(const wxPoint& at) { Mouse(wxEVT_LEFT_DOWN, at, true); }
    void Drag(const wxPoint& at) { Mouse(wxEVT_MOTION, at, true); }
    void Release(const wxPoint& at) { Mouse(wxEVT_LEFT_UP, at, false); }
    void DoubleClick(const wxPoint& at) { Mouse(wxEVT_LEFT_DCLICK, at, false); }
    // The gesture steps that reached the window since the last call.
    std::vector<long> Steps() {
        // Flushes before reading the log, then empties it, so the next call starts from nothing.
        // Every entry is also checked for the control's id and name.
        lumo::guitest::Flush();
        std::vector<long> steps;
        for (const auto& entry : events.entries()) {
            EXPECT_EQ(entry.id, 88);
            EXPECT_EQ(entry.text, "LevelsAndCurves");
            steps.push_back(entry.extra);
        }
        events.clear();
        return steps;
    }
    // A reference to the live data: tests set up states through it without a gesture, and so
    // without events.
    LevelsAndCurvesData& Data() { return control->lacData; }

    lumo::guitest::TestFrame frame{wxSize(300, 300)};
    wxPanel* panel;
    LevelAndCurvesControl* control;
    // Declared after the frame because its initialiser uses the frame.
    lumo::guitest::EventLog events{frame.frame(), wxEVT_COMMAND_ENTER};
};

wxBitmap PaintLac(LevelAndCurvesControl* control) {
    return lumo::guitest::RenderToBitmap(218, 240, [&](wxDC& dc) { control->Render(dc); });
}

TEST(LevelAndCurvesControl, ANewControlDrawsTheDiagonalAndItsHandles) {
    LacBench bench;
    EXPECT_EQ(bench.control->GetSize(), wxSize(218, 240));
    EXPECT_EQ(bench.control->GetName(), "LevelsAndCurves");
    // The vertical axis is turned over: 0 lies at the bottom row 213 and 1 at the top row 6, while
    // x runs from 5 to 5 + 208 = 213.
    EXPECT_EQ(bench.Screen(0, 0), wxPoint(5, 213));
    EXPECT_EQ(bench.Screen(1, 1), wxPoint(213, 6));
    const wxBitmap picture = PaintLac(bench.control);
    EXPECT_EQ(PixelAt(picture, 1, 1), wxColour(41, 41, 41));
    EXPECT_EQ(PixelAt(picture, 197, 150), wxColour(27, 27, 27));
    // The handles' tips at x 5, 109 and 213 on row 217; their triangles' bases 7 wide.
    for (int x : {5, 109, 213}) {
        EXPECT_EQ(PixelAt(picture, x, 217), wxColour(200, 200, 200)) << x;
        EXPECT_EQ(PixelAt(picture, x - 3, 220), wxColour(200, 200, 200)) << x;
        EXPECT_EQ(PixelAt(picture, x - 4, 220), wxColour(41, 41, 41)) << x;
    }
    EXPECT_EQ(PixelAt(picture, 5, 223), wxColour(0, 0, 0)) << "the black handle's box";
    // Gamma 0 puts the grey handle halfway, at 5 + 104 = 109.
    EXPECT_EQ(PixelAt(picture, 109, 223), wxColour(127, 127, 127));
    EXPECT_EQ(PixelAt(picture, 213, 223), wxColour(255, 255, 255));
    // The end points' discs lie on the two ends of the curve.
    EXPECT_EQ(PixelAt(picture, 5, 210), wxColour(252, 252, 252));
    EXPECT_EQ(PixelAt(picture, 213, 3), wxColour(252, 252, 252));
}

TEST(LevelAndCurvesControl, APressAddsAPointThatFollowsUntilRelease) {
    LacBench bench;
    bench.Press(bench.Screen(0.5f, 0.5f));
    ASSERT_EQ(bench.Data().numControlPoints[0], 1u);
    bench.Drag(bench.Screen(0.5f, 0.7f));
    // The tolerance is needed because positions pass through whole pixels, and one pixel is about
    // 1/208, or 0.005.
    EXPECT_NEAR(bench.Data().controlPoints[0][0].second, 0.7f, 0.01f);
    bench.Release(bench.Screen(0.5f, 0.7f));
    EXPECT_EQ(bench.Steps(), (std::vector<long>{1, 2, 0}));

    // Too close to the point, or too near an end: nothing.
    bench.Press(bench.Screen(0.51f, 0.2f));
    // The press before this one was far from the point in height, 0.2 against 0.7, so it is the
    // distance in x that refuses it.
    bench.Press(bench.Screen(0.01f, 0.5f));
    bench.Press(bench.Screen(0.99f, 0.5f));
    EXPECT_EQ(bench.Data().numControlPoints[0], 1u);
    EXPECT_TRUE(bench.Steps().empty());

    // Eleven presses 0.08 apart join the point at 0.5. Even if the one at 0.48 is refused as too
    // close, the rest would make eleven, so the limit of ten is reached either way.
    for (int i = 1; i < 12; ++i) {
        bench.Press(bench.Screen(0.08f * i, 0.1f));
        bench.Release(bench.Screen(0.08f * i, 0.1f));
    }
    EXPECT_EQ(bench.Data().numControlPoints[0], 10u) << "never an eleventh";
}

TEST(LevelAndCurvesControl, DoubleClicksRemoveAndReset) {
    LacBench bench;
    // On an empty spot the press adds a point and the double click removes it again.
    const wxPoint spot = bench.Screen(0.3f, 0.6f);
    // The double click comes after a complete press and release, so the point it hits already
    // exists.
    bench.Press(spot);
    bench.Release(spot);
    bench.DoubleClick(spot);
    EXPECT_EQ(bench.Data().numControlPoints[0], 0u);
    EXPECT_EQ(bench.Steps(), (std::vector<long>{1, 0, 3}));

    // The middle one of three goes; the third takes its slot.
    bench.Data().numControlPoints[0] = 3;
    // Slots in use are written in ascending x, the order the curve keeps.
    bench.Data().controlPoints[0][0] = {0.2f, 0.3f};
    bench.Data().controlPoints[0][1] = {0.5f, 0.5f};
    bench.Data().controlPoints[0][2] = {0.8f, 0.9f};
    bench.DoubleClick(bench.Screen(0.5f, 0.5f));
    EXPECT_EQ(bench.Data().numControlPoints[0], 2u);
    EXPECT_EQ(bench.Data().controlPoints[0][1], (LevelsAndCurvesData::Point{0.8f, 0.9f}));

    bench.Data().reset();
    // Both end points are moved off their defaults, so that resetting one shows its effect on the
    // other.
    bench.Data().lowPoint[0] = {0.7f, 0.9f};
    bench.Data().highPoint[0] = {0.95f, 0.4f};
    bench.DoubleClick(bench.Screen(0.95f, 0.4f));
    EXPECT_EQ(bench.Data().highPoint[0], (LevelsAndCurvesData::Point{1.0f, 1.0f}));
    // Only the height gives way: 0.9 is more than 1.0 - 0.2 and drops to 0.8, while x at 0.7 is
    // already far enough from 1.0.
    EXPECT_FLOAT_EQ(bench.Data().lowPoint[0].first, 0.7f);
    EXPECT_FLOAT_EQ(bench.Data().lowPoint[0].second, 0.8f);

    // Aims at the corrected height 0.8; the point is no longer at 0.9.
    bench.DoubleClick(bench.Screen(0.7f, 0.8f));
    EXPECT_EQ(bench.Data().lowPoint[0], (LevelsAndCurvesData::Point{0.0f, 0.0f}));
    bench.Data().gamma[0] = 0.5f;
    // The grey handle travels between 31 pixels right of the black handle and 31 left of the white
    // one, here 36 to 182. Gamma 0.5 is three quarters of the way from -1 to 1: 36 + 109 = 145.
    // Both end points must be back at their defaults for these numbers to hold.
    const int grey = 5 + 31 + (182 - 36) * 3 / 4;
    bench.DoubleClick(wxPoint(grey, 222));
    EXPECT_EQ(bench.Data().gamma[0], 0.0f);
}

TEST(LevelAndCurvesControl, DraggingOutRemovesThePointAndEndsTheGesture) {
    LacBench bench;
    bench.Press(bench.Screen(0.4f, 0.4f));
    // Throws away the step of the press, so that the leaving alone is counted below.
    bench.Steps();
    bench.Mouse(wxEVT_LEAVE_WINDOW, wxPoint(250, 100), true);
    EXPECT_EQ(bench.Data().numControlPoints[0], 0u);
    // One closing step and no separate code for the removal.
    EXPECT_EQ(bench.Steps(), (std::vector<long>{0}));
}

TEST(LevelAndCurvesControl, LevelsKeepTheirDistance) {
    LacBench bench;
    // The black level handle, dragged right, stops 0.2 left of the white point.
    bench.Press(wxPoint(5, 222));
    // Pixel 205 would be (205 - 5) / 208, about 0.96, which is beyond the limit of 1.0 - 0.2.
    bench.Drag(wxPoint(205, 222));
    bench.Release(wxPoint(205, 222));
    EXPECT_FLOAT_EQ(bench.Data().lowPoint[0].first, 0.8f);
    // The white level handle, dragged left, stops 0.2 right of the black point.
    bench.Press(wxPoint(213, 222));
    // Relies on the black point still being at 0.8 from the drag above: 0.8 + 0.2 leaves the white
    // point no room to move.
    bench.Drag(wxPoint(0, 222));
    bench.Release(wxPoint(0, 222));
    EXPECT_FLOAT_EQ(bench.Data().highPoint[0].first, 1.0f);

    bench.Data().reset();
    // The white point, dragged down to the black point's height, stops at 0.2.
    bench.Press(bench.Screen(1, 1));
    // The same distance holds vertically, here above a black point at height 0.
    bench.Drag(bench.Screen(1, 0));
    EXPECT_FLOAT_EQ(bench.Data().highPoint[0].second, 0.2f);
    bench.Release(bench.Screen(1, 0));

    struct Case {
        int x;
        float gamma;
    };
    // Presses at 8 and 210 lie outside the grey handle's travel of 36 to 182 and are held to its
    // ends; 109 is the middle.
    const Case strip[] = {{8, -1.0f}, {210, 1.0f}, {109, 0.0f}};
    for (const Case& c : strip) {
        bench.Data().reset();
        // A press low on the strip sets gamma at once, without a drag, even close to the black or
        // white handle.
        bench.Press(wxPoint(c.x, 232));
        EXPECT_NEAR(bench.Data().gamma[0], c.gamma, 0.01f) << c.x;
    }
}

TEST(LevelAndCurvesControl, NamedValuesByTheLastPartOfTheName) {
    LacBench bench;
    const wxString base = "lumo::Velm.LevelsAndCurves.";
    // Integer values travel as long behind the untyped pointer, in both directions.
    const long two = 2;
    bench.control->SetDynamicValue(base + "Number_CP_RGB", ParamTypeInt, &two);
    const double x = 0.25, y = 0.75, low = 0.1, gamma = -0.5;
    bench.control->SetDynamicValue(base + "CP_RGB[0]_x", ParamTypeDouble, &x);
    bench.control->SetDynamicValue(base + "CP_B[9]_y", ParamTypeDouble, &y);
    bench.control->SetDynamicValue(base + "CP_LO_G_x", ParamTypeDouble, &low);
    bench.control->SetDynamicValue(base + "gamma_R", ParamTypeDouble, &gamma);
    // Channels are numbered RGB 0, R 1, G 2 and B 3 throughout the data.
    EXPECT_EQ(bench.Data().controlPoints[0][0].first, 0.25f);
    EXPECT_EQ(bench.Data().controlPoints[3][9].second, 0.75f) << "written though not in use";
    EXPECT_EQ(bench.Data().lowPoint[2].first, 0.1f);
    EXPECT_EQ(bench.Data().gamma[1], -0.5f);
    EXPECT_TRUE(bench.Steps().empty()) << "values from the store post nothing";

    struct Case {
        const char* name;
        int type;
        bool found;
        double value;
    };
    // Reading is stricter than writing: the point must be in use, so with two points slot 1 is
    // found and slot 3 is not. The index has one spelling, without a leading zero, and the whole
    // prefix and the type must match.
    const Case cases[] = {
        {"lumo::Velm.LevelsAndCurves.CP_RGB[0]_x", ParamTypeDouble, true, 0.25},
        {"lumo::Velm.LevelsAndCurves.CP_RGB[1]_x", ParamTypeDouble, true, 0.0},
        {"lumo::Velm.LevelsAndCurves.CP_RGB[3]_x", ParamTypeDouble, false, 0},
        {"lumo::Velm.LevelsAndCurves.CP_B[9]_y", ParamTypeDouble, false, 0},
        {"lumo::Velm.LevelsAndCurves.gamma_R", ParamTypeDouble, true, -0.5},
        {"lumo::Velm.LevelsAndCurves.CP_HI_B_y", ParamTypeDouble, true, 1.0},
        {"lumo::Velm.LevelsAndCurves.CP_RGB[01]_x", ParamTypeDouble, false, 0},
        {"lumo::Velm.LevelsAndCurves.CP_RGB[10]_x", ParamTypeDouble, false, 0},
        {"lumo::Velm.LevelsAndCurves.gamma_R", ParamTypeInt, false, 0},
        {"other::F.LevelsAndCurves.gamma_R", ParamTypeDouble, false, 0},
        {"lumo::Velm.gamma_R", ParamTypeDouble, false, 0},
    };
    for (const Case& c : cases) {
        double value = -7.0;
        EXPECT_EQ(bench.control->GetDynamicValue(c.name, c.type, &value), c.found) << c.name;
        if (c.found) {
            // Exact comparison works because 0.25, -0.5 and 1.0 pass through float without loss.
            EXPECT_DOUBLE_EQ(value, c.value) << c.name;
        }
    }
    long count = -1;
    EXPECT_TRUE(bench.control->GetDynamicValue(base + "Number_CP_RGB", ParamTypeInt, &count));
    EXPECT_EQ(count, 2);

    // Stored counts outside the ten slots are held to them.
    for (long stored : {-1L, 11L, 1L << 40}) {
        bench.control->SetDynamicValue(base + "Number_CP_G", ParamTypeInt, &stored);
        // Checks the bound alone, not which permitted count a bad one becomes.
        EXPECT_LE(bench.Data().numControlPoints[2], 10u) << stored;
    }
    bench.control->SetDynamicValue(base + "Number_CP_G", ParamTypeInt, nullptr);
    // Painting walks the stored points, so it also has to cope with what the bad counts and the
    // null value left behind.
    PaintLac(bench.control);
}

TEST(LevelAndCurvesControl, HistogramBarsScaleToFivePercentAndNeverOverflow) {
    LacBench bench;
    // The module's histograms are red, green and blue.
    std::vector<double> zero(256, 0.0), red(256, 0.0), huge(256, 2.0e9);
    // Once cut to whole numbers the bins add up to 20 + 80 = 100, so each count is one percent.
    red[0] = 20;
    for (int i = 1; i <= 80; ++i) {
        red[i] = 1.9;  // truncated to 1
    }
    _lumoHistogram record{3, 256, {red.data(), zero.data(), zero.data(), nullptr}, nullptr};
    bench.control->SetDynamicValue("any", HistogramParam::kType, &record);
    // There are four slots though the record brings three; the last stays empty.
    ASSERT_EQ(bench.control->histogram.size(), 4u);
    EXPECT_EQ(bench.control->histogram[0][1], 1);
    EXPECT_TRUE(bench.control->histogram[3].empty());
    // Channel 1 is red, while the red histogram is in slot 0.
    bench.control->channel = 1;
    const wxBitmap picture = PaintLac(bench.control);
    EXPECT_EQ(PixelAt(picture, 6, 1), wxColour(48, 48, 48)) << "20 % of all: past the top";
    // One percent is a fifth of the five that fill the height, about 41 pixels up from the bottom:
    // row 200 is inside the bar, row 100 above it.
    EXPECT_EQ(PixelAt(picture, 7, 200), wxColour(48, 48, 48));
    EXPECT_EQ(PixelAt(picture, 7, 100), wxColour(27, 27, 27));

    // Bins of two thousand million reach the full height, no more, no less.
    record.values[0] = huge.data();
    bench.control->SetDynamicValue("any", HistogramParam::kType, &record);
    const wxBitmap full = PaintLac(bench.control);
    EXPECT_EQ(PixelAt(full, 9, 15), wxColour(48, 48, 48));
    EXPECT_EQ(PixelAt(full, 9, 3), wxColour(41, 41, 41));
}

}  // namespace
