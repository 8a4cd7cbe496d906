/*
 * Drives a preview with mouse events and direct calls, and checks the scale, zoom mode, temporary
 * mouse mode and notifications that follow. The fixture's Make puts a 2000 x 1500 document behind
 * a 400 x 300 view, Mouse sends one event to the preview, and Drag and Click are sequences of it.
 * Scale notifications are collected at the frame by ZoomNotifications, which tests clear before
 * the action they measure.
 */
#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <vector>

#include "classic/preview/PreviewChildNavigatorRect.h"
#include "classic/preview/PreviewChildObjectList.h"
#include "plugin/pellow/src/preview/tests/PellowPreviewTesting.h"

namespace pellow_preview_mouse_test {

using pellow_preview_testing::MakePreview;
using pellow_preview_testing::Options;
using pellow_preview_testing::ScaleOf;
using preview_testing::MakeDocument;

// The scale notifications that reach the frame.
class ZoomNotifications {
public:
    explicit ZoomNotifications(wxWindow* frame) : frame(frame) {
        frame->Bind(wxEVT_COMMAND_ENTER, &ZoomNotifications::OnEvent, this);
    }
    // The frame would otherwise keep calling a handler object that no longer exists, so the frame
    // must outlive this one. Copying is ruled out because the binding names this object's address.
    ~ZoomNotifications() { frame->Unbind(wxEVT_COMMAND_ENTER, &ZoomNotifications::OnEvent, this); }
    ZoomNotifications(const ZoomNotifications&) = delete;
    ZoomNotifications& operator=(const ZoomNotifications&) = delete;
    struct Heard {
        long zoom;
        std::pair<int, int> scale;
    };
    std::vector<Heard> zooms;
    int duplicates = 0;

private:
    void OnEvent(wxCommandEvent& event) {
        if (event.GetInt() == ::Preview::NOTIFY_ZOOM) {
            // The client data is read as two ints, numerator and denominator, and copied during
            // the event, so nothing depends on the pointer afterwards.
            const int* scale = static_cast<int*>(event.GetClientData());
            zooms.push_back({event.GetExtraLong(), {scale[0], scale[1]}});
        } else if (event.GetInt() == ::Preview::NOTIFY_DUPLICATE) {
            ++duplicates;
        }
    }
    wxWindow* frame;
};

class PellowPreviewMouseTest : public ::testing::Test {
protected:
    // The frame has to be on the screen because Mouse moves the real pointer over it.
    void SetUp() override { ASSERT_TRUE(frame.Show()); }

    // The pointer on the screen where the event says it is, then the event.
    void Mouse(pellow::Preview& preview, wxEventType type, wxPoint at, bool alt = false) {
        const wxPoint screen = preview.ClientToScreen(at);
        wxUIActionSimulator().MouseMove(screen);
        // The simulated move may take effect later, so the event waits until the pointer is
        // reported at the target. Code that asks for the pointer's position then agrees with the
        // event.
        lumo::guitest::WaitFor([&] { return wxGetMousePosition() == screen; });
        wxMouseEvent event(type);
        event.SetEventObject(&preview);
        event.SetId(preview.GetId());
        event.m_x = at.x;
        event.m_y = at.y;
        event.SetAltDown(alt);
        // A motion counts as a drag while the preview holds the mouse capture, and as plain
        // hovering otherwise. For the release the button is already up.
        event.SetLeftDown(type == wxEVT_LEFT_DOWN ||
                          (type == wxEVT_MOTION && preview.HasCapture()));
        preview.GetEventHandler()->ProcessEvent(event);
    }
    void Drag(pellow::Preview& preview, wxPoint from, wxPoint to, bool alt = false) {
        Mouse(preview, wxEVT_LEFT_DOWN, from, alt);
        // The stop halfway makes the drag arrive as two motions, as a real one would come in
        // several.
        Mouse(preview, wxEVT_MOTION, (from + to) / 2, alt);
        Mouse(preview, wxEVT_MOTION, to, alt);
        Mouse(preview, wxEVT_LEFT_UP, to, alt);
    }
    void Click(pellow::Preview& preview, wxPoint at, bool alt = false) {
        // A press, two motions that go nowhere, and a release: a click must survive motion events
        // at the same spot.
        Drag(preview, at, at, alt);
    }

