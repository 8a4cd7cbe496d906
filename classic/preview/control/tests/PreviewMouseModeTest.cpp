/*
 * Drives a Preview with mouse and key events and checks what comes out: notifications to its
 * owner, calls to overlay objects, calls to a navigator, and the resulting view, scale and cursor.
 * Drag and Mouse build events and run them through the preview's handler; notifications arrive at
 * the frame, where a recorder copies them, while overlay objects log their own calls. Expected
 * points follow one path: window pixels minus the image's corner give area pixels, which the scale
 * and the visible origin turn into image pixels. The recorder belongs to the fixture, so tests
 * that loop over cases clear it after each one. The last test moves the real pointer and must wait
 * between steps.
 */
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "classic/controls/RightClickEvent.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "classic/preview/control/tests/PreviewTesting.h"

namespace preview_mouse_mode_test {

using preview_testing::MakeDocument;
using preview_testing::Options;
using preview_testing::ScaleTable;

// One notification of the preview with its arguments copied out.
struct Heard {
    // The code decides which of the other fields mean something. Those that do not belong to it
    // keep their empty or zero values.
    int code;
    long extra;
    wxString text;
    wxPoint point;
    wxRect rect;
    int num = 0, den = 0;
};

// Records the preview's notifications as they reach the frame.
class Notifications {
public:
    explicit Notifications(wxWindow* frame) : frame(frame) {
        frame->Bind(wxEVT_COMMAND_ENTER, &Notifications::OnEvent, this);
    }
    // The binding holds `this`, so it has to be removed while the frame still exists. The fixture
    // ensures that by declaring the recorder after the frame.
    ~Notifications() { frame->Unbind(wxEVT_COMMAND_ENTER, &Notifications::OnEvent, this); }
    // A copy would not be bound itself, yet its destructor would unbind, so copying is ruled out.
    Notifications(const Notifications&) = delete;
    Notifications& operator=(const Notifications&) = delete;
    std::vector<Heard> all;
    // Returns copies in order of arrival, so a result stays valid after `all` is cleared.
    std::vector<Heard> Of(int code) const {
        std::vector<Heard> out;
        for (const Heard& h : all) {
            if (h.code == code) {
                out.push_back(h);
            }
        }
        return out;
    }
    // The owner's answer to a duplicate request.
    PreviewChildObject* duplicate = nullptr;

private:
    wxWindow* frame;
    void OnEvent(wxCommandEvent& event) {
        Heard h{event.GetInt(), event.GetExtraLong(), event.GetString(), {}, {}};
        void* data = event.GetClientData();
        // The client data is an untyped pointer whose real type follows from the code, so a wrong
        // case here would read foreign memory. A code with a payload needs its own case; without
        // one it is recorded with empty fields. Payloads are copied now, so later checks do not
        // depend on the sender's storage.
        switch (h.code) {
            case Preview::NOTIFY_ZOOM:
                h.num = static_cast<int*>(data)[0];
                h.den = static_cast<int*>(data)[1];
                break;
            case Preview::NOTIFY_SELECT_RECT:
                h.rect = *static_cast<wxRect*>(data);
                break;
            case Preview::NOTIFY_DUPLICATE:
                // Here the data flows the other way: the pointer leads to a slot the owner may
                // fill. Without a prepared duplicate the slot keeps what the preview put there.
                if (duplicate != nullptr) {
                    *static_cast<PreviewChildObject**>(data) = duplicate;
                }
                break;
            case Preview::NOTIFY_TOOL_DOWN:
            case Preview::NOTIFY_TOOL_DRAG:
            case Preview::NOTIFY_TOOL_UP:
            case Preview::NOTIFY_MOVE_SELECTION:
            case Preview::NOTIFY_RIGHT_CLICK:
                h.point = *static_cast<wxPoint*>(data);
                break;
            default:
                break;
        }
        // Runs for each code, known or not, so the size of `all` also proves that nothing
        // unexpected was sent.
        all.push_back(h);
    }
};

// A mouse event with the given buttons and modifiers through the preview's handler.
void Mouse(Preview& preview, wxEventType type, wxPoint at, bool alt = false, bool shift = false,
           bool cmd = false) {
    wxMouseEvent event(type);
    event.SetEventObject(&preview);
    event.SetId(preview.GetId());
    event.m_x = at.x;
    event.m_y = at.y;
    event.SetAltDown(alt);
    event.SetShiftDown(shift);
    // `cmd` is sent as the Control key, which the preview reads as its Command key.
    event.SetControlDown(cmd);
    // Motion reports the left button as held only while the preview has the capture, so a move
    // after a press is a drag and one without a press is a hover. A release reports the button as
    // already up.
    event.SetLeftDown(type == wxEVT_LEFT_DOWN || (type == wxEVT_MOTION && preview.HasCapture()));
    preview.GetEventHandler()->ProcessEvent(event);
}

// A press, moves to each point and a release at the last one.
void Drag(Preview& preview, wxPoint from, const std::vector<wxPoint>& path, bool alt = false,
          bool shift = false) {
    // An empty path makes a plain click: no motion, and the release lands on the press point. The
    // modifiers stay down for the whole gesture.
    Mouse(preview, wxEVT_LEFT_DOWN, from, alt, shift);
    for (const wxPoint& p : path) {
        Mouse(preview, wxEVT_MOTION, p, alt, shift);
    }
    Mouse(preview, wxEVT_LEFT_UP, path.empty() ? from : path.back(), alt, shift);
}

// An overlay object with a box of its own (in area pixels) that records the
// calls it gets.
class Box : public PreviewChildObject {
public:
    // `box` and `pos` are deliberately unrelated: hits are tested against `box` in area pixels,
    // while GetRect and GetPos answer from `pos`. A check can therefore tell which of the two the
    // preview used.
    Box(PreviewChildObjectList* list, const wxRect& box, wxPoint pos = wxPoint(7, 9))
        : PreviewChildObject(list, box, wxFont()), box(box), pos(pos) {
        Init();
    }
    void Draw(wxDC&, const wxRect&, td_PreviewInfo*, bool, bool, bool) override {}
    // Contains includes the first pixel and excludes the one after the last, so a box at 10 with
    // width 20 covers 10 to 29.
    bool HitTest(const wxPoint& p, td_PreviewInfo*, bool) override { return box.Contains(p); }
    void HandleMouseDown(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        Log("down", p);
    }
    void HandleMouseRightDown(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        Log("right", p);
    }
    void HandleMouseUp(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        Log("up", p);
    }
    void HandleMouseEnter(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        Log("enter", p);
    }
    void HandleMouseLeave(const wxPoint& p, td_PreviewInfo*, wxWindow*) override {
        Log("leave", p);
    }
    void HandleMouseMove(const wxPoint& p, td_PreviewInfo*, wxWindow*, bool) override {
        Log("move", p);
    }
    void HandleMouseDrag(const wxPoint& p, td_PreviewInfo*, wxWindow*) override { Log("drag", p); }
    bool IsVisible(td_PreviewInfo*) override { return true; }
    wxRect GetRect() override { return wxRect(pos, wxSize(1, 1)); }
    wxPoint GetPos() override { return pos; }
    void SetPos(const wxPoint& p) override { pos = p; }
    PreviewChildObject* Duplicate() override { return nullptr; }

