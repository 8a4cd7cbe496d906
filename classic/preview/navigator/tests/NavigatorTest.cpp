/*
 * Exercises the navigator panel on two levels. The first fixture drives a bare navigator frame
 * with hand-made preview figures and records what its object list tells listeners, so moves,
 * clamping and drawing are checked as pure arithmetic. The second puts a main preview and a
 * navigator side by side in a real window over a fake host and links them both ways. Its tests
 * then change one side, by call or by simulated mouse, and check that the other side, the loupe
 * and the pin follow.
 */
#include <gtest/gtest.h>

#include <wx/rawbmp.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

#include "classic/controls/testing/GuiTesting.h"
#include "classic/host/testing/FakeHost.h"
#include "classic/panels/IconButtons.h"
#include "classic/preview/PreviewChildEvent.h"
#include "classic/preview/PreviewChildNavigatorRect.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/navigator/Navigator.h"

namespace navigator_test {

// An 8-bit RGB document of w x h pixels, all of it filtered.
void MakeDocument(FakeHost& host, int w, int h) {
    // The cast comes first so that the whole product is computed in size_t and not in int.
    std::vector<unsigned char> samples(size_t(w) * h * 3, 128);
    host.SetDocument(plugInModeRGBColor, w, h, 3, 1, samples);
    FilterRecord* record = host.Record();
    // Host rectangles run top, left, bottom, right, so the height comes before the width. The
    // 16-bit rectangle cannot hold sides above 32767; the 32-bit one below carries the same area
    // without that limit.
    record->filterRect = {0, 0, static_cast<int16>(h), static_cast<int16>(w)};
    record->bigDocumentData->filterRect32 = {0, 0, h, w};
}

// What a list tells its listeners.
struct Told {
    PreviewChildEvent::EventType type;
    bool parChanged;
    wxRect rect;
};

// Keeps copies of the values and not the event pointer, so a test can inspect them after the call
// that caused them has returned.
class Recorder : public PreviewUpdateListener {
public:
    void PreviewObjectUpdate(PreviewChildObjectList*, PreviewChildEvent* event, PreviewChildObject*,
                             const wxRect& rect) override {
        // The cast gives null for an event that is no update, so a recorded false means either
        // such an event or an update without the flag.
        const auto* update = dynamic_cast<const PreviewChildEventUpdate*>(event);
        told.push_back({event->GetType(), update != nullptr && update->ParChanged(), rect});
    }
    std::vector<Told> told;
};

// The preview's record for a navigator that shows a 1000 x 800 filter
// rectangle at 1/4.
td_PreviewInfo QuarterInfo() {
    td_PreviewInfo info;
    info.filterRect = wxRect(0, 0, 1000, 800);
    // With the visible rectangle starting at the filter rectangle's origin, display pixel (x, y)
    // is image pixel (4x, 4y), which the tests below rely on for their numbers.
    info.visibleRect = info.filterRect;
    info.scaleNum = 1;
    info.scaleDen = 4;
    return info;
}

class NavigatorRectTest : public ::testing::Test {
protected:
    NavigatorRectTest() { list.AddListener(&recorder); }
    // The recorder is declared after the list and so destroyed before it. Without this call the
    // list would still hold a pointer to it while being torn down itself.
    ~NavigatorRectTest() override { list.DeleteListener(&recorder); }

