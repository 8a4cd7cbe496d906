/*
 * Feeds a Preview input through its event handler and checks the result: wheel rotation, overlay
 * objects that come and go during a press, a background scheme, and an event from a tile the
 * preview does not list. Each test loads a document into the fixture's host before it builds the
 * preview, because the preview is constructed from that host's record. The synthetic events are
 * handled inside the call that sends them, so state can be read on the next line. Only the tile
 * conversion at the end has to be waited for.
 */
#include <gtest/gtest.h>

#include <vector>

#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/tests/PreviewTesting.h"

namespace preview_input_test {

using preview_testing::MakeDocument;
using preview_testing::MakePreview;
using preview_testing::Options;

// A wheel event of `rotation` at the middle of the window.
bool Wheel(Preview& preview, int rotation, bool cmd = false, bool shift = false) {
    // With a delta of 120 for one notch, a rotation of 60 is half a step. The result tells whether
    // a handler took the event.
    wxMouseEvent event(wxEVT_MOUSEWHEEL);
    event.SetEventObject(&preview);
    event.m_wheelRotation = rotation;
    event.m_wheelDelta = 120;
    event.SetMetaDown(cmd);
    event.SetShiftDown(shift);
    event.m_x = 100;
    event.m_y = 100;
    return preview.GetEventHandler()->ProcessEvent(event);
}

// Members are destroyed in reverse order and a test's locals go before them, so a preview held by
// a test is gone before the host and the frame.
class PreviewInputTest : public ::testing::Test {
protected:
    lumo::guitest::TestFrame frame{wxSize(500, 400)};
    FakeHost host;
};

TEST_F(PreviewInputTest, TheWheelScrollsInWholeStepsAlongTheChosenAxis) {
    MakeDocument(host, 2000, 2000);
    Options o;
    o.size = wxSize(200, 200);
    o.den = 2;
    auto preview = MakePreview(frame.frame(), host, o);
    // Starting in the middle of 2000 x 2000 leaves room on each side, so no edge cuts a scroll
    // short and the exact distances below hold.
    preview->CalcVisibleRect(wxRealPoint(1000, 1000), wxALIGN_CENTER);
    const wxRect start = preview->GetVisibleRect();

    Wheel(*preview, 60);
    EXPECT_EQ(preview->GetVisibleRect(), start) << "half a step scrolls nothing";
    // The half step before this one was kept: 60 + 60 makes 120, one whole step.
    Wheel(*preview, 60);
    // 3 window pixels at 1/2: 6 image pixels up.
    EXPECT_EQ(preview->GetVisibleRect().y, start.y - 6);
    EXPECT_EQ(preview->GetVisibleRect().x, start.x);

    const wxRect before = preview->GetVisibleRect();
    Wheel(*preview, -120, true);
    EXPECT_EQ(preview->GetVisibleRect().x, before.x + 6) << "Command scrolls across";
    // Comparing with `before`, taken ahead of the Command step, also proves that this step left y
    // alone. 100 window pixels at 1/2 are 200 image pixels.
    Wheel(*preview, 120, false, true);
    EXPECT_EQ(preview->GetVisibleRect().y, before.y - 200) << "Shift: 100 window pixels";
    // The tiles still cover the view.
    const wxRect view = preview->GetVisibleRect();
    // wxRect's bottom-right is the last pixel inside the rectangle, so Contains is a fair test for
    // both corners.
    for (const wxPoint& corner : {view.GetTopLeft(), view.GetBottomRight()}) {
        bool covered = false;
        for (PreviewTile* tile : preview->GetTiles()) {
            covered = covered || tile->GetRect()->Contains(corner);
        }
        EXPECT_TRUE(covered) << corner.x << "," << corner.y;
    }
}

TEST_F(PreviewInputTest, AWheelOverAWholeImageGoesToTheParent) {
    MakeDocument(host, 100, 80);
    // The image fits the view whole, so there is nowhere to scroll. The count of exactly one shows
    // the event is passed up once.
    auto preview = MakePreview(frame.frame(), host, Options());
    int parentHeard = 0;
    frame.frame()->Bind(wxEVT_MOUSEWHEEL, [&](wxMouseEvent&) { ++parentHeard; });
    const wxRect start = preview->GetVisibleRect();
    Wheel(*preview, 120);
    EXPECT_EQ(parentHeard, 1);
    EXPECT_EQ(preview->GetVisibleRect(), start);
}

// An object that records the preview's calls.
class Probe : public PreviewChildObject {
public:
    // Init is called from the most derived constructor, where virtual calls already resolve to
    // Probe's overrides; from the base constructor they would not.
    explicit Probe(PreviewChildObjectList* list) : PreviewChildObject(list, wxRect(), wxFont()) {
        Init();
    }
    void Draw(wxDC&, const wxRect&, td_PreviewInfo*, bool, bool, bool) override {}
    // Each point counts as a hit, so a visible Probe takes whatever press arrives. A test that
    // needs a press on no object has to hide it.
    bool HitTest(const wxPoint&, td_PreviewInfo*, bool) override { return true; }
    void HandleMouseDown(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        calls.push_back("down");
        at = p;
    }
    void HandleMouseRightDown(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseUp(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {
        calls.push_back("up");
    }
    void HandleMouseEnter(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseLeave(const wxPoint&, td_PreviewInfo*, wxWindow*) override {
        calls.push_back("leave");
    }
    void HandleMouseMove(const wxPoint&, td_PreviewInfo*, wxWindow*, bool) override {}
    void HandleMouseDrag(const wxPoint&, td_PreviewInfo*, wxWindow*) override {}
    bool IsVisible(td_PreviewInfo*) override { return true; }
    wxRect GetRect() override { return m_rect; }
    wxPoint GetPos() override { return wxPoint(); }
    void SetPos(const wxPoint&) override {}
    PreviewChildObject* Duplicate() override { return nullptr; }

    std::vector<std::string> calls;
    wxPoint at;
};

TEST_F(PreviewInputTest, AnObjectAddedDuringADragTakesItOverAndItsRemovalEndsIt) {
    MakeDocument(host, 300, 300);
    PreviewChildObjectList points(1, "points");
    PreviewChildObjectList* lists[] = {&points};
    // Built by hand because the preview needs the array of overlay lists. The array and the list
    // are declared first and so outlive the preview.
    auto preview = std::make_unique<Preview>(
        frame.frame(), wxID_ANY, 1, 1, Preview::MODE_ORIGINAL, host.Record(), nullptr, nullptr,
        nullptr, nullptr, nullptr, lists, 1, wxPoint(0, 0), wxSize(300, 300), false,
        Preview::ZOOM_FIXED, false, Preview::APPEARANCE_DARK, nullptr, "", "");
    ASSERT_TRUE(frame.Show());
    auto* outside = new Probe(&points);
    outside->Hide();  // the press below hits no object
    EXPECT_EQ(preview->GetHotObject(), nullptr) << "no drag, no take-over";

    // Events carry window coordinates while objects get points relative to the image, so the
    // image's corner is added here and absent from the expected (40, 30).
    const wxPoint area = preview->GetImageRect().GetTopLeft();
    lumo::guitest::SendMouse(preview.get(), wxEVT_LEFT_DOWN, area.x + 40, area.y + 30);
    ASSERT_TRUE(preview->HasCapture());
    // Constructing the object while the button is held is what triggers the take-over: it becomes
    // hot and receives the earlier press at once, without a new mouse event.
    auto* copy = new Probe(&points);
    EXPECT_EQ(preview->GetHotObject(), copy);
    ASSERT_EQ(copy->calls, std::vector<std::string>{"down"});
    EXPECT_EQ(copy->at, wxPoint(40, 30)) << "the press, relative to the image";

    // The object is deleted in mid-drag, so the preview has to let go of its pointer to it as well
    // as of the mouse.
    delete copy;
    EXPECT_EQ(preview->GetHotObject(), nullptr);
    EXPECT_FALSE(preview->HasCapture()) << "the drag ends with its object";
    delete outside;
    preview.reset();
}

TEST_F(PreviewInputTest, AppearancesSetTheBackground) {
    MakeDocument(host, 300, 300);
    Options o;
    o.decorated = true;
    auto preview = MakePreview(frame.frame(), host, o);
    EXPECT_EQ(preview->GetBackgroundColour(), wxColour(48, 46, 52));
    preview->SetBGColourScheme(Preview::APPEARANCE_MEDIUM, false);
    EXPECT_EQ(preview->GetBGCol(), wxColour(129, 129, 129));
    preview->SetBGColourScheme(static_cast<Preview::PreviewAppearance>(7), false);
    EXPECT_EQ(preview->GetBGCol(), wxColour(177, 177, 177)) << "anything else is light";
}

TEST_F(PreviewInputTest, AContinuationForAGoneTileIsDropped) {
    MakeDocument(host, 300, 300);
    auto preview = MakePreview(frame.frame(), host, Options());
    wxCommandEvent event(wxEVT_COMMAND_ENTER, PreviewTile::kCopyEventId);
    // This tile is in no preview's list, like one that was removed while its event was still
    // queued. The event must still count as handled.
    PreviewTile stranger;
    event.SetEventObject(&stranger);
    EXPECT_TRUE(preview->GetEventHandler()->ProcessEvent(event));
    // The listed tiles still convert when their events arrive.
    ASSERT_FALSE(preview->GetTiles().IsEmpty());
    PreviewTile* tile = preview->GetTiles().GetFirst()->GetData();
    // The order in the condition matters: CopyImgPart is called only once a bitmap exists, and the
    // wait ends when it returns false.
    EXPECT_TRUE(lumo::guitest::WaitFor(
        [&] { return tile->GetTileBitmap() != nullptr && !tile->CopyImgPart(); }));
}

}  // namespace preview_input_test
