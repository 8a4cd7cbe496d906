// The spline curve editor: painting, mouse editing against its limits, the change events
// and the named values the parameter store sets and reads.
#include <gtest/gtest.h>

#include <wx/panel.h>

#include "classic/controls/ParamType.h"
#include "classic/controls/testing/GuiTesting.h"
#include "plugin/pellow/src/controls/SplineControl.h"

namespace {

using lumo::guitest::PixelAt;

// Answers the removal question as the test says.
class AnsweringSplineControl : public SplineControl {
public:
    using SplineControl::SplineControl;
    // The reply that ConfirmRemoval gives. It starts as false, so a test has to opt in before a
    // questioned removal goes through.
    bool answer = false;
    int asked = 0;

protected:
    // Counts the question before answering it, so a test can tell a declined removal from one that
    // was never asked about.
    bool ConfirmRemoval() override {
        ++asked;
        return answer;
    }
};

// Puts the control into a test frame and feeds it mouse events, while `changes` records the
// wxEVT_COMMAND_ENTER events. The frame and the log are members with initialisers, so they exist
// before the constructor body creates the panel and the control. Nothing deletes those two here,
// because wx windows belong to their parents.
struct SplineBench {
    explicit SplineBench(int margin = 0) {
        panel = new wxPanel(frame.frame());
        control = new AnsweringSplineControl(panel, 77, wxPoint(0, 0), wxSize(160, 160), 0,
                                             wxDefaultValidator, margin, margin);
        // This text comes back in the posted change events, where ClicksPickAddAndReplace checks
        // it.
        control->SetEventString("curve");
    }
    void Click(int x, int y, bool alt = false) { Mouse(wxEVT_LEFT_DOWN, x, y, alt); }
    void Drag(int x, int y) { Mouse(wxEVT_MOTION, x, y, false); }
    // The left button is reported as held for motion too, since wx counts a motion as dragging
    // only with a button down. ProcessEvent runs the handlers before it returns, so the points can
    // be checked at once, while change events may still wait in the queue.
    void Mouse(wxEventType type, int x, int y, bool alt) {
        wxMouseEvent event(type);
        event.SetEventObject(control);
        event.m_x = x;
        event.m_y = y;
        event.SetAltDown(alt);
        event.SetLeftDown(true);
        control->GetEventHandler()->ProcessEvent(event);
    }
    // Delivers what is queued and forgets it.
    void ForgetChanges() {
        // Flushing has to come before the clear. Otherwise events still in the queue would arrive
        // later and be counted by the next check.
        lumo::guitest::Flush();
        changes.clear();
    }
    // The count keeps growing from call to call until ForgetChanges is used.
    size_t Changes() {
        lumo::guitest::Flush();
        return changes.size();
    }
    // Needs a channel to have been added: without one GetCurrentChannel returns null, as the last
    // test checks.
    SplineChannel& Channel() { return *control->GetCurrentChannel(); }