    void Log(const char* what, const wxPoint& p) {
        // Both vectors grow together, so the same index in `calls` and `points` describes one
        // call.
        calls.push_back(what);
        points.push_back(p);
    }
    std::vector<std::string> calls;
    std::vector<wxPoint> points;
    wxRect box;
    wxPoint pos;
};

class PreviewMouseModeTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on a frame that
    // was not shown.
    void SetUp() override { ASSERT_TRUE(frame.Show()); }
    // A preview of a w x h document over the frame, with the given list of
    // overlay lists.
    std::unique_ptr<Preview> Make(int w, int h, const Options& o,
                                  PreviewChildObjectList** lists = nullptr, int count = 0) {
        // The document has to be in place before host.Record() is read below. A second call
        // replaces the host's document, so a preview made earlier should be gone by then.
        MakeDocument(host, w, h);
        return std::make_unique<Preview>(frame.frame(), wxID_ANY, o.num, o.den, o.mode,
                                         host.Record(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                         lists, count, wxPoint(0, 0), o.size, false, o.zoom, false,
                                         Preview::APPEARANCE_DARK, o.table, "", "");
    }
    // Events carry window pixels. Adding this corner to an area point gives the window point to
    // send.
    wxPoint Origin(const Preview& preview) const { return preview.GetImageRect().GetTopLeft(); }

    // Order matters: the recorder is built from the frame and is destroyed first, so it unbinds
    // from a living window.
    lumo::guitest::TestFrame frame{wxSize(700, 600)};
    FakeHost host;
    Notifications heard{frame.frame()};
};

TEST_F(PreviewMouseModeTest, APanDragMovesTheViewByThePointerOffsetInImagePixels) {
    struct Case {
        int num, den;
        wxPoint drag;
        wxRealPoint shift;  // image pixels the centre moves by
    };
    // The image follows the pointer, so the centre moves the opposite way. At 1/2 one window pixel
    // spans two image pixels: a drag of (30, -20) moves the centre by (-60, 40). At 3/1 a drag of
    // (-9, 6) gives (3, -2).
    const Case cases[] = {
        {1, 1, {30, -20}, {-30, 20}}, {1, 2, {30, -20}, {-60, 40}}, {2, 1, {30, -20}, {-15, 10}},
        {3, 1, {-9, 6}, {3, -2}},     {1, 4, {5, 5}, {-20, -20}},
    };
    for (const Case& c : cases) {
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = Make(3000, 2000, o);
        preview->SetMouseMode(Preview::MOUSE_PAN);
        // The middle of the document leaves more room than any drag in the table needs, so the
        // edges do not hold the view back.
        preview->CalcVisibleRect(wxRealPoint(1500, 1000), wxALIGN_CENTER);
        const wxRealPoint start = preview->GetCenterPixel();
        const wxPoint press = Origin(*preview) + wxPoint(100, 100);
        // Moves in between do not make the view drift: it follows the press.
        Drag(*preview, press, {press + wxPoint(3, 3), press + c.drag});
        const wxRealPoint end = preview->GetCenterPixel();
        EXPECT_NEAR(end.x - start.x, c.shift.x, 1.0) << c.num << "/" << c.den;
        EXPECT_NEAR(end.y - start.y, c.shift.y, 1.0) << c.num << "/" << c.den;
        // One per gesture, although the drag has two moves.
        EXPECT_EQ(heard.Of(Preview::NOTIFY_PAN_END).size(), 1u);
        // The tiles cover the new view.
        for (const wxPoint& corner :
             {preview->GetVisibleRect().GetTopLeft(), preview->GetVisibleRect().GetBottomRight()}) {
            bool covered = false;
            for (PreviewTile* tile : preview->GetTiles()) {
                covered = covered || tile->GetRect()->Contains(corner);
            }
            EXPECT_TRUE(covered) << corner.x << "," << corner.y;
        }
        // Without this the counts of the next case would include the notifications of this one.
        heard.all.clear();
    }
}

TEST_F(PreviewMouseModeTest, APanThatStartsBesideTheImageDoesNotMoveTheView) {
    Options o;
    o.size = wxSize(400, 300);
    auto preview = Make(300, 2000, o);  // narrow: bands left and right of the image
    preview->SetMouseMode(Preview::MOUSE_PAN);
    // 300 image pixels in a 400 pixel window leave 100 to spare. The check makes sure the press at
    // x = 3 really lies in a band.
    ASSERT_GT(preview->GetImageRect().x, 10);
    const wxRect before = preview->GetVisibleRect();
    // The drag is vertical because the 2000 pixel high image could scroll that way; an unchanged
    // view is then due to the press point, not to a lack of room.
    Drag(*preview, wxPoint(3, 100), {wxPoint(3, 10)});
    EXPECT_EQ(preview->GetVisibleRect(), before);
    EXPECT_EQ(heard.Of(Preview::NOTIFY_PAN_END).size(), 1u) << "sent in every case";
}

TEST_F(PreviewMouseModeTest, ThePointerRubberBandSelectsTheImagePixelsItSpans) {
    struct Case {
        int num, den;
        wxPoint press, release;  // area pixels
        wxRect selected;         // image pixels, relative to the visible origin
        long extra;
        bool alt, shift;
    };
    // Both end pixels belong to the selection. At 1/1, 10 to 40 is 31 wide. At 1/2 the ends become
    // 20 and 80, so 61 wide. At 2/1 they are 10 / 2 = 5 and 41 / 2 = 20, so 16 wide. In `extra`,
    // Alt counts 1 and Shift 2, together 3. In a 400 x 300 area the last pixels are 399 and 299,
    // hence 50 x 50 from (350, 250).
    const Case cases[] = {
        {1, 1, {10, 20}, {40, 25}, {10, 20, 31, 6}, 0, false, false},
        {1, 1, {40, 25}, {10, 20}, {10, 20, 31, 6}, 2, false, true},
        {1, 2, {10, 20}, {40, 25}, {20, 40, 61, 11}, 1, true, false},
        {2, 1, {10, 20}, {41, 25}, {5, 10, 16, 3}, 3, true, true},
        // Beyond the right and bottom edges the band stops at the last pixel.
        {1, 1, {350, 250}, {900, 900}, {350, 250, 50, 50}, 0, false, false},
        // Beyond the left and top edges at 0.
        {1, 1, {30, 30}, {-50, -70}, {0, 0, 31, 31}, 0, false, false},
    };
    for (const Case& c : cases) {
        Options o;
        o.size = wxSize(400, 300);
        o.num = c.num;
        o.den = c.den;
        auto preview = Make(4000, 4000, o);
        preview->SetMouseMode(Preview::MOUSE_POINTER);
        const wxPoint at = Origin(*preview);
        // Read before the drag, since the table is relative to the visible origin while the
        // notification carries absolute image pixels.
        const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
        Drag(*preview, at + c.press, {at + c.release}, c.alt, c.shift);
        const auto selections = heard.Of(Preview::NOTIFY_SELECT_RECT);
        ASSERT_EQ(selections.size(), 1u) << c.num << "/" << c.den;
        wxRect expected = c.selected;
        expected.Offset(vis);
        EXPECT_EQ(selections[0].rect, expected) << c.num << "/" << c.den << " " << c.release.x;
        EXPECT_EQ(selections[0].extra, c.extra);
        EXPECT_FALSE(preview->HasRubberBand());
        heard.all.clear();
    }
}

TEST_F(PreviewMouseModeTest, ARubberBandNeedsMoreThanFourPixels) {
    Options o;
    auto preview = Make(1000, 1000, o);
    preview->SetMouseMode(Preview::MOUSE_POINTER);
    const wxPoint press = Origin(*preview) + wxPoint(50, 50);
    Mouse(*preview, wxEVT_LEFT_DOWN, press);
    Mouse(*preview, wxEVT_MOTION, press + wxPoint(4, 0));
    EXPECT_FALSE(preview->HasRubberBand()) << "squared distance 16";
    Mouse(*preview, wxEVT_MOTION, press + wxPoint(4, 1));
    EXPECT_TRUE(preview->HasRubberBand()) << "squared distance 17";
    // Both ends count here too: x from 50 to 54 is 5 wide, y from 50 to 51 is 2 high.
    EXPECT_EQ(preview->GetRubberBandRect(), wxRect(50, 50, 5, 2));
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_RESIZE_NWSE);
    // Once started, the band may run in any direction, and the cursor follows its diagonal: down
    // and right gives NWSE, down and left NESW.
    Mouse(*preview, wxEVT_MOTION, press + wxPoint(-10, 10));
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_RESIZE_NESW);
    Mouse(*preview, wxEVT_LEFT_UP, press + wxPoint(-10, 10));

    // A short click is a pointer click.
    heard.all.clear();
    // The move stays at a squared distance of 16, so no band starts. The single notification also
    // proves that no empty selection is sent along with the click.
    Drag(*preview, press, {press + wxPoint(4, 0)});
    ASSERT_EQ(heard.all.size(), 1u);
    EXPECT_EQ(heard.all[0].code, Preview::NOTIFY_POINTER_CLICK);
}