    // 2000 x 1500 in 400 x 300: fit denominator 6, steps fit, 1:5, 1:4, 1:3, 1:2, 1:1, 3:1;
    // the fit scale of the image area is 1:5.
    std::unique_ptr<pellow::Preview> Make(int num, int den) {
        // Replaces the document in the shared host, so a preview made by an earlier call should
        // not be used after another Make.
        MakeDocument(host, 2000, 1500);
        Options o;
        o.num = num;
        o.den = den;
        auto preview = MakePreview(frame.frame(), host, o);
        // The steps are determined before any test changes the scale, because the loupes and
        // ChangeScaleFactor move along them.
        preview->DetermineAllowedScaleFactors();
        return preview;
    }
    wxPoint Middle(const pellow::Preview& preview) const {
        const wxRect& r = preview.GetImageRect();
        return r.GetTopLeft() + wxPoint(r.width / 2, r.height / 2);
    }

    // The order of the members matters: the listener takes the frame in its constructor and
    // unbinds from it before the frame is destroyed.
    lumo::guitest::TestFrame frame{wxSize(700, 600)};
    FakeHost host;
    ZoomNotifications heard{frame.frame()};
};

TEST_F(PellowPreviewMouseTest, LoupeClicksStepInOrOutAndAltReversesThem) {
    struct Case {
        ::Preview::MouseMode tool;
        bool alt;
        std::pair<int, int> from, to;
    };
    // A target of 0:0 stands for the fit step. Stepping out from 1:5 leaves the scale at 1:5 but
    // changes the zoom mode to fit, so the scale alone would not show the step. Stepping in from
    // 3:1, the last step, changes nothing.
    const Case cases[] = {
        {::Preview::MOUSE_LOUPE, false, {1, 2}, {1, 1}},
        {::Preview::MOUSE_LOUPE, true, {1, 2}, {1, 3}},
        {::Preview::MOUSE_LOUPE_OUT, false, {1, 2}, {1, 3}},
        {::Preview::MOUSE_LOUPE_OUT, true, {1, 2}, {1, 1}},
        {::Preview::MOUSE_LOUPE, false, {3, 1}, {3, 1}},
        {::Preview::MOUSE_LOUPE_OUT, false, {1, 5}, {0, 0}},
    };
    for (const Case& c : cases) {
        auto preview = Make(c.from.first, c.from.second);
        preview->SetMouseMode(c.tool);
        EXPECT_TRUE(preview->IsInLoupeMode());
        // Creating the preview and setting its mode may have notified too; what counts is the
        // single notification of the click.
        heard.zooms.clear();
        Click(*preview, Middle(*preview), c.alt);
        const bool fit = c.to == std::make_pair(0, 0);
        EXPECT_EQ(ScaleOf(*preview), fit ? std::make_pair(1, 5) : c.to)
            << c.tool << " " << c.alt << " " << c.from.first << ":" << c.from.second;
        EXPECT_EQ(preview->GetZoomMode(), fit ? ::Preview::ZOOM_FIT : ::Preview::ZOOM_FIXED);
        ASSERT_EQ(heard.zooms.size(), 1u) << "sent also when the scale stays";
        EXPECT_EQ(heard.zooms[0].scale, ScaleOf(*preview));
    }
}

TEST_F(PellowPreviewMouseTest, DraggingWithTheLoupesFitsTheRectangleOrStepsOut) {
    struct Case {
        ::Preview::MouseMode tool;
        std::pair<int, int> from;
        wxSize drag;  // window pixels
        std::pair<int, int> to;
    };
    // The width decides in these cases. 160 pixels at 1:1 go 2.5 times into 400 and give 3:1,
    // while 240 go about 1.7 times and stay at 1:1. The stepping-out loupe ignores the rectangle
    // and moves one step, from 1:2 to 1:3.
    const Case cases[] = {
        // 250 window pixels at 1:4 are 1000 image pixels: 2.5 views.
        {::Preview::MOUSE_LOUPE, {1, 4}, wxSize(250, 40), {1, 3}},
        {::Preview::MOUSE_LOUPE, {1, 1}, wxSize(160, 20), {3, 1}},
        {::Preview::MOUSE_LOUPE, {1, 1}, wxSize(240, 20), {1, 1}},
        {::Preview::MOUSE_LOUPE_OUT, {1, 2}, wxSize(250, 40), {1, 3}},
    };
    for (const Case& c : cases) {
        auto preview = Make(c.from.first, c.from.second);
        preview->SetMouseMode(c.tool);
        const wxPoint from = preview->GetImageRect().GetTopLeft() + wxPoint(20, 20);
        Drag(*preview, from, from + wxPoint(c.drag.x, c.drag.y));
        EXPECT_EQ(ScaleOf(*preview), c.to) << c.tool << " " << c.drag.x;
        EXPECT_EQ(preview->GetZoomMode(), ::Preview::ZOOM_FIXED);
        // The selection rectangle must be gone once the button is released.
        EXPECT_FALSE(preview->HasRubberBand());
    }

    // A rectangle that asks for 1:7, no step, shows the fit scale in the stepped mode.
    auto preview = Make(1, 1);
    // 2600 image pixels across 400 window pixels are 6.5, rounded up to 7.
    preview->ChangeScaleFactorToFitRect(wxRealPoint(0, 0), wxRealPoint(2600, 10));
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 5));
    EXPECT_EQ(preview->GetZoomMode(), ::Preview::ZOOM_FIXED);
    // Corners that coincide ask for no scale at all: the fit scale too, no crash.
    preview->ChangeScaleFactorToFitRect(wxRealPoint(50, 50), wxRealPoint(50, 50));
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 5));
}

