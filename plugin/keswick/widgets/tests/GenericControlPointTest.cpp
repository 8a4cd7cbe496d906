// The stand-alone control point: its sliders from a definition, hit regions,
// drags and their reports, and the parameter binding.
#include <gtest/gtest.h>

#include <vector>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildListeners.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/keswick/sharpening_ui/definitions/SharpeningCPDefinitions.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace generic_cp_test {

using CP = PreviewChildGenericControlPoint;

// One event as the recorder saw it. The name stays empty and the value 0.0 unless the event was a
// PreviewChildEventUpdateVal, so read those two only after checking the type, as Values() does.
struct Told {
    PreviewChildEvent::EventType type;
    wxString name;
    double value;
};

class Recorder : public PreviewUpdateListener {
public:
    // Copies the type, name and value out of the event at once, so the log holds no pointer to an
    // event after the call. The dynamic_cast gives null for events that carry no value, such as
    // redraw requests, and these are logged too.
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event, PreviewChildObject*,
                             const wxRect&) override {
        const auto* value = dynamic_cast<const PreviewChildEventUpdateVal*>(event);
        told.push_back({event->GetType(), value != nullptr ? value->GetParamName() : wxString(),
                        value != nullptr ? value->GetValue() : 0.0});
    }
    // Keeps just the value reports, in the order they came. A test can therefore ask for no value
    // reports and still see that told holds redraw events.
    std::vector<Told> Values() const {
        std::vector<Told> out;
        for (const Told& t : told) {
            if (t.type == PreviewChildEvent::EventValue) {
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<Told> told;
};

// The whole 1000 x 600 image shown at 1:1; a point at (100, 100) opens its
// panel to the right and down: stem column 116, bars from 126, label anchor
// 112, size row at y 100, slider rows at 115, 130, 145, 160. Size travel 90,
// value travel 95.
class GenericControlPointTest : public ::testing::Test {
protected:
    GenericControlPointTest() {
        // The maximum size is static and outlives the fixture, so the destructor sets it back to
        // 1.0. With 900 here, one pixel of the 90 pixel size travel stands for 10 units of radius.
        ControlPointDefinition::SetMaxSize(900);
        definitions["sharpening"] = GetSharpeningCPDefinition();
        // One slider whose range equals the value travel, so a pixel is a unit.
        plain.AddSlider("v", "V", "tip", 0, 95, "", "", "", true, 0, 1)->stickyPoints = {0, 10, 20};
        // Minimum and maximum are both 5, an empty range, where working out a thumb position from
        // the range would divide by zero.
        plain.AddSlider("flat", "F", "", 5, 5, "", "", "", false, 0, 1);
        definitions["plain"] = &plain;
        list.AddListener(&recorder);
        info.filterRect = info.visibleRect = wxRect(0, 0, 1000, 600);
    }
    ~GenericControlPointTest() override {
        // The recorder is declared after the list and so is destroyed before it; left registered,
        // the list would keep a pointer to a dead listener. The points go next, while the
        // definitions they refer to still exist, and only then is the sharpening definition
        // released.
        list.DeleteListener(&recorder);
        list.Clear();
        ReleaseSharpeningCPDefinition();
        ControlPointDefinition::SetMaxSize(1.0);
    }
    // The constructor itself enters the point in the list, as the count in the first test shows.
    // Tests just use the returned pointer and do not delete it; the destructor clears the list.
    CP* Point(const wxString& type = "sharpening", wxPoint at = wxPoint(100, 100)) {
        auto* point = new CP(&list, wxRect(0, 0, 1000, 600), wxFont(), at, &definitions, type);
        return point;
    }
    // A selected sharpening point, radius 450, opacity 100, already hovered.
    CP* Ready() {
        CP* point = Point();
        point->SetRadius(450);
        point->SetParam("opacity", 100);
        point->Select(true);
        // A move far from the point takes it out of its fresh state. Without it the first press
        // would drag the point itself wherever it landed, and no test could press a thumb or a
        // bar. Clearing the log afterwards drops the events of the setup.
        point->HandleMouseMove(wxPoint(500, 500), &info, nullptr, false);
        recorder.told.clear();
        return point;
    }
    // A whole gesture with one drag step, released where the drag ended. The keys are passed
    // through info and stay down for all three calls; they are reset at the end so that the next
    // gesture starts without them.
    void Drag(CP* point, wxPoint from, wxPoint to, long keys = 0) {
        info.modifierKeys = keys;
        point->HandleMouseDown(from, &info, nullptr, false);
        point->HandleMouseDrag(to, &info, nullptr);
        point->HandleMouseUp(to, &info, nullptr, false);
        info.modifierKeys = 0;
    }

    // Holds bare pointers: one to the member below, one to the shared sharpening definition. As
    // this and plain are declared before the list, both are destroyed after it.
    ControlPointDefinitionHash definitions;
    ControlPointDefinition plain{"plain", ""};
    PreviewChildObjectList list{0, "points"};
    Recorder recorder;
    td_PreviewInfo info;
};

TEST_F(GenericControlPointTest, TakesItsSlidersAndGeometryFromTheDefinition) {
    CP* point = Point();
    EXPECT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(point->GetNrOfCtrls(), 4u);
    EXPECT_EQ(point->GetMaximumRadius(), 900);
    EXPECT_EQ(point->GetAdvancedIndex(), 1);
    EXPECT_TRUE(point->AutoHide());
    EXPECT_FALSE(point->GetAdvancedState());
    EXPECT_EQ(point->GetRegion(), -1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(point->GetValue(i), 0.0) << i;  // never what the memory held
    }
    const CP::Geometry& g = point->GetGeometry();
    EXPECT_EQ(g.r, 5);
    EXPECT_EQ(g.S, 4);
    EXPECT_EQ(g.w, 5);
    EXPECT_EQ(g.N, 3);
    EXPECT_EQ(g.Ls(), 90);
    EXPECT_EQ(g.Lv(), 95);
    EXPECT_GT(g.widestValueText, 0);
    EXPECT_EQ(point->PanelHeight(), 63);
    // Folded, the panel shows just the sliders before the advanced index, here 1 and so one row.
    // Unfolded it shows all four.
    EXPECT_EQ(point->ShownRows(), 1);
    point->SetAdvancedState(true);
    EXPECT_EQ(point->ShownRows(), 4);

    // Value texts at and between the ends.
    _SliderDefinition s;
    s.isInteger = true;
    s.unit = "%";
    s.minimum = -5;
    s.maximum = 5;
    s.minimumText = "off";
    // The text for an end is added in brackets only when the value sits on that end and the
    // definition has a text for it. The maximum has none yet, so 5 gives the bare "5%".
    EXPECT_EQ(CP::ValueText(s, -5), "-5% (off)");
    EXPECT_EQ(CP::ValueText(s, 5), "5%");
    s.isInteger = false;
    s.maximumText = "full";
    // Sliders that are not integer print two decimals, so 5 becomes 5.00 and 1.234 becomes 1.23,
    // where neither end text applies.
    EXPECT_EQ(CP::ValueText(s, 5), "5.00% (full)");
    EXPECT_EQ(CP::ValueText(s, 1.234), "1.23%");
}

TEST_F(GenericControlPointTest, UnknownOrEmptyTypeGivesAPointWithoutSliders) {
    for (const char* type : {"", "nonesuch"}) {
        CP* point = Point(type);
        EXPECT_EQ(point->GetDefinition(), nullptr) << type;
        EXPECT_EQ(point->GetNrOfCtrls(), 0u);
        EXPECT_EQ(point->GetMaximumRadius(), 1.0);
        EXPECT_EQ(point->GetAdvancedIndex(), -1);
        EXPECT_EQ(point->GetParam("opacity"), -1);
        // The size needs no slider and is kept even without a definition, clamped to the maximum
        // radius. That is 1.0 here, so 5 is stored as 1.0, while an unknown name such as opacity
        // reads as -1.
        point->SetParam("size", 5);
        EXPECT_EQ(point->GetParam("size"), 1.0);
        point->Select(true);
        EXPECT_EQ(point->InternalHitTest(wxPoint(100, 100), &info, false, nullptr),
                  CP::RegionPoint);
        Drag(point, wxPoint(100, 100), wxPoint(140, 90));
        EXPECT_EQ(point->GetPos(), wxPoint(140, 90));
        // Drawing only has to get through without a definition, with the point selected; the
        // picture itself is not looked at.
        const wxBitmap shot = lumo::guitest::RenderToBitmap(300, 300, [&](wxDC& dc) {
            point->Draw(dc, wxRect(0, 0, 1000, 600), &info, true, true, true);
        });
        (void)shot;
    }
    // Looking up a missing name leaves an empty entry, as the map does.
    EXPECT_TRUE(definitions.count("nonesuch") == 1 && definitions["nonesuch"] == nullptr);
}

// Radius 450 of 900 puts the size thumb 45 pixels into the travel, from 126 + 45 = 171. Opacity
// 100 of 200 gives 47.5 of 95, rounded to 48, so its thumb starts at 174. The point has radius 5
// and 5 itself is outside: x 104 hits, 105 does not. Rows are 15 apart, so unfolding three more
// moves the twirler from y 122 to 167.
TEST_F(GenericControlPointTest, HitRegionsOfASelectedPointPanelRightAndBelow) {
    CP* point = Ready();
    struct Case {
        wxPoint at;
        bool expanded;
        CP::Region region;
        int slider;  // -1: not written
    } cases[] = {
        {{100, 100}, false, CP::RegionPoint, -1},
        {{104, 100}, false, CP::RegionPoint, -1},
        {{105, 100}, false, CP::RegionNone, -1},
        {{175, 100}, false, CP::RegionSizeThumb, -1},  // thumb at 171..179
        {{170, 95}, false, CP::RegionSizeThumb, -1},   // grown by one pixel
        {{169, 100}, false, CP::RegionSizeBar, -1},
        {{126, 98}, false, CP::RegionSizeBar, -1},
        {{125, 100}, false, CP::RegionNone, -1},
        {{116, 122}, false, CP::RegionTwirler, -1},  // below the one shown row
        {{177, 115}, false, CP::RegionValueThumb, 0},
        {{150, 115}, false, CP::RegionValueBar, 0},
        {{108, 115}, false, CP::RegionSliderIcon, 0},
        {{177, 145}, false, CP::RegionNone, -1},  // advanced row folded away
        {{177, 145}, true, CP::RegionValueThumb, 2},
        {{116, 167}, true, CP::RegionTwirler, -1},
        {{116, 122}, true, CP::RegionNone, -1},
    };
    for (const Case& c : cases) {
        // Set for each case, because the folding state stays on the point from one case to the
        // next.
        point->SetAdvancedState(c.expanded);
        // Preset to -1 since the hit test writes the slider index only for the regions of a value
        // row; a leftover index from the case before would hide a wrong write.
        int slider = -1;
        EXPECT_EQ(point->InternalHitTest(c.at, &info, false, &slider), c.region)
            << c.at.x << "," << c.at.y << " expanded " << c.expanded;
        EXPECT_EQ(slider, c.slider) << c.at.x << "," << c.at.y;
    }
    // Once deselected the point has no panel to hit. The place of the size thumb counts as empty,
    // and only the point itself still answers.
    point->Select(false);
    EXPECT_EQ(point->InternalHitTest(wxPoint(175, 100), &info, false, nullptr), CP::RegionNone);
    EXPECT_TRUE(point->HitTest(wxPoint(100, 100), &info, false));
    EXPECT_FALSE(point->HitTest(wxPoint(175, 100), &info, false));
}

TEST_F(GenericControlPointTest, CursorsAndHoverFollowTheRegion) {
    CP* point = Point();
    point->SetRadius(450);
    point->SetParam("opacity", 100);
    lumo::guitest::TestFrame frame;
    struct Case {
        wxPoint at;
        long keys;
        bool selected;
        int cursor, hover;
    } cases[] = {
        {{100, 100}, 0, false, 3, CP::HoverPoint},
        {{100, 100}, PreviewKeyAlt, false, 4, CP::HoverPoint},
        {{175, 100}, 0, false, 0, CP::HoverNone},  // an unselected point's panel
        {{175, 100}, 0, true, 1, CP::HoverSize},
        {{150, 115}, 0, true, 2, CP::HoverSlider},
        {{108, 115}, 0, true, 0, CP::HoverSlider},  // kind 0: the window keeps its cursor
        {{116, 122}, 0, true, 5, CP::HoverTwirler},
        {{500, 500}, 0, true, 0, CP::HoverNone},
    };
    // The hover state is coarser than the region: a bar and an icon of the same row both give
    // HoverSlider. The cursor kind still tells them apart, 2 for the bar and 0 for the icon. On
    // the point, Alt changes the kind from 3 to 4 but not the hover state.
    for (const Case& c : cases) {
        point->Select(c.selected);
        info.modifierKeys = c.keys;
        point->HandleMouseMove(c.at, &info, frame.frame(), false);
        EXPECT_EQ(point->GetCursorKind(), c.cursor) << c.at.x << "," << c.at.y;
        EXPECT_EQ(point->GetHoverState(), c.hover) << c.at.x << "," << c.at.y;
    }
    // Hovers the point first so that leaving has something to clear. Afterwards the region is
    // RegionNone and not the -1 of a fresh point, so a later press is hit tested as usual.
    point->HandleMouseMove(wxPoint(100, 100), &info, frame.frame(), false);
    point->HandleMouseLeave(wxPoint(0, 0), &info, frame.frame());
    EXPECT_EQ(point->GetHoverState(), CP::HoverNone);
    EXPECT_EQ(point->GetRegion(), CP::RegionNone);
}

TEST_F(GenericControlPointTest, AFreshPointIsDraggedByItsFirstPressAndStaysOnTheVisibleImage) {
    CP* point = Point("sharpening", wxPoint(500, 300));
    // The press lands nowhere near the point: it moves it all the same.
    info.modifierKeys = PreviewKeyCommand;
    point->HandleMouseDown(wxPoint(10, 10), &info, nullptr, false);
    EXPECT_TRUE(point->IsSelected());
    point->HandleMouseDrag(wxPoint(30, 5), &info, nullptr);
    // The point moves by the distance from the press, not to the mouse: from (10, 10) to (30, 5)
    // is (20, -5), and (500, 300) becomes (520, 295).
    EXPECT_EQ(point->GetPos(), wxPoint(520, 295));
    EXPECT_TRUE(point->GetSizeIndicator());
    point->HandleMouseDrag(wxPoint(5000, 5000), &info, nullptr);
    // The position is held on the last pixel of the 1000 x 600 image, which is 999 and 599, one
    // less than the width and height.
    EXPECT_EQ(point->GetPos(), wxPoint(999, 599));
    point->HandleMouseDrag(wxPoint(-5000, -5000), &info, nullptr);
    EXPECT_EQ(point->GetPos(), wxPoint(0, 0));
    point->HandleMouseUp(wxPoint(-5000, -5000), &info, nullptr, false);
    EXPECT_FALSE(point->GetSizeIndicator());
    EXPECT_FALSE(point->ColourValid());
    int selects = 0, indicators = 0;
    for (const Told& t : recorder.told) {
        // Each comparison adds 0 or 1. Three drag steps follow the one press, so a point that
        // selected itself again while moving would push the count above 1.
        selects += t.type == PreviewChildEvent::EventSelected;
        indicators += t.type == PreviewChildEvent::EventSizeIndicatorShow ||
                      t.type == PreviewChildEvent::EventSizeIndicatorHide ||
                      t.type == PreviewChildEvent::EventPositionIndicator;
    }
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(indicators, 4);  // three moves and the release
}

TEST_F(GenericControlPointTest, ValueDragsSnapRoundAndReportOnlyChanges) {
    CP* point = Point("plain");
    point->Select(true);
    // Takes the point out of its fresh state, as Ready() does; otherwise the first drag below
    // would move the point instead of the thumb.
    point->HandleMouseMove(wxPoint(500, 500), &info, nullptr, false);
    // Value 0 puts the thumb at the bar start: 126..130 on the row at 115.
    struct Case {
        int dx;
        long keys;
        double expected;
    } cases[] = {
        {19, 0, 19},
        {5, PreviewKeyShift, 0},    // halfway between 0 and 10: the lower point
        {6, PreviewKeyShift, 10},   // nearer the upper point
        {50, PreviewKeyShift, 50},  // outside every sticky interval
        {-30, 0, 0},                // clamped at the minimum
        {400, 0, 95},               // and at the maximum
    };
    for (const Case& c : cases) {
        // Puts the thumb back under x 128, the centre of 126..130, so that dx alone decides the
        // result. The log is cleared after that, so it holds just the events of the gesture.
        point->SetParam("v", 0);
        recorder.told.clear();
        Drag(point, wxPoint(128, 115), wxPoint(128 + c.dx, 115), c.keys);
        EXPECT_EQ(point->GetParam("v"), c.expected) << c.dx;
        const std::vector<Told> values = recorder.Values();
        if (c.expected == 0) {
            EXPECT_TRUE(values.empty()) << c.dx;  // ended on the stored value
        } else {
            // The gesture has a drag and a release at the same place but gives one report: the
            // release finds the value already stored and does not tell it again.
            ASSERT_EQ(values.size(), 1u) << c.dx;
            EXPECT_EQ(values[0].name, "v");
            EXPECT_EQ(values[0].value, c.expected);
        }
        EXPECT_FALSE(recorder.told.empty()) << c.dx;  // redraws are asked for anyway
    }
}

TEST_F(GenericControlPointTest, IntegerSlidersRoundToWholeStepsCuttingNegativesTowardZero) {
    _SliderDefinition s;
    struct Case {
        bool integer;
        double step, value, expected;
    } cases[] = {
        {true, 0, 37.6, 38},      {true, 0, 37.4, 37},      {true, 0, -37.6, -37},
        {true, 0, -37.4, -37},    {true, 0.5, 37.6, 38},    {true, 5, 12.5, 15},
        {false, 0, 1.234, 1.234}, {false, 0.25, 1.3, 1.25},
    };
    // Positive values go to the nearest step, with halves going up: 12.5 in steps of 5 is 15.
    // Negative ones lose their fraction, so -37.6 gives -37 and not -38. An integer slider with
    // step 0 works in whole numbers; without the integer flag, step 0 leaves the value as it is.
    for (const Case& c : cases) {
        s.isInteger = c.integer;
        s.step = c.step;
        EXPECT_DOUBLE_EQ(CP::RoundToStep(s, c.value), c.expected) << c.value << " " << c.step;
    }
    struct SnapCase {
        std::vector<int> points;
        double u, expected;
    } snaps[] = {
        {{0, 10, 20}, 5, 0},
        {{0, 10, 20}, 15, 10},
        {{0, 10, 20}, 16, 20},
        {{0, 10, 20}, 10, 10},
        {{0, 10, 20}, 25, 25},
        {{10}, 11, 11},
        {{}, 3, 3},
    };
    // Snapping happens between two neighbouring sticky points. Halfway goes to the lower one, so
    // 15 gives 10 while 16 gives 20. A value past the last point is left alone, and a single point
    // or an empty list makes no interval, so 11 and 3 come back unchanged.
    for (const SnapCase& c : snaps) {
        EXPECT_EQ(CP::Snap(c.points, c.u), c.expected) << c.u;
    }
}

TEST_F(GenericControlPointTest, ABarPressBringsTheThumbUnderTheMouseAtOnce) {
    CP* point = Ready();  // opacity 100 of 200: thumb centre at 176
    point->HandleMouseDown(wxPoint(150, 115), &info, nullptr, false);
    // The press lands on the bar but the region is already the thumb's, so a drag that follows
    // goes on as a thumb drag without a second press.
    EXPECT_EQ(point->GetRegion(), CP::RegionValueThumb);
    // 100 - 200 * 26 / 95 = 45.26, rounded to 45.
    EXPECT_EQ(point->GetParam("opacity"), 45);
    ASSERT_EQ(recorder.Values().size(), 1u);
    point->HandleMouseUp(wxPoint(150, 115), &info, nullptr, false);

    // The size bar: radius 450 of 900 puts the thumb centre at 175.
    recorder.told.clear();
    point->HandleMouseDown(wxPoint(140, 100), &info, nullptr, false);
    EXPECT_EQ(point->GetRegion(), CP::RegionSizeThumb);
    // The thumb centre moves from 175 to 140, which is 35 of 90 pixels or 350 of 900, and leaves a
    // radius of 100. The size is not rounded to a whole number, hence the comparison as doubles.
    EXPECT_DOUBLE_EQ(point->GetParam("size"), 450 - 35.0 / 90 * 900);
    point->HandleMouseUp(wxPoint(140, 100), &info, nullptr, false);
}

TEST_F(GenericControlPointTest, SizeDragsStayWithinTheirLimitsAndSnapToPercentages) {
    CP* point = Ready();
    struct Case {
        int dx;
        long keys;
        double expected;
    } cases[] = {
        {9, 0, 540},                             // 90 px of travel span 900
        {-1000, 0, 0.01},                        // never below 0.01
        {1000, 0, 900},                          // nor above the maximum
        {13, PreviewKeyShift, 900 * 0.6 + 0.5},  // 64.4 % snaps to 60 %
    };
    // Without Shift, 9 pixels add 9 / 90 * 900 = 90 to the 450. With Shift, 13 pixels give 580,
    // which is 64.4 % of 900; it snaps to 540, and the stored radius ends half a unit above that.
    for (const Case& c : cases) {
        point->SetRadius(450);
        recorder.told.clear();
        Drag(point, wxPoint(175, 100), wxPoint(175 + c.dx, 100), c.keys);
        EXPECT_DOUBLE_EQ(point->GetRadiusValue(), c.expected) << c.dx;
        ASSERT_FALSE(recorder.Values().empty()) << c.dx;
        EXPECT_EQ(recorder.Values().back().name, "size");
    }
    // A fractional radius is told on every step, even without a change.
    point->SetParam("size", 100.5);
    recorder.told.clear();
    info.modifierKeys = 0;
    // 100.5 of 900 is 10.05 pixels of travel, so the thumb starts at 126 + 10 = 136 and the press
    // takes its left edge. The two drags stay on that spot, and each still gives one report.
    point->HandleMouseDown(wxPoint(136, 100), &info, nullptr, false);  // thumb at 10
    point->HandleMouseDrag(wxPoint(136, 100), &info, nullptr);
    point->HandleMouseDrag(wxPoint(136, 100), &info, nullptr);
    EXPECT_EQ(recorder.Values().size(), 2u);
    point->HandleMouseUp(wxPoint(136, 100), &info, nullptr, false);
}

TEST_F(GenericControlPointTest, PanelOnTheLeftMirrorsTheDrag) {
    CP* point = Point("sharpening", wxPoint(990, 100));
    point->SetParam("opacity", 100);
    point->SetRadius(450);
    point->Select(true);
    point->HandleMouseMove(wxPoint(0, 0), &info, nullptr, false);
    // At x 990 there is no room for the panel on the right, so the layout runs the other way: dir
    // is -1 and offsets are subtracted from the bar start bx instead of added.
    const CP::Layout l = point->Place(&info);
    ASSERT_EQ(l.dir, -1);
    EXPECT_EQ(l.bx, 990 - 16 - 10);
    // The opacity thumb lies left of the bar start by its offset of 48.
    const wxPoint thumb(l.bx - 48 - 1, 115);
    ASSERT_EQ(point->InternalHitTest(thumb, &info, false, nullptr), CP::RegionValueThumb);
    // With the panel mirrored, moving right lowers the value: 19 of 95 pixels is a fifth of the
    // range of 200, so 100 falls by 40 to 60.
    Drag(point, thumb, thumb + wxPoint(19, 0));
    EXPECT_EQ(point->GetParam("opacity"), 60);
}

TEST_F(GenericControlPointTest, EmptyRangeSliderSitsAtItsStartWithoutDividing) {
    CP* point = Point("plain");
    point->Select(true);
    point->HandleMouseMove(wxPoint(0, 0), &info, nullptr, false);
    point->SetParam("flat", 9);
    EXPECT_EQ(point->GetParam("flat"), 5);
    EXPECT_EQ(point->ValueOffset(1), 0);
    // The flat slider is the second row, at y 130. With offset 0 its thumb covers the bar start at
    // 126..130, so it can be taken hold of, but 72 pixels of dragging leave the value at 5 and
    // nothing is reported.
    EXPECT_EQ(point->InternalHitTest(wxPoint(128, 130), &info, false, nullptr),
              CP::RegionValueThumb);
    Drag(point, wxPoint(128, 130), wxPoint(200, 130));
    EXPECT_EQ(point->GetParam("flat"), 5);
    EXPECT_TRUE(recorder.Values().empty());
}

TEST_F(GenericControlPointTest, TwirlerFoldsOnlyWhenPressedAndReleasedOnIt) {
    CP* point = Ready();
    const wxPoint twirler(116, 122);
    point->HandleMouseDown(twirler, &info, nullptr, false);
    EXPECT_TRUE(point->IsTwirlerHeld());
    // Holding the twirler depends on where the mouse is now, not just on the press. Dragging off
    // it lets go, and a release out there does not fold. In the second gesture the mouse stays on
    // it, so the release does.
    point->HandleMouseDrag(wxPoint(300, 300), &info, nullptr);
    EXPECT_FALSE(point->IsTwirlerHeld());
    point->HandleMouseUp(wxPoint(300, 300), &info, nullptr, false);
    EXPECT_FALSE(point->GetAdvancedState());

    point->HandleMouseDown(twirler, &info, nullptr, false);
    point->HandleMouseDrag(twirler, &info, nullptr);
    EXPECT_TRUE(point->IsTwirlerHeld());
    point->HandleMouseUp(twirler, &info, nullptr, false);
    EXPECT_TRUE(point->GetAdvancedState());
    // Unfolded, the twirler lies below the fourth row.
    point->HandleMouseDown(wxPoint(116, 167), &info, nullptr, false);
    point->HandleMouseUp(wxPoint(116, 167), &info, nullptr, false);
    EXPECT_FALSE(point->GetAdvancedState());
}

TEST_F(GenericControlPointTest, DuplicateAndTheParameterBinding) {
    CP* point = Ready();
    // Chosen to show what the copy does with it: the copy's radius loses its fraction and becomes
    // 12, while the original keeps its own until it is set again below.
    point->SetParam("size", 12.7);
    point->SetParam("structure", -40);
    point->SetParam("focus", 500);
    EXPECT_EQ(point->GetParam("focus"), 100);
    point->SetAdvancedState(true);
    point->SetNr(0);
    // The number and the group leader are both 0, so the point is the head of its own group. The
    // copy must not take that over.
    point->SetGroupLeader(0);
    auto* copy = static_cast<CP*>(point->Duplicate());
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(copy->GetRadiusValue(), 12);
    EXPECT_EQ(copy->GetParam("structure"), -40);
    EXPECT_EQ(copy->GetParam("opacity"), 100);
    EXPECT_EQ(copy->GetPos(), point->GetPos());
    EXPECT_FALSE(copy->IsSelected());
    EXPECT_FALSE(copy->GetAdvancedState());
    EXPECT_EQ(copy->GetGroupLeader(), -1) << "a copy of a head is in no group";

    const double half = 0.5, big = 9.0;
    const long forty = 40, huge = 5000, thirty = 30;
    recorder.told.clear();
    // For the size, a double is a fraction of the maximum radius, so 0.5 of 900 is 450, while an
    // integer is the radius itself and is clamped to 900. For sliders both types carry the plain
    // value, as the 30 and the 9.0 for diffusion show.
    point->SetDynamicValue("KSW.Handle[0].size", ParamTypeDouble, &half);
    EXPECT_EQ(point->GetRadiusValue(), 450);
    point->SetDynamicValue("KSW.Handle[0].size", ParamTypeInt, &forty);
    EXPECT_EQ(point->GetRadiusValue(), 40);
    // The bare name reaches the same value as the name with the prefix.
    point->SetDynamicValue("size", ParamTypeInt, &huge);
    EXPECT_EQ(point->GetRadiusValue(), 900);
    point->SetDynamicValue("KSW.Handle[0].diffusion", ParamTypeInt, &thirty);
    EXPECT_EQ(point->GetParam("diffusion"), 30);
    point->SetDynamicValue("KSW.Handle[0].diffusion", ParamTypeDouble, &big);
    EXPECT_EQ(point->GetParam("diffusion"), 9);
    // Ignored: other types, a null value, texts, names without a slider.
    point->SetDynamicValue("KSW.Handle[0].diffusion", ParamTypeBool, &forty);
    point->SetDynamicValue("KSW.Handle[0].diffusion", ParamTypeInt, nullptr);
    point->SetDynamicValue("KSW.Handle[0].type", ParamTypeString, "sharpening");
    point->SetDynamicValue("KSW.Handle[0].nothing", ParamTypeInt, &forty);
    EXPECT_EQ(point->GetParam("diffusion"), 9);
    EXPECT_EQ(point->GetParam("nothing"), -1);
    // None of the calls since the log was cleared told the listeners anything, including those
    // that changed a value. A value set through the binding therefore does not come back as a
    // report.
    EXPECT_TRUE(recorder.told.empty());
    // The type is fixed when the point is made; setting another one later leaves the name as it
    // was.
    point->SetType("selection");
    EXPECT_EQ(point->GetTypeName(), "sharpening");
}

TEST_F(GenericControlPointTest, PositionRulesOfTheOverlayObject) {
    CP* point = Point();
    point->SetPos(wxPoint(-4, 2000));
    EXPECT_EQ(point->GetPos(), wxPoint(0, 599));
    // The rectangle is 3 x 3 pixels around the position. It is not cut to the image, so its origin
    // can be -1 when the point sits on the edge.
    EXPECT_EQ(point->GetRect(), wxRect(-1, 598, 3, 3));
    EXPECT_TRUE(point->IsVisible(&info));
    // Visibility depends on the visible part, not on the whole image: (0, 599) lies in the full
    // 1000 x 600 but outside the rectangle from 10 to 110.
    info.visibleRect = wxRect(10, 10, 100, 100);
    EXPECT_FALSE(point->IsVisible(&info));
}

}  // namespace generic_cp_test