TEST_F(PreviewMouseModeTest, ScaleStepsWalkTheTable) {
    // Entries are numerator and denominator in ascending order, with 0/0 standing for fit. The
    // table is handed to previews by pointer, so it is declared before them.
    ScaleTable dialog({{0, 0}, {1, 8}, {1, 4}, {1, 2}, {1, 1}});
    ScaleTable noise({{0, 0}, {1, 1}, {3, 1}});
    struct Case {
        ScaleTable* table;
        int num, den;  // scale before; 0/0 for fit
        bool zoomIn;
        int wantNum, wantDen;
        Preview::PreviewZoom zoom;
    };
    // Fit on this document gives 1/3 (the window is 400 x 300, the image 1200 x 900).
    const Case cases[] = {
        {&dialog, 0, 0, true, 1, 2, Preview::ZOOM_FIXED},
        {&dialog, 0, 0, false, 1, 8, Preview::ZOOM_FIXED},
        {&dialog, 1, 8, false, 1, 3, Preview::ZOOM_FIT},
        {&dialog, 1, 1, true, 1, 1, Preview::ZOOM_FIXED},
        {&dialog, 1, 2, true, 1, 1, Preview::ZOOM_FIXED},
        {&noise, 0, 0, true, 1, 1, Preview::ZOOM_FIXED},
        {&noise, 0, 0, false, 1, 3, Preview::ZOOM_FIT},
        {&noise, 1, 1, true, 3, 1, Preview::ZOOM_FIXED},
        {&noise, 1, 1, false, 1, 3, Preview::ZOOM_FIT},
        {&noise, 3, 1, true, 3, 1, Preview::ZOOM_FIXED},
        {&noise, 3, 1, false, 1, 1, Preview::ZOOM_FIXED},
    };
    // From the fitted 1/3, zooming in with `dialog` reaches 1/2, the next larger entry. Below the
    // smallest real scale comes the fit entry, so zooming out from 1/8 ends at 1/3. At the largest
    // entry, 1/1 or 3/1, zooming in stays where it is.
    for (const Case& c : cases) {
        Options o;
        o.size = wxSize(400, 300);
        o.table = c.table->get();
        o.zoom = c.num == 0 ? Preview::ZOOM_FIT : Preview::ZOOM_FIXED;
        o.num = c.num;
        o.den = c.den;
        auto preview = Make(1200, 900, o);
        if (c.num == 0) {
            int n = 0, d = 0;
            preview->GetScaleFactor(&n, &d);
            // Fit takes the smaller of 400 / 1200 and 300 / 900, and both are 1/3.
            // Cross-multiplying compares the ratio without relying on a reduced fraction.
            ASSERT_EQ(n * 3, d) << "fitted at 1/3";
        }
        preview->ChangeScaleFactor(c.zoomIn, wxRealPoint(700, 500));
        int n = 0, d = 0;
        preview->GetScaleFactor(&n, &d);
        EXPECT_EQ(n, c.wantNum) << c.num << "/" << c.den << (c.zoomIn ? " in" : " out");
        EXPECT_EQ(d, c.wantDen) << c.num << "/" << c.den << (c.zoomIn ? " in" : " out");
        EXPECT_EQ(preview->GetZoomMode(), c.zoom);
        const auto zooms = heard.Of(Preview::NOTIFY_ZOOM);
        ASSERT_EQ(zooms.size(), 1u) << "also when the scale stays";
        // For a zoom notification `extra` carries the zoom mode, and the payload the scale that is
        // now in force.
        EXPECT_EQ(zooms[0].extra, c.zoom);
        EXPECT_EQ(zooms[0].num, c.wantNum);
        EXPECT_EQ(zooms[0].den, c.wantDen);
        // When the whole width is shown the view cannot be centred on the requested point, so the
        // check is skipped. At 1/2 the view is 800 x 600, and centring on (700, 500) gives x from
        // 300 and y from 200, inside the image.
        if (c.zoom == Preview::ZOOM_FIXED && preview->GetVisibleRect().width < 1200) {
            const wxRealPoint centre = preview->GetCenterPixel();
            EXPECT_NEAR(centre.x, 700, 1.0);
            EXPECT_NEAR(centre.y, 500, 1.0);
        }
        heard.all.clear();
    }
}

