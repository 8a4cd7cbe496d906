// Pellow's control point under the mouse: hit regions by role and muted rows, drags with
// detents, super selection, group clicks and the twirler.
#include <gtest/gtest.h>

#include "plugin/pellow/src/preview/tests/ControlPointTesting.h"

namespace pellow_control_point_mouse_test {

using pellow_control_point_testing::CP;
using Type = PreviewChildEvent::EventType;

// GoogleTest builds a new fixture object for each test, so muted rows, a changed scale or recorded
// events never carry over from one test to the next. The list, the definition, the listener and
// the view info all come from the second base, and the points a test creates are cleared with that
// list.
class ControlPointMouseTest : public ::testing::Test,
                              public pellow_control_point_testing::ControlPointFixture {};

// The table pairs a pointer position with the region and slider index expected there. The point
// answers within 6 pixels along its axis, yet (105, 104), only 5 across and 4 down, misses, so its
// region is not a square.
TEST_F(ControlPointMouseTest, HitRegionsOfASelectedPoint) {
    CP* point = Ready();
    struct Case {
        wxPoint at;
        bool expanded;
        CP::Region region;
        int slider;  // -1: not written
    } cases[] = {
        {{100, 100}, false, CP::RegionPoint, -1},
        {{106, 100}, false, CP::RegionPoint, -1},  // the edge counts
        {{105, 104}, false, CP::RegionNone, -1},
        {{175, 100}, false, CP::RegionSizeThumb, -1},
        {{169, 94}, false, CP::RegionSizeThumb, -1},  // grown by one
        {{168, 100}, false, CP::RegionSizeBar, -1},
        {{126, 98}, false, CP::RegionSizeBar, -1},
        {{125, 100}, false, CP::RegionNone, -1},
        {{116, 167}, false, CP::RegionTwirler, -1},  // below the four basic rows
        {{177, 115}, false, CP::RegionValueThumb, 0},
        {{170, 109}, false, CP::RegionValueThumb, 0},  // grown by two
        {{150, 115}, false, CP::RegionValueBar, 0},
        {{177, 160}, false, CP::RegionValueThumb, 3},
        {{177, 175}, false, CP::RegionNone, -1},  // the advanced part is folded away
        {{177, 175}, true, CP::RegionValueThumb, 4},
        {{177, 250}, true, CP::RegionValueThumb, 9},
        {{116, 257}, true, CP::RegionTwirler, -1},
    };
    // The index starts at -1 for every case. A region without a value slider must leave it so,
    // which shows that the hit test writes it for value thumbs and value bars alone.
    for (const Case& c : cases) {
        point->SetAdvancedState(c.expanded);
        int slider = -1;
        EXPECT_EQ(point->InternalHitTest(c.at, &info, false, &slider), c.region)
            << c.at.x << "," << c.at.y << " expanded " << c.expanded;
        EXPECT_EQ(slider, c.slider) << c.at.x << "," << c.at.y;
    }

    // A muted slider is never hit; the rows below it move up.
    point->SetAdvancedState(true);
    // With slider 5 gone, slider 6 takes its row at 190 and the last row moves from 250 to 235.
    // The twirler follows by the same 15 pixels, from 257 to 242.
    point->muteSlider(5, true);
    int slider = -1;
    EXPECT_EQ(point->InternalHitTest(wxPoint(177, 190), &info, false, &slider),
              CP::RegionValueThumb);
    EXPECT_EQ(slider, 6);
    EXPECT_EQ(point->InternalHitTest(wxPoint(177, 250), &info, false, nullptr), CP::RegionNone);
    EXPECT_EQ(point->InternalHitTest(wxPoint(116, 242), &info, false, nullptr), CP::RegionTwirler);
    // The index still holds 6 from the call above, so reading 1 afterwards proves that it was
    // written again. Row 115 now belongs to the second slider.
    point->muteSlider(0, true);
    EXPECT_EQ(point->InternalHitTest(wxPoint(177, 115), &info, false, &slider),
              CP::RegionValueThumb);
    EXPECT_EQ(slider, 1);

    // Selection is what opens the sliders: without it the size thumb's position hits nothing,
    // while the point itself can still be hit.
    point->Select(false);
    EXPECT_EQ(point->InternalHitTest(wxPoint(175, 100), &info, false, nullptr), CP::RegionNone);
    EXPECT_TRUE(point->HitTest(wxPoint(100, 100), &info, false));
}

// A leader of -1 makes the point standalone, its own number 3 makes it the leader, and any other
// number, here 7, a member. The three differ in reach: 8 pixels to the side still hits the
// unselected leader, while 7 already misses the standalone point.
TEST_F(ControlPointMouseTest, MembersAndUnselectedLeadersAreHitByTheirOwnSize) {
    CP* point = Point();
    point->SetNr(3);
    struct Case {
        int leader;
        wxPoint at;
        bool hit;
    } cases[] = {
        {-1, {106, 100}, true}, {-1, {107, 100}, false}, {-1, {108, 100}, false},
        {7, {103, 104}, true},  {7, {105, 104}, false},  {3, {108, 100}, true},
        {3, {107, 104}, false},
    };
    for (const Case& c : cases) {
        point->SetGroupLeader(c.leader);
        EXPECT_EQ(point->HitTest(c.at, &info, false), c.hit)
            << "leader " << c.leader << " at " << c.at.x << "," << c.at.y;
    }
    // A selected member has a size slider but no value rows or twirler.
    point->SetGroupLeader(7);
    point->Select(true);
    // The positions lie two pixels further left than for a standalone point: 173 instead of 175
    // for the size thumb, 175 instead of 177 for the first row and 114 instead of 116 for the
    // twirler.
    EXPECT_EQ(point->InternalHitTest(wxPoint(173, 100), &info, false, nullptr),
              CP::RegionSizeThumb);
    EXPECT_EQ(point->InternalHitTest(wxPoint(175, 115), &info, false, nullptr), CP::RegionNone);
    EXPECT_EQ(point->InternalHitTest(wxPoint(114, 167), &info, false, nullptr), CP::RegionNone);
}

// A pixel is worth 200 / 91 on the brightness track and 360 / 91 on the hue track. Eighteen pixels
// give 39.6, which Shift takes to 50, 10.4 away, rather than to 25, 14.6 away. Two hundred pixels
// on the hue track would give 791, so the value ends at the slider's maximum of 180.
TEST_F(ControlPointMouseTest, ShiftSnapsADraggedValueToTheNearerDetent) {
    CP* point = Ready();
    point->SetAdvancedState(true);
    struct Case {
        int row, slider, dx;
        long keys;
        double value;
    } cases[] = {
        {115, 0, 17, PreviewKeyShift, 25},  // 37.4: 12 and 12 from 25 and 50, the lower wins
        {115, 0, 18, PreviewKeyShift, 50},  // 39.6
        {115, 0, 18, 0, 40},                // to the nearest whole number without Shift
        {115, 0, -18, PreviewKeyShift, -50},
        {250, 9, 20, PreviewKeyShift, 60},   // 79.1
        {250, 9, 25, PreviewKeyShift, 120},  // 98.9
        {250, 9, 200, PreviewKeyShift, 180},
    };
    for (const Case& c : cases) {
        // Back to 0, so that the thumb sits at 177 again and each case's distance counts from the
        // same place.
        point->SetCtrl(static_cast<size_t>(c.slider), 0.0);
        heard.events.clear();
        Drag(point, wxPoint(177, c.row), wxPoint(177 + c.dx, c.row), c.keys);
        EXPECT_EQ(point->GetValue(c.slider), c.value) << c.slider << " by " << c.dx;
        const auto started = heard.Of(Type::EventSliderDragStarted);
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started[0].value, c.slider);
        // A drag may report several values on its way; the last one reported has to equal the
        // value the slider keeps.
        const auto values = heard.Of(Type::EventValue);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back().number, c.value);
    }
}