TEST_F(PellowPreviewMouseTest, StepsCountFromTheFitStepWhenTheScaleIsNoStep) {
    auto preview = Make(1, 1);
    // Two steps down from 1:1 pass 1:2 and end at 1:3. The larger counts below stop at the ends of
    // the list, 3:1 above and the fit step below.
    preview->ChangeScaleFactor(-2, preview->GetCenterPixel());
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 3));
    preview->ChangeScaleFactor(+10, wxRealPoint(100, 100));
    EXPECT_EQ(ScaleOf(*preview), std::make_pair(3, 1));
    // The point given to the zoom must still be in view afterwards.
    EXPECT_TRUE(preview->GetVisibleRect().Contains(wxPoint(100, 100)));
    preview->ChangeScaleFactor(-10, preview->GetCenterPixel());
    EXPECT_EQ(preview->GetZoomMode(), ::Preview::ZOOM_FIT);

    // 4401 x 10 in 400 x 300: the fit scale 1:12 is no step; from it +1 is the first
    // reduction and -1 the fit step again.
    MakeDocument(host, 4401, 10);
    Options o;
    o.num = o.den = 0;
    auto wide = MakePreview(frame.frame(), host, o);
    wide->DetermineAllowedScaleFactors();
    // 4401 / 400 is just above 11, and the denominator is rounded up to 12 so that the whole width
    // fits.
    ASSERT_EQ(ScaleOf(*wide), std::make_pair(1, 12));
    wide->ChangeScaleFactor(+1, wide->GetCenterPixel());
    EXPECT_EQ(ScaleOf(*wide), std::make_pair(1, 10));
    wide->ChangeScaleFactor(-1, wide->GetCenterPixel());
    EXPECT_EQ(ScaleOf(*wide), std::make_pair(1, 12));
    EXPECT_EQ(wide->GetZoomMode(), ::Preview::ZOOM_FIT);

    // No image: nothing happens.
    MakeDocument(host, 0, 0);
    auto empty = MakePreview(frame.frame(), host, Options());
    empty->DetermineAllowedScaleFactors();
    // Cleared after the setup, so the check below covers the scale change alone.
    heard.zooms.clear();
    empty->ChangeScaleFactor(1, wxRealPoint(0, 0));
    EXPECT_TRUE(heard.zooms.empty());
}