    PreviewChildObjectList list{0, "navigator"};
    Recorder recorder;
    td_PreviewInfo info = QuarterInfo();
};

TEST_F(NavigatorRectTest, APressBesideTheFrameCentresItThenTheDragMovesIt) {
    auto* frame = new PreviewChildNavigatorRect(
        &list, wxRect(), wxFont(), wxRect(100, 100, 200, 160), info.filterRect, *wxRED);
    // Drops whatever building the frame may have recorded, so the counts below belong to the press
    // alone.
    recorder.told.clear();
    // Display (150, 100) is image (600, 400): the frame's centre goes there.
    frame->HandleMouseDown(wxPoint(150, 100), &info, nullptr, false);
    EXPECT_EQ(frame->GetRect(), wxRect(500, 320, 200, 160));
    ASSERT_EQ(recorder.told.size(), 2u);
    EXPECT_EQ(recorder.told[0].type, PreviewChildEvent::EventChanged);
    EXPECT_FALSE(recorder.told[0].parChanged);
    // The rectangle told must cover the old and the new place, or the old outline would stay on
    // screen: (100, 100, 200, 160) joined with (500, 320, 200, 160) is (100, 100, 600, 380).
    EXPECT_EQ(recorder.told[0].rect, wxRect(100, 100, 200, 160).Union(frame->GetRect()));
    EXPECT_EQ(recorder.told[1].type, PreviewChildEvent::EventSelected);
    // Region 1 is inside and 2 is beside the frame. The press began beside it, but the frame now
    // lies under the pointer, so the drag that follows moves it.
    EXPECT_EQ(frame->GetRegion(), 1);

    recorder.told.clear();
    // The pointer goes 10 right and 5 up, which is 40 and -20 image pixels: 500 + 40 = 540 and 320
    // - 20 = 300.
    frame->HandleMouseDrag(wxPoint(160, 95), &info, nullptr);
    EXPECT_EQ(frame->GetRect(), wxRect(540, 300, 200, 160)) << "from the centred place";
    ASSERT_EQ(recorder.told.size(), 1u);
    // The drag sets the flag that the press left clear, so listeners can tell the two kinds of
    // move apart.
    EXPECT_TRUE(recorder.told[0].parChanged);

    recorder.told.clear();
    frame->HandleMouseUp(wxPoint(160, 95), &info, nullptr, false);
    EXPECT_TRUE(recorder.told.empty()) << "a release tells nothing";
    delete frame;
}

TEST_F(NavigatorRectTest, DragsAreClampedIntoTheFilterRectangle) {
    struct Case {
        wxRect frame;
        wxPoint press, drag;
        wxRect after;
    };
    // The first drag goes (5, -2) on screen, thus (20, -8) in the image, from (100, 100) to (120,
    // 92). The largest origin is the rectangle's size less the frame's: 1000 - 200 = 800 and 800 -
    // 160 = 640. For a frame 1200 wide that limit is 1000 - 1200 = -200, and it wins over the left
    // limit of 0. The last press is image (8, 8), whose centred origin (-92, -72) is clamped to 0.
    const Case cases[] = {
        // Inside the frame: it moves by the offset in image pixels.
        {{100, 100, 200, 160}, {40, 40}, {45, 38}, {120, 92, 200, 160}},
        {{100, 100, 200, 160}, {40, 40}, {-100, -100}, {0, 0, 200, 160}},
        {{100, 100, 200, 160}, {40, 40}, {900, 900}, {800, 640, 200, 160}},
        // A frame as large as the filter rectangle cannot move.
        {{0, 0, 1000, 800}, {40, 40}, {60, 70}, {0, 0, 1000, 800}},
        // Wider than the rectangle: aligned with its right edge.
        {{0, 0, 1200, 100}, {40, 10}, {60, 70}, {-200, 240, 1200, 100}},
        // A press beside it centres it, clamped.
        {{100, 100, 200, 160}, {2, 2}, {2, 2}, {0, 0, 200, 160}},
    };
    for (const Case& c : cases) {
        auto* frame = new PreviewChildNavigatorRect(&list, wxRect(), wxFont(), c.frame,
                                                    info.filterRect, *wxRED);
        frame->HandleMouseDown(c.press, &info, nullptr, false);
        frame->HandleMouseDrag(c.drag, &info, nullptr);
        EXPECT_EQ(frame->GetRect(), c.after) << c.frame.x << "," << c.drag.x;
        delete frame;
    }
}

TEST_F(NavigatorRectTest, SetRectTellsOnlyAChangeWithTheUnion) {
    auto* frame = new PreviewChildNavigatorRect(&list, wxRect(), wxFont(), wxRect(10, 10, 50, 50),
                                                info.filterRect, *wxRED);
    recorder.told.clear();
    // Setting the rectangle it already has is silent, so a listener that answers a change by
    // setting the same rectangle again does not start a loop.
    frame->SetRect(wxRect(10, 10, 50, 50));
    EXPECT_TRUE(recorder.told.empty());
    frame->SetRect(wxRect(100, 20, 50, 50));
    ASSERT_EQ(recorder.told.size(), 1u);
    EXPECT_EQ(recorder.told[0].type, PreviewChildEvent::EventChanged);
    // The union spans x 10 to 150 and y 10 to 70, hence 140 x 60.
    EXPECT_EQ(recorder.told[0].rect, wxRect(10, 10, 140, 60));
    recorder.told.clear();
    frame->SetWholeRect(info.filterRect);
    EXPECT_TRUE(recorder.told.empty());
    // A press far outside must reach the frame too, since that is how it gets centred on the
    // pointer.
    EXPECT_TRUE(frame->HitTest(wxPoint(-500, 9000), &info, false)) << "every press is its";
    EXPECT_EQ(frame->Duplicate(), nullptr);
    delete frame;
}

TEST_F(NavigatorRectTest, TheHitBoxCoversWholeDisplayPixelsAndAMargin) {
    auto* frame = new PreviewChildNavigatorRect(&list, wxRect(), wxFont(), wxRect(40, 40, 41, 40),
                                                info.filterRect, *wxRED);
    // Image 40..80 at 1/4 is display 10..20; grown by one: 9..21.
    struct Case {
        wxPoint p;
        int region;
    };
    // Vertically the image rows 40..79 end at display 19, one less than the columns, because the
    // frame is 40 high but 41 wide. Grown by one, the rows are 9..20, so 20 hits and 21 misses.
    for (const Case& c : {Case{{9, 9}, 1}, Case{{21, 19}, 1}, Case{{22, 15}, 2}, Case{{8, 15}, 2},
                          Case{{15, 20}, 1}, Case{{15, 21}, 2}}) {
        EXPECT_EQ(frame->InternalHitTest(c.p, &info), c.region) << c.p.x << "," << c.p.y;
    }
    delete frame;
}

TEST_F(NavigatorRectTest, DrawingDimsOutsideAndLeavesTheInsideClear) {
    td_PreviewInfo whole = info;
    // At 1/4 this area is exactly the 40 x 30 bitmap drawn below.
    whole.filterRect = whole.visibleRect = wxRect(0, 0, 160, 120);
    auto* frame = new PreviewChildNavigatorRect(&list, wxRect(), wxFont(), wxRect(40, 40, 40, 40),
                                                whole.filterRect, *wxRED);
    const wxBitmap shot = lumo::guitest::RenderToBitmap(
        40, 30,
        [&](wxDC& dc) { frame->Draw(dc, wxRect(0, 0, 40, 30), &whole, false, false, true); },
        wxColour(255, 255, 255));
    // The box is display 10..19; its outline is red, its inside the ground,
    // and outside it is darkened.
    for (const wxPoint& edge : {wxPoint(10, 15), wxPoint(19, 19), wxPoint(15, 10)}) {
        const wxColour c = lumo::guitest::PixelAt(shot, edge.x, edge.y);
        EXPECT_GT(c.Red(), 200) << edge.x << "," << edge.y;
        EXPECT_LT(c.Green(), 60) << edge.x << "," << edge.y;
    }
    EXPECT_EQ(lumo::guitest::PixelAt(shot, 15, 15), wxColour(255, 255, 255));
    // The pixel diagonally next to the corner is already clear, which holds the outline to a width
    // of one pixel.
    EXPECT_EQ(lumo::guitest::PixelAt(shot, 11, 11), wxColour(255, 255, 255));
    // These points lie left of, right of and below the box. The bound asks for some darkening and
    // leaves its strength open.
    for (const wxPoint& out : {wxPoint(3, 3), wxPoint(25, 15), wxPoint(15, 25)}) {
        EXPECT_LT(lumo::guitest::PixelAt(shot, out.x, out.y).Red(), 250) << out.x << "," << out.y;
    }
    delete frame;
}

// A main preview and a navigator following it, side by side in a frame.
class NavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MakeDocument(host, 2000, 1600);
        main = new Preview(frame.frame(), 11, 1, 1, Preview::MODE_ORIGINAL, host.Record(), nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, 0, wxPoint(0, 0),
                           wxSize(400, 300), false, Preview::ZOOM_FIXED, false,
                           Preview::APPEARANCE_DARK, nullptr, "", "");
        navigator = new Navigator(frame.frame(), 12, 13, wxPoint(420, 0), wxSize(200, 200),
                                  host.Record(), nullptr, nullptr, nullptr, nullptr, "Navigator",
                                  nullptr, nullptr, &names, false);
        navigator->SetSize(wxRect(420, 0, 200, 200));
        // The link is made in both directions: the navigator needs the main preview to scroll it,
        // and the main preview needs the navigator to report its visible part and the mouse to.
        navigator->SetPreview(main);
        main->SetNavigator(navigator);
        ASSERT_TRUE(frame.Show());
    }
    void TearDown() override {
        // The link is cut first so that the main preview cannot report to a destroyed panel. Both
        // windows go here and not with the frame, because the host is declared after the frame and
        // would be destroyed before it, while the previews were built on the host's record.
        main->RemoveNavigator();
        navigator->Destroy();
        main->Destroy();
    }
    Preview& inner() { return *navigator->GetInnerPreview(); }

    lumo::guitest::TestFrame frame{wxSize(700, 400)};
    FakeHost host;
    Hash_IntString names;
    Preview* main = nullptr;
    Navigator* navigator = nullptr;
};