    lumo::guitest::TestFrame frame{wxSize(300, 300)};
    wxPanel* panel;
    AnsweringSplineControl* control;
    // Must stay declared after `frame`, which its initialiser uses.
    lumo::guitest::EventLog changes{frame.frame(), wxEVT_COMMAND_ENTER};
};

wxBitmap Paint(SplineControl* control) {
    const wxSize size = control->GetSize();
    return lumo::guitest::RenderToBitmap(size.x, size.y, [&](wxDC& dc) { control->Render(dc); });
}

TEST(SplineControl, GridFrameAndTheEmptyChannelMessage) {
    SplineBench bench;
    EXPECT_EQ(bench.control->GetSize(), wxSize(160, 160));
    EXPECT_EQ(bench.control->GetName(), "SplineControl");
    const wxBitmap plain = Paint(bench.control);
    struct Line {
        int x;
        wxColour colour;
    };
    // The lines lie 10 pixels apart, a sixteenth of 160, and a position takes the colour of the
    // coarsest division it belongs to. So 20 is an eighth, 40 a quarter and 80 the centre, while
    // 15 falls between two lines and shows the background.
    const wxColour sixteenth(36, 36, 36), eighth(40, 40, 40), quarter(43, 43, 43),
        centre(48, 48, 48);
    const Line lines[] = {{10, sixteenth}, {30, sixteenth}, {150, sixteenth},
                          {20, eighth},    {140, eighth},   {40, quarter},
                          {120, quarter},  {80, centre},    {15, wxColour(32, 32, 32)}};
    // Each position is tried as a column and as a row. The other coordinate is 5, which lies on no
    // grid line, so only the line under test can colour the pixel.
    for (const Line& line : lines) {
        EXPECT_EQ(PixelAt(plain, line.x, 5), line.colour) << line.x;
        EXPECT_EQ(PixelAt(plain, 5, line.x), line.colour) << "row " << line.x;
    }
    EXPECT_EQ(PixelAt(plain, 0, 55), wxColour(56, 56, 56)) << "the frame";

    // A channel without points shows the message in the curve colour over its shadow.
    bench.control->AddChannel("luminance");
    EXPECT_EQ(bench.control->GetCurrentChannelIndex(), 0);
    const wxBitmap message = Paint(bench.control);
    // Text looks different from one font to the next, so bright pixels are counted in a band
    // instead of comparing single ones. The bound of 150 is far above the brightest grid colour,
    // 48, so grid lines add nothing to the count.
    int curvePixels = 0;
    for (int x = 0; x < 160; ++x) {
        for (int y = 60; y < 100; ++y) {
            curvePixels += PixelAt(message, x, y).Red() > 150;
        }
    }
    EXPECT_GT(curvePixels, 20);

    // With points, the curve: here a level line.
    bench.control->AddPoint(wxPoint(0, 100), false);
    bench.control->AddPoint(wxPoint(160, 100), false);
    const wxBitmap curve = Paint(bench.control);
    // Column 65 lies between the grid lines at 60 and 70, so at row 99 only the background can
    // show. That proves the level curve does not spread upwards from row 100.
    EXPECT_GT(PixelAt(curve, 65, 100).Red(), 200);
    EXPECT_EQ(PixelAt(curve, 65, 99), wxColour(32, 32, 32));
}

// A point is picked up to a distance of 10, and 11 is already too far. Each click starts from
// where the previous one left the points, so the steps cannot be reordered.
TEST(SplineControl, ClicksPickAddAndReplace) {
    SplineBench bench;
    bench.control->AddChannel("luminance");
    bench.control->AddPoint(wxPoint(50, 50), false);
    bench.ForgetChanges();

    bench.Click(60, 50);  // 10 away: picks the point
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 1u);
    EXPECT_EQ(bench.Channel().GetControlPoint(0)->x, 60) << "moved onto the mouse";
    EXPECT_EQ(bench.Changes(), 2u) << "one for the move, one for the click";

    bench.Click(71, 50);  // 11 away: a new point beside it
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 2u);
    EXPECT_EQ(bench.control->GetSelectedPoint(), 1);

    // From (71, 50) this is 3 across and 11 down, about 11.4 in all, so the point is not picked.
    // It is too close in x to stand beside the old one, though, so it takes its place and the
    // count stays at 2.
    bench.Click(74, 61);  // farther than 10 from all, 3 from x = 71: replaces it
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 2u);
    EXPECT_EQ(bench.Channel().GetControlPoint(1)->x, 74);
    EXPECT_EQ(bench.Channel().GetControlPoint(1)->y, 61);

    // Drops the events of the earlier clicks, so that entry 0 below belongs to the clamped click.
    bench.ForgetChanges();
    bench.Click(300, 300);  // clamped to the area's corner
    EXPECT_EQ(bench.Channel().GetLastControlPoint()->x, 160);
    EXPECT_EQ(bench.Channel().GetLastControlPoint()->y, 160);
    ASSERT_EQ(bench.Changes(), 2u);
    EXPECT_EQ(bench.changes.entries()[0].id, 77);
    EXPECT_EQ(bench.changes.entries()[0].text, "curve");
    // The integer of the event is the channel's index: 0 for the only channel here, 1 for red in
    // NamedValuesSetAndRead.
    EXPECT_EQ(bench.changes.entries()[0].integer, 0);
}