// Near the right edge the stack opens to the left, and moving left then raises a value. For the
// radius, 22 pixels of an 88-pixel track over a maximum of 100 add 25 to the initial 50.
TEST_F(ControlPointMouseTest, AStackOnTheLeftDragsTheOtherWay) {
    CP* point = Ready(wxPoint(900, 100));  // x0 884, tracks from 874
    Drag(point, wxPoint(874 - 46 - 3, 115), wxPoint(874 - 46 - 3 - 9, 115));
    EXPECT_EQ(point->GetValue(0), 20);  // 200 x 9 / 91 = 19.8
    heard.events.clear();
    // The size thumb at 874 - 10 - 44 .. : dragging left grows the radius.
    Drag(point, wxPoint(825, 100), wxPoint(803, 100));
    EXPECT_EQ(point->GetRadiusValue(), 75);
    EXPECT_EQ(heard.Of(Type::EventSliderDragStarted).at(0).value, CP::kElementSize);
}

// Pressing the bar changes the value at once and turns the press into a thumb drag, so the region
// reads as the thumb although the bar was hit. Moving on to the thumb's old centre at 176 brings
// the value back to 0.
TEST_F(ControlPointMouseTest, AClickOnATrackBringsTheThumbUnderThePointer) {
    CP* point = Ready();
    Press(point, wxPoint(150, 115));
    // The drag starts from the thumb's centre, 176: -26 pixels of 91 over a range of 200.
    EXPECT_EQ(point->GetValue(0), -57);
    EXPECT_EQ(point->GetRegion(), CP::RegionValueThumb);
    EXPECT_EQ(heard.Of(Type::EventSliderDragStarted).at(0).value, 0);
    Move(point, wxPoint(176, 115));
    EXPECT_EQ(point->GetValue(0), 0);
    Release(point, wxPoint(176, 115));

    // Beyond the thumb is no track: nothing happens.
    heard.events.clear();
    Press(point, wxPoint(190, 100));
    Release(point, wxPoint(190, 100));
    EXPECT_EQ(point->GetRadiusValue(), 50);
    EXPECT_TRUE(heard.Of(Type::EventSliderDragStarted).empty());
}