TEST_F(NavigatorTest, TheFrameFollowsTheMainPreviewWithoutEcho) {
    PreviewChildNavigatorRect* rect = navigator->GetNavigatorRect();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetRect(), main->GetVisibleRect());
    EXPECT_EQ(inner().GetZoomMode(), Preview::ZOOM_FIT);
    EXPECT_EQ(rect->GetWholeRect(), inner().GetVisibleRect());
    EXPECT_EQ(inner().GetTmpMouseMode(), Preview::MOUSE_POINTER) << "the frame can be dragged";

    main->ShowAt(wxRealPoint(1000, 800), wxALIGN_CENTER);
    EXPECT_EQ(rect->GetRect(), main->GetVisibleRect());
    // The panel enters its button in the shared name table under its own name followed by ".Pin".
    EXPECT_EQ(names[navigator->GetPinButton()->GetId()], "Navigator.Pin");
}

TEST_F(NavigatorTest, DraggingTheFrameScrollsTheMainPreview) {
    // Starting in the middle leaves room on every side, so clamping cannot disturb the distances
    // measured below.
    main->ShowAt(wxRealPoint(1000, 800), wxALIGN_CENTER);
    const wxRect before = main->GetVisibleRect();
    int num = 0, den = 0;
    inner().GetScaleFactor(&num, &den);
    ASSERT_EQ(num, 1);
    // Press inside the frame and move one display pixel: den image pixels.
    td_PreviewInfo info = inner().MakeInfo(0);
    const wxRect box = DisplayBox(before, info);
    // The box is relative to the image area, so that area's corner is added to get window
    // coordinates. Three pixels further in, the press lands inside the frame and does not recentre
    // it.
    const wxPoint press = inner().GetImageRect().GetTopLeft() + box.GetTopLeft() + wxPoint(3, 3);
    wxUIActionSimulator sim;
    const wxPoint screen = inner().ClientToScreen(press);
    sim.MouseMove(screen);
    // Simulated input arrives through the system's event queue. Waiting for the pointer, and then
    // for the capture, makes sure the press has been handled before the drag begins.
    lumo::guitest::WaitFor([&] { return wxGetMousePosition() == screen; });
    sim.MouseDown();
    lumo::guitest::WaitFor([&] { return inner().HasCapture(); });
    sim.MouseMove(screen + wxPoint(1, 2));
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return main->GetVisibleRect() != before; }));
    sim.MouseUp();
    lumo::guitest::WaitFor([&] { return !inner().HasCapture(); });
    EXPECT_EQ(main->GetVisibleRect().x, before.x + den);
    EXPECT_EQ(main->GetVisibleRect().y, before.y + 2 * den);
    EXPECT_EQ(navigator->GetNavigatorRect()->GetRect(), main->GetVisibleRect());

    // Dragged far beyond the edge, the frame ends where the main view went.
    navigator->GetNavigatorRect()->SetRect(wxRect(1900, 1500, before.width, before.height));
    EXPECT_EQ(main->GetVisibleRect(), navigator->GetNavigatorRect()->GetRect());
}