TEST_F(PreviewMouseModeTest, ZoomStepsWithoutATableOrImageDoNothing) {
    Options o;
    auto preview = Make(500, 500, o);
    // A document is loaded but the options set no scale table, so there is no entry to step to.
    // Unlike a step at the end of a table, this one sends no notification.
    preview->ChangeScaleFactor(true, wxRealPoint(10, 10));
    EXPECT_TRUE(heard.all.empty());
    int n = 0, d = 0;
    preview->GetScaleFactor(&n, &d);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 1);
}

TEST_F(PreviewMouseModeTest, TheLoupeZoomsAroundTheClickOrTheBandsMiddle) {
    // Starting from 1/4, one step in gives 1/2 and one step out 1/8.
    ScaleTable dialog({{0, 0}, {1, 8}, {1, 4}, {1, 2}, {1, 1}});
    struct Case {
        wxPoint press, release;  // area pixels
        bool alt;
        int wantDen;
        wxPoint centre;  // image pixels
    };
    // Fixed at 1/4 over a 4000 x 4000 image, visible from the top-left.
    const Case cases[] = {
        {{40, 60}, {40, 60}, false, 2, {160, 240}},
        {{40, 60}, {40, 60}, true, 8, {160, 240}},
        {{20, 20}, {120, 100}, false, 2, {280, 240}},  // a band zooms in around its middle
    };
    // At 1/4 an area pixel spans four image pixels, so (40, 60) is (160, 240). The band from (20,
    // 20) to (120, 100) has its middle at (70, 60), which is (280, 240).
    for (const Case& c : cases) {
        Options o;
        o.size = wxSize(400, 300);
        o.table = dialog.get();
        o.den = 4;
        auto preview = Make(4000, 4000, o);
        preview->SetMouseMode(Preview::MOUSE_LOUPE);
        // Centring on the corner is held back by the image's edges, which puts the view at the
        // top-left and lets the table leave out the visible origin.
        preview->CalcVisibleRect(wxRealPoint(0, 0), wxALIGN_CENTER);
        const wxPoint at = Origin(*preview);
        // A move ahead of the press lets the cursor be checked: Alt turns the plus loupe into the
        // minus one.
        Mouse(*preview, wxEVT_MOTION, at + c.press, c.alt);
        EXPECT_EQ(preview->GetCursorKind(),
                  c.alt ? Preview::CURSOR_LOUPE_MINUS : Preview::CURSOR_LOUPE_PLUS);
        Drag(*preview, at + c.press, {at + c.release}, c.alt);
        int n = 0, d = 0;
        preview->GetScaleFactor(&n, &d);
        EXPECT_EQ(d, c.wantDen) << c.press.x << "," << c.release.x;
        const wxRealPoint centre = preview->GetCenterPixel();
        // At 1/2 the view is 800 x 600, so a centre of (160, 240) would need a negative origin.
        // The view stops at 0 instead, which the checks below accept.
        const wxRect v = preview->GetVisibleRect();
        // The view centres on the point unless the image's edge holds it back.
        EXPECT_TRUE(std::abs(centre.x - c.centre.x) <= 1 || v.x == 0) << centre.x;
        EXPECT_TRUE(std::abs(centre.y - c.centre.y) <= 1 || v.y == 0) << centre.y;
        // 400 window pixels at 1/2 show image pixels 0 to 799. The band moved the scale by one
        // table step like a click, rather than filling the window with its own 400 image pixels.
        if (c.wantDen == 2) {
            EXPECT_EQ(v.x, 0);
            EXPECT_EQ(v.GetRight(), 799) << "a band does not fit itself";
        }
        heard.all.clear();
    }
}

TEST_F(PreviewMouseModeTest, ToolNotificationsCarryTheImagePoint) {
    struct Case {
        int num, den;
        wxRealPoint centre;
        wxPoint area;
    };
    const Case cases[] = {
        {1, 1, {1000, 1000}, {10, 20}},
        {1, 3, {1000, 1000}, {11, 7}},
        {2, 1, {1000.5, 1000.5}, {13, 9}},
        {3, 1, {1001, 999}, {100, 50}},
    };
    for (const Case& c : cases) {
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = Make(3000, 3000, o);
        preview->CalcVisibleRect(c.centre, wxALIGN_CENTER);
        preview->SetMouseModeTool("Brush", wxCursor(wxCURSOR_CROSS), wxCursor(wxCURSOR_ARROW));
        // The effective mode is checked first, because only as a tool does the drag below produce
        // the three tool notifications.
        ASSERT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_TOOL);
        const wxPoint at = Origin(*preview);
        // The view can begin inside a magnified image pixel. The offset, in window pixels, is the
        // hidden part and has to be added before scaling.
        const wxPoint off = preview->GetDisplayOffset();
        const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
        // Multiplies before the integer division, since den / num alone would be 0 when magnified.
        // With no offset, 11 at 1/3 gives 33 pixels past the visible origin, and 13 at 2/1 gives
        // 6.
        const auto image = [&](wxPoint a) {
            return wxPoint((a.x + off.x) * c.den / c.num + vis.x,
                           (a.y + off.y) * c.den / c.num + vis.y);
        };
        Drag(*preview, at + c.area, {at + c.area + wxPoint(6, 3)});
        ASSERT_EQ(heard.all.size(), 3u);
        const int codes[] = {Preview::NOTIFY_TOOL_DOWN, Preview::NOTIFY_TOOL_DRAG,
                             Preview::NOTIFY_TOOL_UP};
        // The release happens at the last move's point, so the drag and up notifications carry the
        // same position.
        const wxPoint where[] = {c.area, c.area + wxPoint(6, 3), c.area + wxPoint(6, 3)};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(heard.all[i].code, codes[i]);
            EXPECT_EQ(heard.all[i].text, "Brush");
            // 1 marks a point on the image; a press beside it reports 0.
            EXPECT_EQ(heard.all[i].extra, 1);
            EXPECT_EQ(heard.all[i].point, image(where[i])) << c.num << "/" << c.den << " " << i;
        }
        heard.all.clear();
    }
}