TEST(SplineControl, LimitsKeepPointsAndAltClickRemoves) {
    SplineBench bench;
    bench.control->AddChannel("luminance");
    bench.control->setMaxControlPointCount(4);
    bench.control->setMinControlPointCount(2);
    for (int x : {20, 60, 100, 140}) {
        bench.control->AddPoint(wxPoint(x, 80), false);
    }
    // A refused point is reported as 0. The channel already holds its maximum of four.
    EXPECT_EQ(bench.control->AddPoint(wxPoint(30, 10), false), 0u);
    bench.Click(80, 10);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 4u) << "at the maximum";
    EXPECT_EQ(bench.control->GetSelectedPoint(), 0);

    bench.Click(60, 80, true);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 3u);
    EXPECT_EQ(bench.control->GetSelectedPoint(), 0) << "its left neighbour";
    // This removal goes from three points to two, which is the minimum, so the next Alt-click on
    // the point at 20 must leave it alone.
    bench.Click(100, 80, true);
    bench.Click(20, 80, true);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 2u) << "at the minimum";
    bench.Click(5, 5, true);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 2u) << "Alt on empty space";
}

TEST(SplineControl, DraggingAcrossANeighbourDeletesOnlyAFreePoint) {
    SplineBench bench;
    bench.control->AddChannel("luminance");
    bench.control->AddPoint(wxPoint(20, 100), false);
    bench.control->AddPoint(wxPoint(80, 80), SplineControlPoint::FixModeLocked);
    bench.control->AddPoint(wxPoint(140, 20), false);

    bench.Click(80, 80);
    // 139 is one short of the right neighbour and 140 reaches it. The locked point neither moves
    // nor disappears in either case.
    bench.Drag(139, 40);
    EXPECT_EQ(bench.Channel().GetControlPoint(1)->x, 80) << "a locked point stays";
    bench.Drag(140, 40);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 3u);

    bench.Click(20, 100);
    bench.Drag(50, 90);
    EXPECT_EQ(bench.Channel().GetControlPoint(0)->x, 50);
    bench.ForgetChanges();
    // The free point, now at 50, is dragged onto its neighbour's column at 80. That deletes it,
    // clears the selection and posts a single event.
    bench.Drag(80, 90);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 2u);
    EXPECT_EQ(bench.control->GetSelectedPoint(), -1);
    EXPECT_EQ(bench.Changes(), 1u);
}

TEST(SplineControl, RemovalAsksFirst) {
    SplineBench bench;
    bench.control->AddChannel("luminance");
    bench.control->AddPoint(wxPoint(40, 40), false);
    bench.control->SelectPoint(0);
    // A declined removal must leave the selection as it was, because the second call removes the
    // point without selecting it again.
    bench.control->RemoveSelectedPoint(true, true);
    EXPECT_EQ(bench.control->asked, 1);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 1u) << "answered No";
    bench.control->answer = true;
    bench.control->RemoveSelectedPoint(true, true);
    EXPECT_EQ(bench.Channel().GetControlPointCount(false), 0u);
    bench.control->RemoveSelectedPoint(true, true);
    EXPECT_EQ(bench.control->asked, 2) << "nothing left to ask about";
}