TEST_F(PellowPreviewMouseTest, TheTemporaryModeFollowsTheSelectedModeAndTheKeys) {
    struct Case {
        ::Preview::MouseMode selected;
        ::Preview::PreviewZoom zoom;
        long keys;
        ::Preview::MouseMode temporary;
    };
    const long cmd = PreviewKeyCommand, space = PreviewKeySpace;
    // Command with Space gives the enlarging loupe even when the reducing one is selected; Command
    // alone gives the pointer and Space alone pans. Without keys the standard mode depends on the
    // zoom: pointer at fit, pan at a fixed scale.
    const Case cases[] = {
        {::Preview::MOUSE_LOUPE_OUT, ::Preview::ZOOM_FIXED, 0, ::Preview::MOUSE_LOUPE_OUT},
        {::Preview::MOUSE_LOUPE_OUT, ::Preview::ZOOM_FIXED, cmd | space, ::Preview::MOUSE_LOUPE},
        {::Preview::MOUSE_LOUPE_OUT, ::Preview::ZOOM_FIXED, cmd, ::Preview::MOUSE_POINTER},
        {::Preview::MOUSE_LOUPE_OUT, ::Preview::ZOOM_FIXED, space, ::Preview::MOUSE_PAN},
        {::Preview::MOUSE_STANDARD, ::Preview::ZOOM_FIT, 0, ::Preview::MOUSE_POINTER},
        {::Preview::MOUSE_STANDARD, ::Preview::ZOOM_FIXED, 0, ::Preview::MOUSE_PAN},
    };
    for (const Case& c : cases) {
        auto preview = Make(1, 2);
        // The zoom mode is set before the mouse modes because the temporary mode is worked out
        // from it.
        preview->SetZoomMode(c.zoom);
        preview->SetMouseMode(c.selected);
        preview->SetTmpMouseMode(c.keys);
        EXPECT_EQ(preview->GetTmpMouseMode(), c.temporary) << c.selected << " " << c.keys;
    }
    // The tool modes: Space pans unless the whole image is shown.
    auto preview = Make(1, 2);
    // The pan mode is selected before the tool here and the standard mode further down, and the
    // temporary mode at fit differs: tool after pan, pointer after standard.
    preview->SetMouseMode(::Preview::MOUSE_PAN);
    preview->SetMouseModeTool("tool", wxCursor(wxCURSOR_CROSS), wxCursor(wxCURSOR_ARROW));
    preview->SetTmpMouseMode(space);
    EXPECT_EQ(preview->GetTmpMouseMode(), ::Preview::MOUSE_PAN);
    preview->SetZoomMode(::Preview::ZOOM_FIT);
    preview->SetTmpMouseMode(space);
    EXPECT_EQ(preview->GetTmpMouseMode(), ::Preview::MOUSE_TOOL);
    preview->SetMouseMode(::Preview::MOUSE_STANDARD);
    preview->SetMouseModeTool("tool", wxCursor(wxCURSOR_CROSS), wxCursor(wxCURSOR_ARROW));
    EXPECT_EQ(preview->GetTmpMouseMode(), ::Preview::MOUSE_POINTER) << "tool only, fit";

    // The re-check after processing follows the selected mode again.
    preview->SetZoomMode(::Preview::ZOOM_FIXED);
    preview->SetMouseMode(::Preview::MOUSE_LOUPE_OUT);
    // Given a mode instead of keys, the call sets the temporary mode directly, here to one that
    // differs from the selected loupe so that the re-check has something to undo.
    preview->SetTmpMouseMode(::Preview::MOUSE_PAN);
    ASSERT_EQ(preview->GetTmpMouseMode(), ::Preview::MOUSE_PAN);
    preview->CheckMousePos();
    EXPECT_EQ(preview->GetTmpMouseMode(), ::Preview::MOUSE_LOUPE_OUT);
}

TEST_F(PellowPreviewMouseTest, ADoubleClickInTheLoupesDoesNothing) {
    for (auto tool : {::Preview::MOUSE_LOUPE, ::Preview::MOUSE_LOUPE_OUT}) {
        auto preview = Make(1, 2);
        preview->SetMouseMode(tool);
        heard.zooms.clear();
        // Called directly rather than through mouse events, so no single click steps the scale
        // first.
        preview->HandleDClick(Middle(*preview), 0);
        EXPECT_EQ(ScaleOf(*preview), std::make_pair(1, 2));
        EXPECT_TRUE(heard.zooms.empty());
    }
}

TEST_F(PellowPreviewMouseTest, AnAltDragDuplicatesOnlyControlPoints) {
    MakeDocument(host, 2000, 1500);
    // Built without Make because the preview needs a list of child objects, which MakePreview does
    // not pass. The list is declared before the preview and so outlives it.
    PreviewChildObjectList list(0, "navigator");
    PreviewChildObjectList* lists[] = {&list};
    auto preview = std::make_unique<pellow::Preview>(
        frame.frame(), 1001, 1, 4, ::Preview::MODE_ORIGINAL, host.Record(), nullptr, nullptr,
        nullptr, nullptr, nullptr, lists, 1, wxPoint(0, 0), wxSize(400, 300), false,
        ::Preview::ZOOM_FIXED, false, ::Preview::APPEARANCE_DARK, "", "");
    preview->DetermineAllowedScaleFactors();
    new PreviewChildNavigatorRect(&list, wxRect(0, 0, 2000, 1500), wxFont(),
                                  wxRect(400, 400, 400, 300), wxRect(0, 0, 2000, 1500), *wxWHITE);
    preview->SetMouseMode(::Preview::MOUSE_POINTER);
    // The image point 600,550 is the centre of the navigator's rectangle, 400 x 300 at 400,400, so
    // the press lands well inside it.
    const wxPoint inside =
        preview->GetImageRect().GetTopLeft() + preview->imageCoords2DisplayCoords({600, 550});
    // Hovers over the object before pressing, as a real pointer would arrive there.
    Mouse(*preview, wxEVT_MOTION, inside, true);
    // At 1:4 the 30 x 10 window pixels are 120 x 40 image pixels.
    Drag(*preview, inside, inside + wxPoint(30, 10), true);
    EXPECT_EQ(heard.duplicates, 0);
    // Shows that the drag took hold of the object; without this check, a press that missed it
    // would also give zero duplicates.
    EXPECT_NE(preview->GetActiveObject(), nullptr) << "dragged all the same";
    preview.reset();
}

}  // namespace pellow_preview_mouse_test