TEST_F(PreviewMouseModeTest, AToolPressBesideTheImageStillNotifies) {
    Options o;
    o.size = wxSize(400, 300);
    // A 200 x 100 image leaves bands on all sides of the 400 x 300 window, so (2, 2) is beside it.
    auto preview = Make(200, 100, o);
    preview->SetMouseModeTool("Pin", wxCursor(wxCURSOR_CROSS), wxCursor(wxCURSOR_HAND));
    Mouse(*preview, wxEVT_MOTION, wxPoint(2, 2));
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_TOOL_OUTSIDE);
    Mouse(*preview, wxEVT_MOTION, Origin(*preview) + wxPoint(5, 5));
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_TOOL);
    Mouse(*preview, wxEVT_LEFT_DOWN, wxPoint(2, 2));
    ASSERT_EQ(heard.all.size(), 1u);
    EXPECT_EQ(heard.all[0].code, Preview::NOTIFY_TOOL_DOWN);
    // The owner still hears of the press and has to look at `extra` to learn that it missed the
    // image.
    EXPECT_EQ(heard.all[0].extra, 0);
    // Completes the gesture, so the preview is not destroyed in the middle of a press.
    Mouse(*preview, wxEVT_LEFT_UP, wxPoint(2, 2));
}

TEST_F(PreviewMouseModeTest, AToolFromPicturesDefaultsItsHotSpots) {
    Options o;
    auto preview = Make(200, 100, o);
    // XPM data: the first string announces 16 columns, 16 rows, one colour and one character per
    // pixel, and the second makes that colour transparent. The number of rows that follow has to
    // match the header.
    const char* pic[] = {"16 16 1 1",        ". c None",         "................",
                         "................", "................", "................",
                         "................", "................", "................",
                         "................", "................", "................",
                         "................", "................", "................",
                         "................", "................", "................"};
    preview->SetMouseMode(Preview::MOUSE_STANDARD);
    // -1 leaves a hot spot to its default, and the second picture may be null. Chosen from
    // MOUSE_STANDARD, this tool becomes MOUSE_TOOL_ZOOMED.
    preview->SetMouseModeTool("Spot", pic, nullptr, -1, -1, -1, -1);
    EXPECT_EQ(preview->GetMouseMode(), Preview::MOUSE_TOOL_ZOOMED);
    EXPECT_TRUE(preview->IsInMouseModeTool());
    preview->SetMouseMode(Preview::MOUSE_PAN);
    // From MOUSE_PAN, with both pictures and one explicit hot spot, the mode becomes MOUSE_TOOL
    // instead.
    preview->SetMouseModeTool("Spot", pic, pic, 2, 3, -1, -1);
    EXPECT_EQ(preview->GetMouseMode(), Preview::MOUSE_TOOL);
}

TEST_F(PreviewMouseModeTest, OverlappingObjectsTheLastHitIsHot) {
    PreviewChildObjectList first(0, "first"), second(0, "second");
    PreviewChildObjectList* lists[] = {&first, &second};
    Options o;
    auto preview = Make(600, 600, o, lists, 2);
    preview->SetMouseMode(Preview::MOUSE_POINTER);
    // The boxes overlap in steps along the diagonal: `a` covers 0 to 99, `b` 50 to 149 and `c` 90
    // to 189. So (60, 60) hits two of them and (95, 95) all three.
    auto* a = new Box(&first, wxRect(0, 0, 100, 100));
    auto* b = new Box(&first, wxRect(50, 50, 100, 100));
    auto* c = new Box(&second, wxRect(90, 90, 100, 100));
    const wxPoint at = Origin(*preview);
    Mouse(*preview, wxEVT_MOTION, at + wxPoint(60, 60));
    EXPECT_EQ(preview->GetHotObject(), b) << "later in its list";
    Mouse(*preview, wxEVT_MOTION, at + wxPoint(95, 95));
    EXPECT_EQ(preview->GetHotObject(), c) << "later list";
    EXPECT_EQ(b->calls.back(), "leave");
    EXPECT_EQ(c->calls.back(), "enter");
    // Still inside the same winner, so the object gets a move rather than a second enter.
    Mouse(*preview, wxEVT_MOTION, at + wxPoint(96, 95));
    EXPECT_EQ(c->calls.back(), "move");
    // Both kinds of point lay inside `a`, yet an object covered by a later one hears nothing, not
    // even an enter.
    EXPECT_TRUE(a->calls.empty());
    delete a;
    delete b;
    delete c;
}

TEST_F(PreviewMouseModeTest, AShiftPressSelectsTheObjectWithoutPressingIt) {
    PreviewChildObjectList points(0, "points");
    PreviewChildObjectList* lists[] = {&points};
    for (Preview::MouseMode mode : {Preview::MOUSE_PAN, Preview::MOUSE_POINTER}) {
        Options o;
        auto preview = Make(600, 600, o, lists, 1);
        preview->SetMouseMode(mode);
        auto* box = new Box(&points, wxRect(10, 10, 20, 20), wxPoint(33, 44));
        const wxPoint at = Origin(*preview);
        // The empty path makes this a Shift click on the object without any motion.
        Drag(*preview, at + wxPoint(15, 15), {}, false, true);
        const auto selections = heard.Of(Preview::NOTIFY_SELECT_RECT);
        ASSERT_EQ(selections.size(), 1u) << mode;
        EXPECT_EQ(selections[0].extra, 2);
        // This is the object's GetRect, built from its position, and not the box that was hit at
        // (10, 10). The `extra` of 2 is the Shift bit, as for a rubber band.
        EXPECT_EQ(selections[0].rect, wxRect(33, 44, 1, 1));
        // Other calls, such as an enter, are allowed; only the press and the release must not
        // reach the object.
        for (const std::string& call : box->calls) {
            EXPECT_NE(call, "down");
            EXPECT_NE(call, "up");
        }
        heard.all.clear();
        // The list outlives each preview in this loop, so the object has to leave it before the
        // next round adds its own.
        delete box;
    }
}