TEST(SplineControl, NamedValuesSetAndRead) {
    SplineBench bench;
    // Channels are numbered in the order they are added, so red is 1 and blue is 3 in the checks
    // below.
    for (const char* name : {"luminance", "red", "green", "blue"}) {
        bench.control->AddChannel(name);
    }
    const wxPoint first(0, 160), second(160, 0);
    bench.control->SetDynamicValue("F.LAC[1].red.pos", ParamTypePoint, &first);
    bench.control->SetDynamicValue("F.LAC[2].red.pos", ParamTypePoint, &second);
    SplineChannel& red = *bench.control->GetChannel(1);
    EXPECT_EQ(red.GetControlPointCount(false), 0u) << "positions wait as spare records";
    EXPECT_EQ(red.GetControlPointCount(true), 2u);
    EXPECT_EQ(bench.Changes(), 2u);
    EXPECT_EQ(bench.changes.entries()[0].integer, 1);

    const long two = 2;
    // Setting the count turns the two spare records into real points, and the curve can then be
    // calculated.
    bench.control->SetDynamicValue("F.red.curvePointCount", ParamTypeInt, &two);
    EXPECT_EQ(red.GetControlPointCount(false), 2u);
    EXPECT_TRUE(red.CoefficientsValid());
    // The line falls from (0, 160) to (160, 0), so its value at 40 is 160 - 40 = 120.
    EXPECT_DOUBLE_EQ(red.CalcValue(40), 120);

    long number = -7;
    // Names match whatever their case and whatever stands before the channel name. An unknown
    // channel, or a point number past the last one, makes the read fail.
    EXPECT_TRUE(bench.control->GetDynamicValue("RED.curvePointCount", ParamTypeInt, &number));
    EXPECT_EQ(number, 2);
    EXPECT_FALSE(bench.control->GetDynamicValue("cyan.curvePointCount", ParamTypeInt, &number));
    wxPoint read;
    EXPECT_TRUE(bench.control->GetDynamicValue("F.LAC[2].Red.pos", ParamTypePoint, &read));
    EXPECT_EQ(read, second);
    EXPECT_FALSE(bench.control->GetDynamicValue("F.LAC[3].red.pos", ParamTypePoint, &read));

    const long blue = 3;
    bench.control->SetDynamicValue("F.view.channel", ParamTypeInt, &blue);
    EXPECT_TRUE(bench.control->GetDynamicValue("Channel", ParamTypeInt, &number));
    EXPECT_EQ(number, 3);
    EXPECT_EQ(bench.control->displayChannelInfo(1, ""), "red (2/2) (0/160) (160/0)\n");
}

// Values that are no count, no point number or no channel change nothing and post nothing.
TEST(SplineControl, BadNamedValuesAreRefused) {
    SplineBench bench;
    bench.control->AddChannel("luminance");
    bench.control->AddChannel("red");
    bench.control->AddPoint(wxPoint(10, 10), false);
    bench.control->AddPoint(wxPoint(90, 90), false);
    bench.control->setMaxControlPointCount(10);
    bench.ForgetChanges();
    const wxPoint where(5, 5);
    for (const char* name :
         {"F.LAC[0].luminance.pos", "F.LAC[-3].luminance.pos", "F.LAC.luminance.pos", "nodot[1]"}) {
        bench.control->SetDynamicValue(name, ParamTypePoint, &where);
    }
    // 11 is just one above the maximum of 10 set earlier, and the negative values would become
    // huge counts if they were converted to an unsigned type.
    for (long count : {-1L, -1000000L, 11L}) {
        bench.control->SetDynamicValue("luminance.curvePointCount", ParamTypeInt, &count);
    }
    // With two channels only 0 and 1 are valid, so 2 is the first number past the end.
    for (long channel : {-1L, 2L, 99L}) {
        bench.control->SetDynamicValue("channel", ParamTypeInt, &channel);
    }
    bench.control->SetDynamicValue("luminance.curvePointCount", ParamTypeInt, nullptr);
    const double other = 1.0;
    bench.control->SetDynamicValue("luminance.curvePointCount", ParamTypeDouble, &other);
    SplineChannel& luminance = *bench.control->GetChannel(0);
    // Both counts are compared, because a wrongly accepted position would show up only as a spare
    // record, in the count that includes them.
    EXPECT_EQ(luminance.GetControlPointCount(true), 2u);
    EXPECT_EQ(luminance.GetControlPointCount(false), 2u);
    EXPECT_EQ(bench.control->GetCurrentChannelIndex(), 0);
    EXPECT_EQ(bench.Changes(), 0u);
    long number = 0;
    EXPECT_FALSE(bench.control->GetDynamicValue("F.LAC[0].luminance.pos", ParamTypePoint, &number));
    EXPECT_FALSE(bench.control->GetDynamicValue("channel", ParamTypeDouble, &number));

    // A control without channels touches none.
    SplineBench empty;
    const long one = 1;
    empty.control->SetDynamicValue("luminance.curvePointCount", ParamTypeInt, &one);
    empty.control->SetDynamicValue("F.LAC[1].luminance.pos", ParamTypePoint, &where);
    empty.Click(10, 10);
    empty.control->RemoveSelectedPoint(false, false);
    EXPECT_EQ(empty.control->AddPoint(wxPoint(1, 1), false), 0u);
    EXPECT_EQ(empty.control->GetCurrentChannel(), nullptr);
}

}  // namespace