TEST_F(NavigatorTest, TheLoupeFollowsTheMouseUntilItIsPinned) {
    navigator->SetMode(true, false);
    ASSERT_TRUE(navigator->IsInLoupeMode());
    EXPECT_EQ(navigator->GetNavigatorRect(), nullptr);
    EXPECT_TRUE(navigator->GetPinButton()->IsShown());
    EXPECT_EQ(navigator->GetLoupeCenter(), wxPoint(1000, 800)) << "the preview rectangle's middle";
    EXPECT_EQ(inner().GetMode(), Preview::MODE_SPLIT_VERT);
    EXPECT_EQ(inner().GetTmpMouseMode(), Preview::MOUSE_PAN);
    int num = 0, den = 0;
    inner().GetScaleFactor(&num, &den);
    EXPECT_EQ(num, 1);
    EXPECT_EQ(den, 1);
    EXPECT_EQ(navigator->GetPinButton()->GetToolTipText(), "Lock the position of the Loupe");

    // A move over the main preview recentres the loupe.
    lumo::guitest::SendMouse(main, wxEVT_MOTION, 30, 40, false, false);
    EXPECT_EQ(navigator->GetLoupeCenter(), wxPoint(30, 40) + main->GetVisibleRect().GetTopLeft());
    const wxRealPoint followed = inner().GetCenterPixel();

    navigator->StartPinMode();
    EXPECT_TRUE(navigator->IsInPinMode());
    EXPECT_EQ(navigator->GetPinButton()->GetToolTipText(), "Unlock the Loupe's position");
    // During pin mode a reported centre still moves the loupe. Ending the mode with false then
    // stops it accepting centres, which fixes it at (300, 300).
    navigator->SetLoupeCenter(main, wxPoint(300, 300));
    navigator->EndPinMode(false);
    EXPECT_TRUE(navigator->IsPinned());
    EXPECT_TRUE(navigator->GetPinButton()->IsHeldDown());
    const wxRect pinned = inner().GetVisibleRect();
    lumo::guitest::SendMouse(main, wxEVT_MOTION, 200, 100, false, false);
    EXPECT_EQ(inner().GetVisibleRect(), pinned) << "pinned: only the marker moves";
    EXPECT_EQ(inner().GetCenterMarker(), wxPoint(200, 100) + main->GetVisibleRect().GetTopLeft());
    EXPECT_NE(inner().GetCenterPixel(), followed);

    // Back to the navigator and into the loupe again: the pin holds.
    navigator->SetMode(false, false);
    EXPECT_NE(navigator->GetNavigatorRect(), nullptr);
    navigator->SetMode(true, false);
    // The mouse move made while pinned shifted the marker and not the stored centre, so the loupe
    // comes back at the pinned point after a visit to the other face.
    EXPECT_EQ(navigator->GetLoupeCenter(), wxPoint(300, 300));
    EXPECT_TRUE(navigator->IsPinned());
    navigator->EndPinMode(true);
    EXPECT_FALSE(navigator->IsPinned());
    EXPECT_FALSE(navigator->GetPinButton()->IsHeldDown());
}