// The first click on an unselected point only selects it; the next one, on the now selected point,
// super-selects it and sends one event.
TEST_F(ControlPointMouseTest, ClicksSelectThenSuperSelectExceptForMembers) {
    CP* point = Point();
    point->HandleMouseMove(wxPoint(900, 500), &info, nullptr, false);
    Drag(point, wxPoint(100, 100), wxPoint(100, 100));
    EXPECT_TRUE(point->IsSelected());
    EXPECT_FALSE(point->superSelected);
    EXPECT_TRUE(heard.Of(Type::EventSuperSelected).empty());

    // Set to a slider beforehand, so that the click can be seen to put the element back to the
    // point itself.
    point->superSelectedElement = 3;
    Drag(point, wxPoint(100, 100), wxPoint(100, 100));
    EXPECT_TRUE(point->superSelected);
    EXPECT_EQ(point->superSelectedElement, CP::kElementPoint);
    EXPECT_EQ(heard.Of(Type::EventSuperSelected).size(), 1u);

    // The member is selected from the start, so its click is the one that would super-select a
    // standalone point.
    CP* member = Point(wxPoint(300, 300));
    member->SetNr(4);
    member->SetGroupLeader(1);
    member->Select(true);
    member->HandleMouseMove(wxPoint(900, 500), &info, nullptr, false);
    heard.events.clear();
    Drag(member, wxPoint(300, 300), wxPoint(300, 300));
    EXPECT_FALSE(member->superSelected);
    EXPECT_TRUE(heard.Of(Type::EventSuperSelected).empty());
}

TEST_F(ControlPointMouseTest, ALeaderReleasedWhereItWasPressedTellsItsGroup) {
    CP* point = Ready();
    point->SetNr(5);
    point->SetGroupLeader(5);
    Drag(point, wxPoint(100, 100), wxPoint(100, 100));
    // Only the places of press and release are compared, not the path between them. This detour
    // back to the start counts as the second click, and the drag that ends 30 pixels away adds
    // none.
    Press(point, wxPoint(100, 100));
    Move(point, wxPoint(140, 120));
    Move(point, wxPoint(100, 100));
    Release(point, wxPoint(100, 100));
    Drag(point, wxPoint(100, 100), wxPoint(130, 100));  // moved: no click
    const auto clicks = heard.Of(Type::EventGroupHeadClicked);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].value, 5);
    EXPECT_EQ(point->GetPos(), wxPoint(130, 100));

    point->SetGroupLeader(-1);  // standalone: never
    heard.events.clear();
    Drag(point, wxPoint(130, 100), wxPoint(130, 100));
    EXPECT_TRUE(heard.Of(Type::EventGroupHeadClicked).empty());
}

// At 1:2 a screen pixel covers two image pixels, so a drag by (10, -5) moves the point by (20,
// -10). The second drag runs far outside and is held to the image, whose last row is 599 for a
// height of 600.
TEST_F(ControlPointMouseTest, MovesFollowTheScaleAndStayOnTheVisibleImage) {
    info.scaleDen = 2;  // (100, 100) is at (50, 50)
    CP* point = Ready();
    Drag(point, wxPoint(50, 50), wxPoint(60, 45));
    EXPECT_EQ(point->GetPos(), wxPoint(120, 90));
    EXPECT_TRUE(point->ringDirty);
    Drag(point, wxPoint(60, 45), wxPoint(-300, 900));
    EXPECT_EQ(point->GetPos(), wxPoint(0, 599));
}

// Press and release need not be on the same pixel, just both on the twirler. The event's value is
// the new state: 1 for unfolded, 0 for folded.
TEST_F(ControlPointMouseTest, TheTwirlerTogglesOnlyWhenReleasedOnIt) {
    CP* point = Ready();
    Drag(point, wxPoint(116, 167), wxPoint(117, 168));
    EXPECT_TRUE(point->GetAdvancedState());
    auto toggled = heard.Of(Type::EventAdvancedToggled);
    ASSERT_EQ(toggled.size(), 1u);
    EXPECT_EQ(toggled[0].value, 1);

    // Expanded, the twirler sits below all ten rows.
    Press(point, wxPoint(116, 257));
    Move(point, wxPoint(300, 300));
    // Leaving the twirler lets go of it during the drag, before the button is released, and the
    // state stays as it was.
    EXPECT_FALSE(point->IsTwirlerHeld());
    Release(point, wxPoint(300, 300));
    EXPECT_TRUE(point->GetAdvancedState());

    Drag(point, wxPoint(116, 257), wxPoint(116, 257));
    EXPECT_FALSE(point->GetAdvancedState());
    toggled = heard.Of(Type::EventAdvancedToggled);
    // The events were not cleared in between, so a total of two also shows that the abandoned
    // press sent none.
    ASSERT_EQ(toggled.size(), 2u);
    EXPECT_EQ(toggled[1].value, 0);
}

}  // namespace pellow_control_point_mouse_test
