/*
 * Drives control points with mouse calls at fixed pixel positions and compares their state with
 * the events that their list passes to a recording listener. The first fixture has one list with a
 * recorder and makes points on demand; the second has two lists joined by a select and a value
 * listener, to see changes spread between points. Slider drags need a fixed order: an enter call
 * to set the hovered region, then the press, the drag and the release. Expected numbers follow
 * from the panel's pixel layout, so a change to that layout moves them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildListeners.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/controlpoint/PreviewChildNoiseControlPoint.h"

namespace control_point_test {

using Region = PreviewChildControlPoint::Region;

// What a list tells its listeners.
struct Told {
    PreviewChildEvent::EventType type;
    // Stays false for events that are not a PreviewChildEventUpdate, just as name stays empty and
    // value 0 for events that carry no value.
    bool parChanged;
    wxString name;
    double value;
};

// Copies what it needs out of each event instead of keeping the pointer, since an event may be a
// local of the sender and gone once the call returns.
class Recorder : public PreviewUpdateListener {
public:
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event, PreviewChildObject*,
                             const wxRect&) override {
        // A dynamic_cast on a pointer gives null when the event is of another class, so each
        // result is tested before its fields are read.
        const auto* update = dynamic_cast<const PreviewChildEventUpdate*>(event);
        const auto* value = dynamic_cast<const PreviewChildEventUpdateVal*>(event);
        told.push_back({event->GetType(), update != nullptr && update->ParChanged(),
                        value != nullptr ? value->GetParamName() : wxString(),
                        value != nullptr ? value->GetValue() : 0.0});
    }
    // Filters by type and keeps the order of arrival. Tests that care about the order between
    // different types read told itself.
    std::vector<Told> Of(PreviewChildEvent::EventType type) const {
        std::vector<Told> out;
        for (const Told& t : told) {
            if (t.type == type) {
                out.push_back(t);
            }
        }
        return out;
    }
    std::vector<Told> told;
};

// The preview's record for a 1000 x 600 filter rectangle shown whole at 1:1.
td_PreviewInfo WholeInfo(long keys = 0) {
    td_PreviewInfo info;
    // Both rectangles are the same here, so nothing is scrolled out of view; the marker drag test
    // narrows visibleRect to tell the two apart.
    info.filterRect = info.visibleRect = wxRect(0, 0, 1000, 600);
    info.modifierKeys = keys;
    return info;
}

// Keeps one list with the recorder attached for the whole test. Tests delete the points they
// create, and the destructor clears whatever the list still holds.
class ControlPointTest : public ::testing::Test {
protected:
    ControlPointTest() { list.AddListener(&recorder); }
    ~ControlPointTest() override {
        // The recorder is declared after the list and so is destroyed before it. Taking it off
        // first keeps the list from holding a dangling listener, and the clearing goes unrecorded.
        list.DeleteListener(&recorder);
        list.Clear();
    }
    // A noise point at (100, 100) with radius 450 and values 100 and 50; its
    // panel opens to the right and down, its inner edge at x 116.
    PreviewChildNoiseControlPoint* Point(bool selected = true) {
        auto* point = new PreviewChildNoiseControlPoint(&list, area, wxFont(), wxPoint(100, 100));
        point->SetRadius(450);
        point->SetCtrl(size_t(0), 100);
        point->SetCtrl(size_t(1), 50);
        if (selected) {
            point->Select(true);
        }
        // Drops the events caused by the setup, so that a test counts just those from its own
        // actions.
        recorder.told.clear();
        return point;
    }

    wxRect area{0, 0, 1000, 600};
    PreviewChildObjectList list{0, "points"};
    Recorder recorder;
    td_PreviewInfo info = WholeInfo();
};

TEST_F(ControlPointTest, TheNoisePointsSlidersAndRanges) {
    PreviewChildNoiseControlPoint* point = Point();
    // 0.9 of the area's longer side, 1000.
    EXPECT_EQ(point->GetMaxRadius(), 900);
    EXPECT_EQ(point->GetNrOfCtrls(), 2u);
    EXPECT_EQ(point->GetRadiusParam(), "radius");
    const std::vector<double> snaps{0, 25, 50, 75, 100, 150, 200};
    const char* names[] = {"contrast", "colour"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(point->GetMin(i), 0);
        EXPECT_EQ(point->GetMax(i), 200);
        EXPECT_EQ(point->GetMinOpt(i), 0);
        EXPECT_EQ(point->GetMaxOpt(i), 100);
        EXPECT_EQ(point->GetParamID(i), names[i]);
        EXPECT_EQ(point->GetSnapValues(i), snaps);
    }
    // Without a text table the product's English labels stand.
    EXPECT_EQ(point->GetLabel(0), "Contrast Noise");
    EXPECT_EQ(point->GetLabel(1), "Color Noise");
    EXPECT_TRUE(point->AutoHide());
    // The rectangle covers the marker's centre and one pixel around it, 99 to 101 on both axes;
    // neither the radius nor the open panel widens it.
    EXPECT_EQ(point->GetRect(), wxRect(99, 99, 3, 3));
}

// Probes single pixels of the marker and of the panel's three rows, which lie 15 pixels apart at y
// 100, 115 and 130. The marker can be hit in both states, the panel just while the point is
// selected.
TEST_F(ControlPointTest, HitRegionsOfTheMarkerAndThePanel) {
    struct Case {
        wxPoint p;
        Region region;
        int slider;  // -1: none stored
        bool selected;
    };
    // Thumb positions follow from the values. Slider 0 at 100 of 200 is offset by about 47 of 95
    // pixels from x 126, so x 176 hits its thumb; slider 1 at 50 is offset by about 23, so x 152
    // does.
    const Case cases[] = {
        {{100, 100}, Region::RegionPoint, -1, false},
        {{103, 103}, Region::RegionPoint, -1, false},  // squared distance 18 < 25
        {{104, 103}, Region::RegionNone, -1, false},   // 25 is outside
        {{176, 100}, Region::RegionNone, -1, false},   // no panel while unselected
        {{104, 103}, Region::RegionNone, -1, true},
        {{176, 100}, Region::RegionRadiusThumb, -1, true},
        {{171, 95}, Region::RegionRadiusThumb, -1, true},  // the grown box's corner
        {{130, 100}, Region::RegionRadiusTrack, -1, true},
        {{176, 115}, Region::RegionValueThumb, 0, true},
        {{140, 115}, Region::RegionValueTrack, 0, true},
        {{108, 115}, Region::RegionValueIcon, 0, true},
        {{152, 130}, Region::RegionValueThumb, 1, true},
        {{130, 130}, Region::RegionValueTrack, 1, true},
        {{108, 130}, Region::RegionValueIcon, 1, true},
        {{185, 115}, Region::RegionNone, -1, true},  // past the value thumb
        {{300, 300}, Region::RegionNone, -1, true},
    };
    for (const Case& c : cases) {
        PreviewChildNoiseControlPoint* point = Point(c.selected);
        // Starts at -1 so that the cases without a slider show that the hit test leaves the index
        // alone.
        int index = -1;
        EXPECT_EQ(point->InternalHitTest(c.p, &info, false, &index), c.region)
            << c.p.x << "," << c.p.y << (c.selected ? " selected" : "");
        EXPECT_EQ(index, c.slider) << c.p.x << "," << c.p.y;
        // The plain hit test must agree with the detailed one: a hit is any region other than
        // RegionNone.
        EXPECT_EQ(point->HitTest(c.p, &info, false), c.region != Region::RegionNone);
        delete point;
    }
}

// The placement number acts as two bits: 1 for opening to the right, 2 for opening downwards. A
// marker at (100, 100) has room for both and gives 3; at (990, 590) it has neither and gives 0.
TEST_F(ControlPointTest, ThePanelOpensTowardsTheRoomThereIs) {
    struct Case {
        wxPoint pos;
        unsigned char placement;
        int firstRowY;
    };
    // Downwards, the first row is 100 + 15 = 115. Upwards, the last row is 590 - 15 = 575 and the
    // first one 15 higher, 560, so slider 0 stays on top either way.
    const Case cases[] = {
        {{100, 100}, 3, 115},
        {{990, 100}, 2, 115},
        {{100, 590}, 1, 560},  // above: the rows end one row above the marker
        {{990, 590}, 0, 560},
    };
    for (const Case& c : cases) {
        auto* point = new PreviewChildNoiseControlPoint(&list, area, wxFont(), c.pos);
        const wxPoint s = point->CalcPosInImg(c.pos, &info);
        EXPECT_EQ(point->GetDrawMode(s, &info), c.placement) << c.pos.x << "," << c.pos.y;
        const auto placed = point->Place(&info);
        EXPECT_EQ(point->RowY(placed, 0), c.firstRowY);
        EXPECT_EQ(point->RowY(placed, 1), c.firstRowY + 15);
        delete point;
    }
}

TEST_F(ControlPointTest, AValueDragMapsThePointerOntoTheRangeAndSnapsWithShift) {
    struct Case {
        int start, dx;
        bool shift;
        int value;
    };
    // 95 pixels of travel for 200 steps.
    const Case cases[] = {
        {100, 0, false, 100},  {100, 19, false, 140}, {100, -47, false, 2},
        {100, -100, false, 0}, {100, 60, false, 200}, {1, 29, false, 62},
        {0, 30, false, 63},    {1, 29, true, 50},  // 62 snaps down
        {0, 30, true, 75},                         // 63 snaps up
        {1, 41, true, 75},                         // 87
        {0, 42, true, 100},                        // 88
        {0, 120, true, 200},                       // 253: outside the table, then clamped
    };
    for (const Case& c : cases) {
        PreviewChildNoiseControlPoint* point = Point();
        point->SetCtrl(size_t(0), c.start);
        td_PreviewInfo keys = WholeInfo(c.shift ? long{PreviewKeyShift} : 0L);
        // The thumb's left edge is 126 plus its offset along the track.
        const wxPoint thumb(126 + point->ValueOffset(0) + 2, 115);
        // The enter call must come first, because it records the region under the pointer. A press
        // without it counts as a move of the marker, and the assertion below would fail.
        point->HandleMouseEnter(thumb, &keys, nullptr, false);
        point->HandleMouseDown(thumb, &keys, nullptr, false);
        ASSERT_EQ(point->GetRegion(), Region::RegionValueThumb);
        // Forgets the events of the enter and the press, so that the counts below belong to the
        // drag alone.
        recorder.told.clear();
        // The 3 pixels downwards must have no effect; a slider follows the horizontal distance
        // only.
        point->HandleMouseDrag(thumb + wxPoint(c.dx, 3), &keys, nullptr);
        EXPECT_EQ(point->GetCtrl(0), c.value) << c.start << " + " << c.dx;
        const auto values = recorder.Of(PreviewChildEvent::EventValue);
        // A value event is sent just when the value differs from the start, whereas the closing
        // EventChanged comes even for a drag of 0 pixels.
        if (c.value != c.start) {
            ASSERT_EQ(values.size(), 1u);
            EXPECT_EQ(values[0].name, "contrast");
            EXPECT_EQ(values[0].value, c.value);
        } else {
            EXPECT_TRUE(values.empty());
        }
        ASSERT_FALSE(recorder.told.empty());
        EXPECT_EQ(recorder.told.back().type, PreviewChildEvent::EventChanged);
        EXPECT_TRUE(recorder.told.back().parChanged);
        // A value drag ends with only the finish.
        recorder.told.clear();
        point->HandleMouseUp(thumb + wxPoint(c.dx, 3), &keys, nullptr, false);
        // The size indicator belongs to radius and marker drags, which do send a hide on release.
        EXPECT_TRUE(recorder.Of(PreviewChildEvent::EventSizeIndicatorHide).empty());
        ASSERT_EQ(recorder.Of(PreviewChildEvent::EventFinished).size(), 1u);
        delete point;
    }
}

// A press beside the thumb makes it jump to the pointer and turns the region from track to thumb,
// so the same gesture can go on as a drag.
TEST_F(ControlPointTest, APressOnTheRadiusTrackMovesTheThumbToThePointer) {
    PreviewChildNoiseControlPoint* point = Point();
    point->HandleMouseEnter(wxPoint(140, 100), &info, nullptr, false);
    point->HandleMouseDown(wxPoint(140, 100), &info, nullptr, false);
    EXPECT_EQ(point->GetRegion(), Region::RegionRadiusThumb);
    // The thumb's centre was at 176: 36 pixels of 91 are 356 of 900.
    EXPECT_EQ(point->GetRadius(), 95);
    const auto values = recorder.Of(PreviewChildEvent::EventValue);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].name, "radius");
    EXPECT_EQ(values[0].value, 95);
    EXPECT_EQ(recorder.told.back().type, PreviewChildEvent::EventChanged);
    EXPECT_TRUE(recorder.told.back().parChanged);

    // Command while dragging the radius shows the size indicator.
    recorder.told.clear();
    // The release below passes a record without the Command key, yet the indicator must still be
    // hidden, so hiding may not depend on the key being held at that moment.
    td_PreviewInfo cmd = WholeInfo(PreviewKeyCommand);
    point->HandleMouseDrag(wxPoint(150, 100), &cmd, nullptr);
    EXPECT_EQ(recorder.Of(PreviewChildEvent::EventSizeIndicatorShow).size(), 1u);
    recorder.told.clear();
    point->HandleMouseUp(wxPoint(150, 100), &info, nullptr, false);
    ASSERT_GE(recorder.told.size(), 2u);
    // The hide has to come before the finish: a listener may treat EventFinished as the last event
    // of a gesture.
    EXPECT_EQ(recorder.told.front().type, PreviewChildEvent::EventSizeIndicatorHide);
    EXPECT_EQ(recorder.told.back().type, PreviewChildEvent::EventFinished);
    delete point;
}

// Moves an unselected marker in a view at half size and then far beyond its edges. It covers the
// scaling of the pointer's travel, the limit at the visible rectangle and the loss of the stored
// colour once the point has moved.
TEST_F(ControlPointTest, TheMarkerDragStaysInTheVisibleRectangle) {
    PreviewChildNoiseControlPoint* point = Point(false);
    point->SetColour(*wxRED);
    ASSERT_TRUE(point->ColourValid());
    td_PreviewInfo half = WholeInfo();
    // At half size one view pixel stands for two image pixels, so the drag by (10, -5) moves the
    // point by (20, -10), from (100, 100) to (120, 90).
    half.scaleDen = 2;
    // Smaller than the filter rectangle on purpose: the far drag must stop at x 399, not at 999.
    // The limits are in image coordinates, not in view pixels.
    half.visibleRect = wxRect(0, 0, 400, 300);
    const wxPoint s = point->CalcPosInImg(point->GetPos(), &half);
    point->HandleMouseDown(s, &half, nullptr, false);
    EXPECT_EQ(point->GetRegion(), Region::RegionPoint) << "a press before any hover is a move";
    EXPECT_TRUE(point->IsSelected());
    EXPECT_EQ(recorder.Of(PreviewChildEvent::EventSelected).size(), 1u);
    point->HandleMouseDrag(s + wxPoint(10, -5), &half, nullptr);
    EXPECT_EQ(point->GetPos(), wxPoint(120, 90));
    // The colour was set for the old position, so a move makes it invalid.
    EXPECT_FALSE(point->ColourValid());
    point->HandleMouseDrag(s + wxPoint(900, -900), &half, nullptr);
    EXPECT_EQ(point->GetPos(), wxPoint(399, 0)) << "its last column and first row";
    recorder.told.clear();
    point->HandleMouseUp(s, &half, nullptr, false);
    ASSERT_GE(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told.front().type, PreviewChildEvent::EventSizeIndicatorHide);
    EXPECT_EQ(recorder.told.back().type, PreviewChildEvent::EventFinished);
    delete point;
}

// Setting by name limits the value to the parameter's range, cuts fractions (37.9 becomes 37) and
// ignores unknown names. No event is sent, which lets a listener pass a value on to other points
// without setting off another round.
TEST_F(ControlPointTest, SetParamClampsAndIgnoresOtherNames) {
    struct Case {
        const char* name;
        double value;
        int radius, contrast, colour;
    };
    // The 1e300 case needs the limit to be applied before the conversion to int, because
    // converting a double outside the int range is undefined in C++.
    const Case cases[] = {
        {"radius", -5, 0, 100, 50},      {"radius", 1e300, 900, 100, 50},
        {"colour", 500, 450, 100, 200},  {"contrast", -1, 450, 0, 50},
        {"contrast", 37.9, 450, 37, 50}, {"other", 1, 450, 100, 50},
    };
    for (const Case& c : cases) {
        PreviewChildNoiseControlPoint* point = Point();
        point->SetParam(c.name, c.value);
        EXPECT_EQ(point->GetRadius(), c.radius) << c.name << " " << c.value;
        EXPECT_EQ(point->GetCtrl(0), c.contrast) << c.name << " " << c.value;
        EXPECT_EQ(point->GetCtrl(1), c.colour) << c.name << " " << c.value;
        EXPECT_TRUE(recorder.told.empty()) << "no notification";
        delete point;
    }
}

// With minimum and maximum both 50 the range has no width, so mapping a value to an offset, or
// pixels to a value, would divide by zero. The thumb must stay at offset 0, still be hit there and
// keep its value when dragged.
TEST_F(ControlPointTest, AnEmptyRangeKeepsItsThumbAtTheStart) {
    auto* point = new PreviewChildControlPoint(&list, area, wxFont(), 1, wxPoint(100, 100), 50, 50);
    point->SetCtrl(size_t(0), 50);
    point->Select(true);
    EXPECT_EQ(point->ValueOffset(0), 0);
    const auto placed = point->Place(&info);
    EXPECT_EQ(point->ValueThumbX(placed, 0), placed.x0 + 10);
    // Two pixels inside the thumb, whose left edge is 10 pixels from the panel's inner edge.
    const wxPoint thumb(placed.x0 + 12, point->RowY(placed, 0));
    int index = -1;
    EXPECT_EQ(point->InternalHitTest(thumb, &info, false, &index), Region::RegionValueThumb);
    point->HandleMouseEnter(thumb, &info, nullptr, false);
    point->HandleMouseDown(thumb, &info, nullptr, false);
    point->HandleMouseDrag(thumb + wxPoint(40, 0), &info, nullptr);
    EXPECT_EQ(point->GetCtrl(0), 50);
    // Drawn while the slider is active: no division by the empty range.
    const wxBitmap shot = lumo::guitest::RenderToBitmap(300, 200, [&](wxDC& dc) {
        point->Draw(dc, wxRect(0, 0, 300, 200), &info, true, true, true);
    });
    EXPECT_TRUE(shot.IsOk());
    // The release comes after the drawing, since the slider counts as active only until then.
    point->HandleMouseUp(thumb, &info, nullptr, false);
    delete point;
}

// The short constructor makes up its own names: IDs count from 0, labels from 1, so slider 1 is
// "Value 2". The range passed in also serves as the recommended one, and the radius limit is 200.
TEST_F(ControlPointTest, TheSimpleFormNamesItsSlidersByNumber) {
    auto* point = new PreviewChildControlPoint(&list, area, wxFont(), 2, wxPoint(10, 10), -5, 5);
    EXPECT_EQ(point->GetMaxRadius(), 200);
    EXPECT_EQ(point->GetParamID(0), "0");
    EXPECT_EQ(point->GetParamID(1), "1");
    EXPECT_EQ(point->GetLabel(1), "Value 2");
    EXPECT_EQ(point->GetRadiusParam(), "r");
    EXPECT_EQ(point->GetMin(1), -5);
    EXPECT_EQ(point->GetMaxOpt(1), 5);
    point->SetPos(wxPoint(5000, -3));
    // The area is 1000 wide, so its last column is 999; the negative row is raised to 0.
    EXPECT_EQ(point->GetPos(), wxPoint(999, 0)) << "kept in its area";
    delete point;
}

// Compares the base class's copy with the noise point's. Both stay on the same list and keep
// radius, values and position, but the base copy has no snap steps and must be given them again.
TEST_F(ControlPointTest, DuplicatesCopyTheValuesButNotTheSnaps) {
    int min[] = {0}, max[] = {10}, minOpt[] = {2}, maxOpt[] = {8};
    wxString labels[] = {"Amount"}, shorts[] = {"A"}, ids[] = {"amount"};
    auto* generic =
        new PreviewChildControlPoint(&list, area, wxFont(), 1, wxPoint(40, 50), 300, min, max,
                                     minOpt, maxOpt, "Reach", labels, "R", shorts, "reach", ids);
    const double steps[] = {0, 5, 10};
    generic->SetSnapValues(0, 3, steps);
    generic->SetRadius(120);
    generic->SetCtrl(size_t(0), 7);
    auto* copy = static_cast<PreviewChildControlPoint*>(generic->Duplicate());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetList(), &list);
    EXPECT_EQ(copy->GetRadiusShortLabel(), "R") << "the text form";
    EXPECT_EQ(copy->GetRadius(), 120);
    EXPECT_EQ(copy->GetCtrl(0), 7);
    EXPECT_EQ(copy->GetPos(), wxPoint(40, 50));
    EXPECT_EQ(copy->GetParamID(0), "amount");
    EXPECT_TRUE(copy->GetSnapValues(0).empty());

    PreviewChildNoiseControlPoint* noise = Point();
    noise->SetColour(*wxGREEN);
    auto* twin = static_cast<PreviewChildNoiseControlPoint*>(noise->Duplicate());
    // The copy must be of the derived class; the static_cast above would not notice a plain base
    // object.
    EXPECT_TRUE(dynamic_cast<const PreviewChildNoiseControlPoint*>(twin) != nullptr);
    EXPECT_EQ(twin->GetRadius(), 450);
    EXPECT_EQ(twin->GetCtrl(1), 50);
    EXPECT_TRUE(twin->ColourValid());
    // Creating the twin is what announces it to the list. Point() has already cleared its own
    // event, so exactly one remains.
    EXPECT_EQ(recorder.Of(PreviewChildEvent::EventAdded).size(), 1u);
    delete twin;
    delete noise;
    delete copy;
    delete generic;
}

// Uses one point for the whole table, so each move must replace the state left by the one before;
// the last case, away from the panel, has to bring both numbers back to 0.
TEST_F(ControlPointTest, HoveringSetsTheTooltipStateAndAltTheDuplicateCursor) {
    PreviewChildNoiseControlPoint* point = Point();
    struct Case {
        wxPoint p;
        long keys;
        int cursor, tip;
    };
    // Cursor and tip differ on purpose: Alt over the marker changes the cursor from 3 to 4 but not
    // the tip, and a slider's icon shows the slider's tip 2 with the plain cursor 0.
    const Case cases[] = {
        {{100, 100}, 0, 3, 3}, {{100, 100}, PreviewKeyAlt, 4, 3},
        {{176, 100}, 0, 1, 1}, {{176, 115}, 0, 2, 2},
        {{108, 115}, 0, 0, 2}, {{400, 400}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        td_PreviewInfo keys = WholeInfo(c.keys);
        point->HandleMouseMove(c.p, &keys, nullptr, false);
        EXPECT_EQ(point->GetCursorKind(), c.cursor) << c.p.x << "," << c.p.y;
        EXPECT_EQ(point->GetTipState(), c.tip) << c.p.x << "," << c.p.y;
    }
    // Goes back to the marker first, so that the leave call has a hovered region and a tip to
    // clear.
    point->HandleMouseMove(wxPoint(100, 100), &info, nullptr, false);
    point->HandleMouseLeave(wxPoint(0, 0), &info, nullptr);
    EXPECT_EQ(point->GetTipState(), 0);
    EXPECT_EQ(point->GetRegion(), Region::RegionNone);
    delete point;
}

// Renders the point on white and reads single pixels. Unselected, it appears only while the
// pointer flag is set, and then as a bare marker; selected, it is drawn without the flag and with
// its panel.
TEST_F(ControlPointTest, AnAutoHiddenPointIsDrawnOnlyWhenSelectedOrPointedAt) {
    PreviewChildNoiseControlPoint* point = Point(false);
    const auto shot = [&](bool pointer) {
        return lumo::guitest::RenderToBitmap(
            300, 200,
            [&](wxDC& dc) {
                point->Draw(dc, wxRect(0, 0, 300, 200), &info, false, false, pointer);
            },
            wxColour(255, 255, 255));
    };
    EXPECT_EQ(lumo::guitest::PixelAt(shot(false), 100, 100), wxColour(255, 255, 255));
    EXPECT_LT(lumo::guitest::PixelAt(shot(true), 100, 100).Red(), 100) << "the dark marker";
    EXPECT_EQ(lumo::guitest::PixelAt(shot(true), 116, 100), wxColour(255, 255, 255))
        << "no stem while unselected";
    point->Select(true);
    const wxBitmap selected = shot(false);
    EXPECT_LT(lumo::guitest::PixelAt(selected, 100, 100).Red(), 100);
    // Row 108 lies between the radius row at 100 and the first slider at 115, where just the stem
    // is drawn.
    EXPECT_LT(lumo::guitest::PixelAt(selected, 116, 108).Red(), 100) << "the stem";
    delete point;
}

// Two overlay lists under one select and one value listener, as a dialog
// keeps them.
class ControlPointListenersTest : public ::testing::Test {
protected:
    // Runs after the members are set up, so both listeners are already attached when the points
    // join their lists. The sliders keep their initial value 0.
    ControlPointListenersTest() {
        a = new PreviewChildNoiseControlPoint(&first, area, wxFont(), wxPoint(100, 100));
        b = new PreviewChildNoiseControlPoint(&first, area, wxFont(), wxPoint(400, 100));
        c = new PreviewChildNoiseControlPoint(&second, area, wxFont(), wxPoint(100, 400));
    }
    ~ControlPointListenersTest() override {
        // The listeners go before the lists are emptied, so clearing cannot call them.
        select.reset();
        values.reset();
        first.Clear();
        second.Clear();
    }

    wxRect area{0, 0, 1000, 600};
    PreviewChildObjectList first{0, "first"}, second{0, "second"};
    // The null entry in the middle checks that the listeners skip it and still reach the second
    // list.
    PreviewChildObjectList* lists[3] = {&first, nullptr, &second};
    std::unique_ptr<PreviewChildSelectListener> select =
        std::make_unique<PreviewChildSelectListener>(lists, 3);
    std::unique_ptr<PreviewChildValueListener> values =
        std::make_unique<PreviewChildValueListener>(lists, 3);
    PreviewChildNoiseControlPoint *a, *b, *c;
    td_PreviewInfo info = WholeInfo();
};

// A press tells the select listener to deselect the points in both lists other than the one
// pressed, while Select called from code adds to the selection.
TEST_F(ControlPointListenersTest, SelectingByMouseDeselectsTheOthersInBothLists) {
    b->Select(true);
    c->Select(true);
    ASSERT_TRUE(b->IsSelected() && c->IsSelected()) << "empty rectangles add to the selection";
    a->HandleMouseDown(wxPoint(100, 100), &info, nullptr, false);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    EXPECT_FALSE(c->IsSelected());

    // With Shift the selection grows.
    b->Select(true);
    // Hands the listener a Shift event directly, as if it came from c in the second list; a and b
    // in the first must stay selected.
    PreviewChildEvent shifted(PreviewChildEvent::EventSelected, PreviewKeyShift);
    select->PreviewObjectUpdate(&second, &shifted, c, c->GetRect());
    EXPECT_TRUE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
}

TEST_F(ControlPointListenersTest, AValueChangeReachesEveryOtherSelectedPointOnce) {
    a->Select(true);
    c->Select(true);
    // b is not selected.
    a->HandleMouseEnter(wxPoint(128, 115), &info, nullptr, false);
    a->HandleMouseDown(wxPoint(128, 115), &info, nullptr, false);
    ASSERT_EQ(a->GetRegion(), Region::RegionValueThumb);
    a->HandleMouseDrag(wxPoint(128 + 19, 115), &info, nullptr);
    EXPECT_EQ(a->GetCtrl(0), 40);
    EXPECT_EQ(c->GetCtrl(0), 40) << "the other list's selected point";
    EXPECT_EQ(b->GetCtrl(0), 0) << "unselected";
    // Just the parameter named in the event is passed on; the colour slider keeps its 0.
    EXPECT_EQ(c->GetCtrl(1), 0);
    a->HandleMouseUp(wxPoint(147, 115), &info, nullptr, false);
}

// Destroying a listener must detach it from its lists, or the press below would call a dead object
// or still deselect b. A list of nulls and a count of -1 must attach to nothing and be destroyed
// without trouble.
TEST_F(ControlPointListenersTest, ListenersLeaveTheirListsAndSkipNullEntries) {
    PreviewChildObjectList* none[] = {nullptr};
    PreviewChildSelectListener empty(none, 1);
    PreviewChildValueListener negative(lists, -1);
    select.reset();
    values.reset();
    b->Select(true);
    a->HandleMouseDown(wxPoint(100, 100), &info, nullptr, false);
    EXPECT_TRUE(b->IsSelected()) << "no listener left on the lists";
}

}  // namespace control_point_test