TEST_F(NavigatorTest, CallsThatDoNotApplyAreIgnored) {
    PreviewChildNavigatorRect* rect = navigator->GetNavigatorRect();
    navigator->SetMode(false, false);
    EXPECT_EQ(navigator->GetNavigatorRect(), rect) << "no change, nothing rebuilt";
    navigator->StartPinMode();
    EXPECT_FALSE(navigator->IsInPinMode()) << "no pinning in the navigator face";
    const wxPoint centre = navigator->GetLoupeCenter();
    navigator->SetLoupeCenter(main, wxPoint(5, 5));
    EXPECT_EQ(navigator->GetLoupeCenter(), centre);
    // The inner preview stands for a sender other than the linked main preview, whose reports must
    // not move the frame.
    Preview* stranger = &inner();
    const wxRect framed = rect->GetRect();
    navigator->SetVisibleRect(stranger, wxRect(0, 0, 10, 10));
    EXPECT_EQ(rect->GetRect(), framed);
    // A forced change replaces the frame object, so the pointer taken at the start must not be
    // used from here on. The new one is fetched afresh below, and checked by its content.
    navigator->SetMode(false, true);
    EXPECT_NE(navigator->GetNavigatorRect(), nullptr) << "forced: rebuilt";
    EXPECT_EQ(navigator->GetNavigatorRect()->GetRect(), main->GetVisibleRect());
    navigator->SetPreview(nullptr);
    EXPECT_EQ(navigator->GetNavigatorRect(), nullptr);
}