TEST_F(PreviewMouseModeTest, AShiftDragMovesTheSelectionFromThePress) {
    PreviewChildObjectList points(0, "points");
    PreviewChildObjectList* lists[] = {&points};
    struct Case {
        int num, den;
        wxPoint offset;
    };
    for (const Case& c : {Case{2, 1, {2, 0}}, Case{1, 2, {10, 0}}, Case{1, 1, {5, 0}}}) {
        Options o;
        o.num = c.num;
        o.den = c.den;
        auto preview = Make(2000, 2000, o, lists, 1);
        auto* box = new Box(&points, wxRect(10, 10, 20, 20));
        const wxPoint press = Origin(*preview) + wxPoint(15, 15);
        // Moves of 2 and then 5 pixels tell a total from a step: at 1/1 the second notification
        // has to say 5, where a distance since the last move would be 3. At 2/1 it is 5 / 2 = 2,
        // at 1/2 it is 5 x 2 = 10.
        Drag(*preview, press, {press + wxPoint(2, 0), press + wxPoint(5, 0)}, false, true);
        const auto moves = heard.Of(Preview::NOTIFY_MOVE_SELECTION);
        ASSERT_EQ(moves.size(), 2u);
        EXPECT_EQ(moves[1].point, c.offset) << c.num << "/" << c.den;
        // The owner moves the selection, so the object under the pointer must not also receive the
        // drag and move itself.
        EXPECT_TRUE(std::find(box->calls.begin(), box->calls.end(), "drag") == box->calls.end());
        heard.all.clear();
        delete box;
    }
}

TEST_F(PreviewMouseModeTest, AnAltDragAsksOnceForADuplicateAndHandsThePressToIt) {
    PreviewChildObjectList points(0, "points");
    PreviewChildObjectList* lists[] = {&points};
    Options o;
    auto preview = Make(600, 600, o, lists, 1);
    preview->SetMouseMode(Preview::MOUSE_POINTER);
    auto* box = new Box(&points, wxRect(10, 10, 20, 20));
    // The copy exists before the press and lies far from it, so it can only get calls by being
    // handed over, not by being hit.
    auto* copy = new Box(&points, wxRect(300, 300, 1, 1));
    heard.duplicate = copy;
    const wxPoint at = Origin(*preview);
    // The first move triggers the request. The owner's answer replaces the pressed object, and the
    // same move is then passed on as a drag, which is why two moves give the copy two drags.
    Drag(*preview, at + wxPoint(15, 15), {at + wxPoint(18, 15), at + wxPoint(21, 16)}, true);
    EXPECT_EQ(heard.Of(Preview::NOTIFY_DUPLICATE).size(), 1u);
    ASSERT_GE(box->calls.size(), 2u);
    // The original had already received the press, so it gets a leave to end its part. Only the
    // first calls are compared, as more may follow.
    EXPECT_EQ(std::vector<std::string>(box->calls.begin(), box->calls.begin() + 2),
              (std::vector<std::string>{"down", "leave"}));
    ASSERT_GE(copy->calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(copy->calls.begin(), copy->calls.begin() + 5),
              (std::vector<std::string>{"enter", "down", "drag", "drag", "up"}));
    EXPECT_EQ(copy->points[0], wxPoint(15, 15)) << "the press point";
    // The copy is pressed where the button went down and not where the pointer is now, so its
    // drags start from the same point as the original's would have.
    EXPECT_EQ(copy->points[1], wxPoint(15, 15));
    delete copy;
    delete box;
}

TEST_F(PreviewMouseModeTest, RightPressesGoToObjectsOrToTheOwner) {
    PreviewChildObjectList points(0, "points");
    PreviewChildObjectList* lists[] = {&points};
    Options o;
    o.size = wxSize(400, 300);
    o.den = 2;
    auto preview = Make(2000, 2000, o, lists, 1);
    auto* box = new Box(&points, wxRect(10, 10, 20, 20));
    const wxPoint at = Origin(*preview);
    Mouse(*preview, wxEVT_RIGHT_DOWN, at + wxPoint(15, 15));
    Mouse(*preview, wxEVT_RIGHT_UP, at + wxPoint(15, 15));
    // The whole list is compared: the object hears the right press alone, without an enter and
    // without an up for the release.
    EXPECT_EQ(box->calls, std::vector<std::string>{"right"});
    EXPECT_TRUE(heard.all.empty()) << "an object took it";

    const wxPoint off = preview->GetDisplayOffset();
    const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
    Mouse(*preview, wxEVT_RIGHT_DOWN, at + wxPoint(100, 50));
    Mouse(*preview, wxEVT_RIGHT_UP, at + wxPoint(100, 50));
    ASSERT_EQ(heard.all.size(), 1u);
    EXPECT_EQ(heard.all[0].code, Preview::NOTIFY_RIGHT_CLICK);
    EXPECT_EQ(heard.all[0].extra, 1);
    // At 1/2 each area pixel counts double: without an offset the click at (100, 50) lies 200 and
    // 100 image pixels past the visible origin.
    EXPECT_EQ(heard.all[0].point, wxPoint((100 + off.x) * 2 + vis.x, (50 + off.y) * 2 + vis.y));
    delete box;
}

TEST_F(PreviewMouseModeTest, ADoubleClickTogglesBetweenFitAndOneToOne) {
    Options o;
    o.size = wxSize(400, 400);
    o.zoom = Preview::ZOOM_FIT;
    o.num = o.den = 0;
    // Fit takes the smaller of 400 / 1200 and 400 / 900, so the image shows at 1/3 as 400 x 300
    // with bands above and below.
    auto preview = Make(1200, 900, o);
    preview->SetMouseMode(Preview::MOUSE_PAN);
    const wxPoint at = Origin(*preview);
    // The clicked point becomes the centre: (200, 100) x 3 is (600, 300). At 1/1 the view then
    // spans 400 to 799 and 100 to 499, which no edge restricts.
    Mouse(*preview, wxEVT_LEFT_DCLICK, at + wxPoint(200, 100));
    EXPECT_EQ(preview->GetZoomMode(), Preview::ZOOM_FIXED);
    int n = 0, d = 0;
    preview->GetScaleFactor(&n, &d);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 1);
    EXPECT_NEAR(preview->GetCenterPixel().x, 600, 1.0) << "the clicked pixel, 200 x 3";
    EXPECT_NEAR(preview->GetCenterPixel().y, 300, 1.0);
    // The corner is asked for again because the image area grew from 400 x 300 to the full window.
    Mouse(*preview, wxEVT_LEFT_DCLICK, Origin(*preview) + wxPoint(5, 5));
    EXPECT_EQ(preview->GetZoomMode(), Preview::ZOOM_FIT);
    EXPECT_EQ(heard.Of(Preview::NOTIFY_ZOOM).size(), 2u);

    // Beside the image, or in the loupe mode: nothing.
    heard.all.clear();
    // The view is back at fit, so the band above the image exists again and (1, 1) lies in it.
    Mouse(*preview, wxEVT_LEFT_DCLICK, wxPoint(1, 1));
    preview->SetMouseMode(Preview::MOUSE_LOUPE);
    Mouse(*preview, wxEVT_LEFT_DCLICK, Origin(*preview) + wxPoint(5, 5));
    EXPECT_TRUE(heard.all.empty());
}