TEST_F(NavigatorTest, AResizeRefitsTheWholeImageUnderTheFrame) {
    const wxRect framed = navigator->GetNavigatorRect()->GetRect();
    // Resizing changes the scale at which the image is fitted. The frame is kept in image pixels,
    // so its rectangle must come out unchanged.
    navigator->SetSize(wxRect(420, 0, 120, 120));
    int num = 0, den = 0;
    inner().GetScaleFactor(&num, &den);
    EXPECT_EQ(navigator->GetNavigatorRect()->GetWholeRect(), inner().GetVisibleRect());
    EXPECT_EQ(navigator->GetNavigatorRect()->GetRect(), framed);
    EXPECT_EQ(inner().GetVisibleRect(), inner().GetPreviewRect()) << "the whole image";
}

TEST_F(NavigatorTest, TheModifierKeysReachTheInnerPreview) {
    navigator->SetMode(true, false);
    main->HandleModifierKey(PreviewKeyCommand);
    EXPECT_EQ(inner().GetTmpMouseMode(), Preview::MOUSE_PAN) << "the loupe stays a standard view";
    // A tool changes two things, the mouse mode and the view mode, so going back to the standard
    // mouse must restore the split view as well.
    navigator->SetMouseModeTool("LoupePin", wxCursor(wxCURSOR_CROSS), wxCursor(wxCURSOR_ARROW));
    EXPECT_EQ(inner().GetMouseMode(), Preview::MOUSE_TOOL_ZOOMED);
    EXPECT_EQ(inner().GetMode(), Preview::MODE_ORIGINAL) << "a tool shows the loupe unsplit";
    navigator->SetMouseModeStd();
    EXPECT_EQ(inner().GetMouseMode(), Preview::MOUSE_STANDARD);
    EXPECT_EQ(inner().GetMode(), Preview::MODE_SPLIT_VERT);
}

}  // namespace navigator_test