TEST_F(PreviewMouseModeTest, ADropOnTheFirstImageIsAnnouncedAtItsImagePoint) {
    struct Drop {
        int kind;
        wxPoint at;
    };
    std::vector<Drop> drops;
    // Drops arrive under another event type than the notifications, so the fixture's recorder does
    // not see them. The handler refers to `drops`, which is declared before the preview and
    // therefore outlives it.
    frame.frame()->Bind(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, [&](wxCommandEvent& e) {
        drops.push_back({e.GetInt(), *static_cast<wxPoint*>(e.GetClientData())});
    });
    Options o;
    o.size = wxSize(600, 300);
    o.den = 2;
    o.mode = Preview::MODE_DOUBLE_HORIZ;
    auto preview = Make(2000, 2000, o);
    const wxPoint at = Origin(*preview);
    const wxPoint off = preview->GetDisplayOffset();
    const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
    preview->DropChildObject(at + wxPoint(20, 30), 5);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].kind, 5);
    // The drop point is given in window pixels and announced in image pixels: at 1/2, (20 +
    // offset) x 2 plus the visible origin.
    EXPECT_EQ(drops[0].at, wxPoint((20 + off.x) * 2 + vis.x, (30 + off.y) * 2 + vis.y));
    // The second image shows the same document, but a drop there is not translated to the first
    // one; it is ignored.
    preview->DropChildObject(preview->GetImageRect2().GetTopLeft() + wxPoint(5, 5), 5);
    preview->DropChildObject(wxPoint(-5, -5), 5);
    EXPECT_EQ(drops.size(), 1u) << "the second image and outside are ignored";
}

TEST_F(PreviewMouseModeTest, CursorsFollowTheModeAndAnUnsetCursorAppliesAgain) {
    Options o;
    o.size = wxSize(400, 300);
    auto preview = Make(2000, 2000, o);
    preview->SetMouseMode(Preview::MOUSE_PAN);
    const wxPoint inside = Origin(*preview) + wxPoint(10, 10);
    Mouse(*preview, wxEVT_MOTION, inside);
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_HAND);
    // The press alone closes the hand, before the pointer has moved.
    Mouse(*preview, wxEVT_LEFT_DOWN, inside);
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_FIST);
    Mouse(*preview, wxEVT_LEFT_UP, inside);
    preview->SetMouseMode(Preview::MOUSE_POINTER);
    Mouse(*preview, wxEVT_MOTION, inside);
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_ARROW);
    // Clearing the kind first matters: the arrow was the last cursor set, and it has to count as a
    // change when it is asked for again.
    preview->ChangeCursor(Preview::CURSOR_NONE);
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_NONE);
    preview->ChangeCursor(Preview::CURSOR_ARROW);
    EXPECT_EQ(preview->GetCursorKind(), Preview::CURSOR_ARROW);
    preview->ChangeCursor(42);  // recorded, nothing set
    EXPECT_EQ(preview->GetCursorKind(), 42);

    // An image that is shown whole cannot be panned: no hand.
    preview.reset();
    // The first preview was reset before this call, because Make loads a new document into the
    // host it was built from.
    auto whole = Make(100, 100, o);
    whole->SetMouseMode(Preview::MOUSE_PAN);
    Mouse(*whole, wxEVT_MOTION, Origin(*whole) + wxPoint(5, 5));
    EXPECT_EQ(whole->GetCursorKind(), Preview::CURSOR_ARROW);
    EXPECT_FALSE(whole->Moveable());
}

// Records what the preview tells its navigator.
class NavigatorProbe : public PreviewNavigatorLink {
public:
    // The probe only appends, so a test can check the exact sequence of calls or just the latest
    // one.
    void SetLoupeCenter(Preview*, const wxPoint& image) override { centres.push_back(image); }
    void SetVisibleRect(Preview*, const wxRect& visible) override { rects.push_back(visible); }
    void SetTmpMouseMode(long keys) override { modes.push_back(keys); }
    std::vector<wxPoint> centres;
    std::vector<wxRect> rects;
    std::vector<long> modes;
};

TEST_F(PreviewMouseModeTest, ModifierKeysSwitchTheModeAndReachTheNavigator) {
    Options o;
    auto preview = Make(2000, 2000, o);
    // Declared after the preview and so destroyed before it. That is why the navigator has to be
    // removed at the end of the test.
    NavigatorProbe navigator;
    preview->SetNavigator(&navigator);
    preview->SetMouseMode(Preview::MOUSE_PAN);
    preview->HandleModifierKey(PreviewKeyCommand);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_POINTER);
    preview->HandleModifierKey(PreviewKeyCommand | PreviewKeySpace);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_LOUPE);
    EXPECT_TRUE(preview->GetSpaceKeyState());
    preview->HandleModifierKey(0);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_PAN);
    EXPECT_FALSE(preview->GetSpaceKeyState());
    // The navigator gets the key words unchanged: 4 for Command, 12 for Command with Space (4 + 8)
    // and 0 for the release. The equality also shows that setting the mouse mode sent nothing.
    EXPECT_EQ(navigator.modes, (std::vector<long>{4, 12, 0}));

    // Moves tell the loupe point; off the image (-1, -1).
    const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
    const wxPoint off = preview->GetDisplayOffset();
    Mouse(*preview, wxEVT_MOTION, Origin(*preview) + wxPoint(10, 20));
    ASSERT_FALSE(navigator.centres.empty());
    // At 1/1 area and image pixels have the same size, so the loupe point is a plain sum without
    // scaling.
    EXPECT_EQ(navigator.centres.back(), vis + off + wxPoint(10, 20));
    Mouse(*preview, wxEVT_MOTION, wxPoint(-3, -3));
    EXPECT_EQ(navigator.centres.back(), wxPoint(-1, -1));
    // A view change reports the visible rectangle.
    preview->ShowAt(wxRealPoint(1000, 1000), wxALIGN_CENTER);
    ASSERT_FALSE(navigator.rects.empty());
    EXPECT_EQ(navigator.rects.back(), preview->GetVisibleRect());
    // The preview outlives the navigator and must not keep a pointer to it.
    preview->RemoveNavigator();
}

TEST_F(PreviewMouseModeTest, ControlIsTheCommandKeyForMiceAndKeys) {
    Options o;
    auto preview = Make(2000, 2000, o);
    preview->SetMouseMode(Preview::MOUSE_PAN);
    wxMouseEvent mouse(wxEVT_MOTION);
    // Only Control is set here, not Meta, so the Command bit below can come from nowhere else.
    mouse.SetControlDown(true);
    EXPECT_EQ(preview->ModifierKeys(mouse) & PreviewKeyCommand, PreviewKeyCommand);

    // The key filter's word with Command switches the effective mode.
    preview->HandleModifierKey(lumoAppPreview::kCommand);
    // The word came from lumoAppPreview::kCommand and not from PreviewKeyCommand, so this passes
    // only while both use the same bit.
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_POINTER);
    preview->HandleModifierKey(0);
    EXPECT_EQ(preview->GetTmpMouseMode(), Preview::MOUSE_PAN);
}

TEST_F(PreviewMouseModeTest, TheCentreMarkerAndTheVisibleRectangle) {
    Options o;
    o.size = wxSize(400, 300);
    auto preview = Make(2000, 2000, o);
    preview->SetCenter(wxPoint(1000, 800), true);
    EXPECT_EQ(preview->GetCenterMarker(), wxPoint(1000, 800));
    // The centre is the middle of the marked pixel, hence 1000.5 and not 1000.
    EXPECT_NEAR(preview->GetCenterPixel().x, 1000.5, 1.0);
    const wxRect before = preview->GetVisibleRect();
    // (-1, -1) means no marker. It must not be taken for a position, even though the second
    // argument is the same as before.
    preview->SetCenter(wxPoint(-1, -1), true);
    EXPECT_EQ(preview->GetCenterMarker(), wxPoint(-1, -1));
    EXPECT_EQ(preview->GetVisibleRect(), before) << "removing the marker keeps the view";

    const wxRect shown = preview->SetVisibleRect(wxRect(100, 200, 400, 300));
    EXPECT_EQ(shown, preview->GetVisibleRect());
    // The requested size equals the 400 x 300 window at 1/1, so the rectangle comes back
    // unchanged.
    EXPECT_EQ(shown, wxRect(100, 200, 400, 300));
    // Past the end it stops at the filter rectangle's edge.
    const wxRect edge = preview->SetVisibleRect(wxRect(1900, 1900, 400, 300));
    // The request would reach to 2299. The last pixel of a 2000 pixel wide image is 1999, and
    // GetRight returns that last pixel.
    EXPECT_EQ(edge.GetRight(), 1999);
    EXPECT_EQ(edge.GetBottom(), 1999);
    EXPECT_EQ(preview->GetPreviewRect(), wxRect(0, 0, 2000, 2000));
}

TEST_F(PreviewMouseModeTest, TheRotateButtonTurnsTheDoubleLayout) {
    Options o;
    o.size = wxSize(600, 400);
    o.mode = Preview::MODE_DOUBLE_AUTO;
    auto preview = Make(1000, 800, o);
    // Which way the automatic mode lays out the two images is not assumed. Only the change is
    // checked.
    const bool wasHoriz = preview->IsModeDoubleHoriz();
    preview->OnRotationButton();
    // The button turns the layout without replacing the automatic mode by a fixed one, so a second
    // press can turn it back.
    EXPECT_EQ(preview->GetMode(), Preview::MODE_DOUBLE_AUTO);
    EXPECT_EQ(preview->IsModeDoubleHoriz(), !wasHoriz);
    preview->OnRotationButton();
    EXPECT_EQ(preview->IsModeDoubleHoriz(), wasHoriz);
}

// Real pointer gestures through the window system.
TEST_F(PreviewMouseModeTest, SimulatedPanAndRubberBandGestures) {
    Options o;
    o.size = wxSize(400, 300);
    auto preview = Make(3000, 3000, o);
    preview->SetMouseMode(Preview::MOUSE_PAN);
    preview->CalcVisibleRect(wxRealPoint(1500, 1500), wxALIGN_CENTER);
    ASSERT_TRUE(frame.Show());
    const wxRealPoint start = preview->GetCenterPixel();
    // The simulator works in screen coordinates, unlike the synthetic events in the other tests.
    const wxPoint from = preview->ClientToScreen(Origin(*preview) + wxPoint(200, 150));
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    // Real events arrive through the event loop, so each step waits until the one before has shown
    // its effect. Otherwise the press could land at the old pointer position. The result of this
    // wait is not checked; a step that never arrives shows up in the later assertions.
    lumo::guitest::WaitFor([&] { return wxGetMousePosition() == from; });
    sim.MouseDown();
    lumo::guitest::WaitFor([&] { return preview->HasCapture(); });
    sim.MouseMove(from + wxPoint(40, 25));
    lumo::guitest::WaitFor([&] { return preview->GetCenterPixel() != start; });
    sim.MouseUp();
    ASSERT_TRUE(lumo::guitest::WaitFor([&] { return !heard.Of(Preview::NOTIFY_PAN_END).empty(); }));
    // At 1/1 the centre moves by exactly the pointer's offset, the other way.
    EXPECT_NEAR(preview->GetCenterPixel().x, start.x - 40, 1.0);
    EXPECT_NEAR(preview->GetCenterPixel().y, start.y - 25, 1.0);

    preview->SetMouseMode(Preview::MOUSE_POINTER);
    // Read only now, because the pan above has moved the visible origin.
    const wxPoint vis = preview->GetVisibleRect().GetTopLeft();
    const wxPoint corner = preview->ClientToScreen(Origin(*preview) + wxPoint(30, 40));
    sim.MouseMove(corner);
    lumo::guitest::WaitFor([&] { return wxGetMousePosition() == corner; });
    sim.MouseDown();
    lumo::guitest::WaitFor([&] { return preview->HasCapture(); });
    // A first move of (20, 10), with a squared distance of 500, is well past the threshold of 16
    // and starts the band. The next move then gives it its final size.
    sim.MouseMove(corner + wxPoint(20, 10));
    lumo::guitest::WaitFor([&] { return preview->HasRubberBand(); });
    sim.MouseMove(corner + wxPoint(50, 20));
    // From 30 to 80 with both ends included is 51. Waiting for that width makes sure the last move
    // was handled before the button goes up.
    lumo::guitest::WaitFor([&] { return preview->GetRubberBandRect().width == 51; });
    sim.MouseUp();
    ASSERT_TRUE(
        lumo::guitest::WaitFor([&] { return !heard.Of(Preview::NOTIFY_SELECT_RECT).empty(); }));
    EXPECT_EQ(heard.Of(Preview::NOTIFY_SELECT_RECT)[0].rect,
              wxRect(vis + wxPoint(30, 40), wxSize(51, 21)));
}

}  // namespace preview_mouse_mode_test
