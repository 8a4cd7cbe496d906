/*
 * Checks a viewport without a window: repaint regions, scaling, style loading, animations, timers
 * and cursors. The fixture gives it a hand-moved clock, a temporary resource folder and a loader
 * that turns the sheet's text into the style's name, so a test can tell which sheet is in use.
 * Time passes when a test advances the clock, and work handed to the GUI thread runs when a test
 * pumps the run loop. The application and the style loader are process-wide, so the fixture sets
 * them up before the viewport and takes them down after it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/TempFolder.h"
#include "eos/src/Core/testing/RunLoopPump.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"
#include "gui/Widget.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/ManualTimerClock.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StubStyle.h"
#include "gui/testing/TestApplication.h"

namespace generic_viewport_test {

using lumo::gui::GenericViewport;
using lumo::gui::GuiTransform;
using lumo::gui::PaintEvent;
using lumo::gui::Style;
using lumo::gui::StyleException;
using lumo::gui::Widget;
using lumo::gui::testing::HeadlessViewport;
using lumo::gui::testing::ManualClock;
using lumo::gui::testing::RecordingCanvas;
using lumo::math::GenRect;
using lumo::util::SharedPtr;
using String = GenericViewport::String;
using Vec = Widget::Vec;

GenRect<double> rect(double x0, double y0, double x1, double y1) {
    return GenRect<double>(Vec(x0, y0), Vec(x1, y1));
}

GenRect<int> irect(int x0, int y0, int x1, int y1) {
    return GenRect<int>(lumo::math::GenVec<int, 2>(x0, y0), lumo::math::GenVec<int, 2>(x1, y1));
}

// A style named by the sheet it came from.
class NamedStyle : public lumo::gui::testing::StubStyle {
public:
    explicit NamedStyle(std::string sheet) : name(std::move(sheet)) {}
    std::string name;
};

// Reads the sheet as the real loader would: a file that ends before its closing tag is
// half-written and refused.
SharedPtr<Style> loadSheet(const String& path, const String&) {
    std::ifstream in(path.c_str());
    if (!in) {
        throw StyleException("cannot open the style sheet");
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string sheet = text.str();
    // The closing tag is 8 characters long. The length is tested first because size() - 8 would
    // wrap around for a shorter text and compare() would throw out_of_range. The tag must be the
    // very end, so even a trailing newline makes the sheet count as unfinished.
    if (sheet.size() < 8 || sheet.compare(sheet.size() - 8, 8, "</style>") != 0) {
        throw StyleException("the style sheet ends early");
    }
    return SharedPtr<Style>(new NamedStyle(sheet));
}

// Answers "none" for an empty pointer as well as for a style that did not come from loadSheet(),
// so a test can compare without checking first.
std::string nameOf(const SharedPtr<Style>& s) {
    const auto* named = dynamic_cast<const NamedStyle*>(s.get());
    return named ? named->name : "none";
}

class GenericViewportTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = new lumo::gui::testing::TestApplication;
        lumo::gui::setApplication(app);
        lumo::eos::mainThreadCaller();
        folder = temp.path();
        // The resource path has to be known before a style is asked for, because the sheet is
        // looked up in that folder.
        app->setResourcePath(String(folder));
        GenericViewport::setStyleLoader(&loadSheet);
        viewport = std::make_unique<HeadlessViewport>(clock);
        viewport->resize(HeadlessViewport::Size(100, 100));
        // Making and sizing the viewport may leave a region to redraw. It is taken and dropped
        // here, so a test starts with nothing pending.
        viewport->takeRedrawRect(nullptr);
    }
    void TearDown() override {
        // The viewport goes first, while the loader, the main thread caller and the application it
        // works with still exist.
        viewport.reset();
        GenericViewport::setStyleLoader(lumo::gui::StyleLoader());
        lumo::eos::releaseMainThreadCaller();
        lumo::gui::releaseApplication();
    }
    void writeSheet(const std::string& text) {
        // The stream is a temporary, so the file is written out and closed when the statement
        // ends, and a reader then finds the whole text.
        std::ofstream(folder + "/style.xml", std::ios::trunc) << text;
    }

    lumo::gui::testing::TestApplication* app = nullptr;
    // Shared with the viewport, so advancing it here moves the viewport's time. It counts
    // milliseconds, while animations and timers take seconds.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(5000);
    TempFolder temp;
    std::string folder;
    std::unique_ptr<HeadlessViewport> viewport;
};

TEST_F(GenericViewportTest, RepaintRequestsMergeIntoOneTruncatedRectangleClippedToTheView) {
    struct Case {
        std::vector<GenRect<double>> requests;
        bool pending;
        GenRect<int> region;
    };
    // The result is the rectangle around all requests, including the gap between them. Coordinates
    // are cut and not rounded, so 7.9 becomes 7. A request without width or height leaves nothing
    // pending, though its rectangle can still be read back.
    const Case cases[] = {
        {{rect(10, 10, 20, 20), rect(30, 5, 40, 15)}, true, irect(10, 5, 40, 20)},
        {{rect(-5, -5, 3, 3)}, true, irect(0, 0, 3, 3)},
        {{rect(2.9, 2.9, 7.9, 7.9)}, true, irect(2, 2, 7, 7)},
        {{rect(90, 90, 150, 120)}, true, irect(90, 90, 100, 100)},
        {{rect(5, 5, 5, 20)}, false, irect(5, 5, 5, 20)},
        {{rect(5, 5, 20, 5)}, false, irect(5, 5, 20, 5)},
    };
    for (const Case& k : cases) {
        const int before = viewport->repaintRequests;
        for (const GenRect<double>& r : k.requests) {
            viewport->repaint(r);
        }
        GenRect<int> region;
        EXPECT_EQ(viewport->takeRedrawRect(&region), k.pending);
        EXPECT_EQ(region, k.region);
        // Taking the region also clears it, so a second call finds nothing. A null pointer is
        // accepted when just the answer matters.
        EXPECT_FALSE(viewport->takeRedrawRect(nullptr));
        EXPECT_EQ(viewport->repaintRequests > before, k.pending);
    }
}

TEST_F(GenericViewportTest, WithRedrawDisabledTheRegionGrowsWithoutAskingForARepaint) {
    const int before = viewport->repaintRequests;
    viewport->disableRedraw();
    viewport->repaint(rect(10, 10, 20, 20));
    viewport->repaint(rect(50, 50, 60, 60));
    viewport->enableRedraw();
    // Enabling redraw does not make up for the requests missed in between. The next repaint() asks
    // once, and the region then covers the earlier rectangles too.
    EXPECT_EQ(viewport->repaintRequests, before);
    viewport->repaint(rect(0, 0, 1, 1));
    EXPECT_EQ(viewport->repaintRequests, before + 1);
    GenRect<int> region;
    EXPECT_TRUE(viewport->takeRedrawRect(&region));
    EXPECT_EQ(region, irect(0, 0, 60, 60));
}

TEST_F(GenericViewportTest, TheResolutionScaleTakesEffectAtTheNextResize) {
    ::LogCapture logs;
    viewport->setResolutionScale(2.0);
    // The root keeps its old size until a resize arrives. Then it is measured in scaled units: 200
    // x 100 pixels at scale 2 make 100 x 50.
    EXPECT_EQ(viewport->rootWidget()->size(), Vec(100, 100));
    EXPECT_TRUE(logs.contains("Set resolutionScale to 2"));
    viewport->resize(HeadlessViewport::Size(200, 100));
    EXPECT_EQ(viewport->rootWidget()->size(), Vec(100, 50));
    EXPECT_EQ(viewport->transform().scale(), Vec(2, 2));
    EXPECT_EQ(viewport->pixelSize(), HeadlessViewport::Size(200, 100));
    // Back to 1: the old scale is taken out of the tree at once.
    viewport->setResolutionScale(1.0);
    // No resize is needed in this direction: the root is back to one unit per pixel at once.
    EXPECT_EQ(viewport->rootWidget()->size(), Vec(200, 100));
    EXPECT_EQ(viewport->pixelSize(), HeadlessViewport::Size(200, 100));
}

TEST_F(GenericViewportTest, TheOverlayIsMadeOnceAndKeptInFrontOfTheRootsChildren) {
    Widget* overlay = viewport->overlayWidget();
    Widget content(false, true);
    viewport->rootWidget()->addChild(&content);
    // Adding a child puts it in front of the overlay. Asking for the overlay again returns the
    // same widget and moves it back to the front.
    EXPECT_EQ(viewport->rootWidget()->lastChild(), &content);
    EXPECT_EQ(viewport->overlayWidget(), overlay);
    EXPECT_EQ(viewport->rootWidget()->lastChild(), overlay);
    // The child lives on the stack and the viewport outlives the test body, so the child must
    // leave the tree before it is destroyed.
    viewport->rootWidget()->removeChild(&content);
}

TEST_F(GenericViewportTest, SettersKeepTheirBoundsAndAnswerThePreviousValue) {
    viewport->setDragThreshold(0.2);
    // Values below 1 are raised to 1.
    EXPECT_DOUBLE_EQ(viewport->dragThreshold(), 1.0);
    viewport->setDragThreshold(4);
    EXPECT_DOUBLE_EQ(viewport->dragThreshold(), 4.0);
    EXPECT_TRUE(viewport->setGesturesEnabled(false));
    EXPECT_FALSE(viewport->setGesturesEnabled(true));
    EXPECT_TRUE(viewport->isViewportThread());
}

TEST_F(GenericViewportTest, AMissingSheetLeavesNoStyleAndEveryPartPaintedAsTheFallback) {
    ::LogCapture logs;
    // The sheet is read when the style is first asked for. No file has been written yet, so the
    // loader throws; the viewport logs the message and answers with an empty pointer.
    EXPECT_FALSE(viewport->style());
    EXPECT_TRUE(logs.contains("Style loading failed: cannot open the style sheet"));
    Widget part(false, true);
    part.setStylePart(String("Button"));
    viewport->rootWidget()->addChild(&part);
    RecordingCanvas canvas;
    canvas.setClipRect(lumo::math::Recti(0, 0, 100, 100));
    viewport->paint(PaintEvent(&canvas));
    // The window background and the child, both in opaque red.
    ASSERT_EQ(canvas.calls.size(), 2u);
    for (const RecordingCanvas::Call& call : canvas.calls) {
        EXPECT_EQ(call.what, "fillRectGradient");
        EXPECT_EQ(call.colors[0], lumo::gui::CanvasColor(1, 0, 0, 1));
    }
    // The next request tries again.
    writeSheet("<style>one</style>");
    // A failed load is not remembered, so writing the file is enough and no reload has to be
    // called.
    EXPECT_EQ(nameOf(viewport->style()), "<style>one</style>");
    viewport->rootWidget()->removeChild(&part);
}

TEST_F(GenericViewportTest, AFailedReloadKeepsTheStyleOfTheViewportTheSharedOneAndTheWidgets) {
    writeSheet("<style>one</style>");
    Widget part(false, true);
    viewport->rootWidget()->addChild(&part);
    part.updateStyle();
    ASSERT_EQ(nameOf(part.style()), "<style>one</style>");
    ::LogCapture logs;
    // The closing tag is missing, so the loader refuses this sheet.
    writeSheet("<style>tw");
    viewport->reloadStyle();
    EXPECT_TRUE(logs.contains("Style loading failed: the style sheet ends early"));
    // The new style replaces the old one after loading has succeeded, so a failure leaves the old
    // style in all three places.
    EXPECT_EQ(nameOf(viewport->style()), "<style>one</style>");
    EXPECT_EQ(nameOf(GenericViewport::sharedStyle()), "<style>one</style>");
    EXPECT_EQ(nameOf(part.style()), "<style>one</style>");
    writeSheet("<style>two</style>");
    viewport->reloadStyle();
    EXPECT_EQ(nameOf(viewport->style()), "<style>two</style>");
    // The reload reaches the widget by itself; updateStyle() is not called again.
    EXPECT_EQ(nameOf(part.style()), "<style>two</style>");
    viewport->rootWidget()->removeChild(&part);
}

TEST_F(GenericViewportTest, WithoutALoaderOfItsOwnTheViewportReadsTheXmlSkinAndRefusesABrokenOne) {
    // An empty loader makes the viewport fall back to its own XML reading in place of loadSheet().
    GenericViewport::setStyleLoader(lumo::gui::StyleLoader());
    writeSheet("<style><widget name=");
    ::LogCapture logs;
    EXPECT_FALSE(viewport->style());
    // Just the prefix is checked, since the rest is the parser's own wording.
    EXPECT_TRUE(logs.contains("Style loading failed: "));
}

TEST_F(GenericViewportTest, AChangedSheetIsReloadedOnTheGuiThreadAndAHalfWrittenOneIgnored) {
    writeSheet("<style>one</style>");
    ASSERT_EQ(nameOf(viewport->style()), "<style>one</style>");
    ::LogCapture logs;
    writeSheet("<style>half");
    // Nothing here calls reloadStyle(): the change is noticed by the viewport and handled while
    // this thread's run loop is pumped. Waiting for the message before writing again makes sure
    // the half-written sheet was really seen and not simply overwritten.
    EXPECT_TRUE(lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] {
        return logs.contains("the style sheet ends early");
    }));
    EXPECT_EQ(nameOf(viewport->style()), "<style>one</style>");
    writeSheet("<style>two</style>");
    EXPECT_TRUE(lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] {
        return nameOf(viewport->style()) == "<style>two</style>";
    }));
}

TEST_F(GenericViewportTest, AnimationsStepOnTheClockUntilTheLastOneEnds) {
    int started = 0;
    int stopped = 0;
    viewport->OnAnimationStarted.connect([&] { ++started; });
    viewport->OnAnimationStopped.connect([&] { ++stopped; });
    Widget content(false, true);
    viewport->rootWidget()->addChild(&content);
    Widget moving(false, true);
    content.addChild(&moving);
    moving.resize(10, 10);
    moving.setTransform(GuiTransform::fromTranslation(Vec(100, 0)),
                        new lumo::gui::LinearFadeAnimation(0.5));
    // The start is reported by setTransform() itself, before the first step.
    EXPECT_EQ(started, 1);
    // No time passed: nothing moves.
    EXPECT_TRUE(viewport->stepAnimations());
    EXPECT_EQ(moving.position(), Vec(0, 0));
    clock->advance(100);
    EXPECT_TRUE(viewport->stepAnimations());
    // 100 ms of 0.5 s is a fifth of the way, so x is 20 of 100.
    EXPECT_NEAR(moving.position().x, 20.0, 1e-9);
    // Alt and Shift held: slow motion.
    viewport->dispatchKeyUp(
        lumo::gui::KeyEvent(lumo::gui::KcShift, lumo::gui::ModAlt | lumo::gui::ModShift, false));
    clock->advance(100);
    EXPECT_TRUE(viewport->stepAnimations());
    // Slow motion runs at a tenth of the speed: the same 100 ms add 2 and not 20.
    EXPECT_NEAR(moving.position().x, 22.0, 1e-9);
    // A key event without modifiers ends slow motion, so the next step runs at full speed again.
    viewport->dispatchKeyUp(lumo::gui::KeyEvent(lumo::gui::KcShift, 0, false));
    clock->advance(1000);
    // 1000 ms is more than what is left. The position stops at the target and does not overshoot,
    // and false says that no animation remains.
    EXPECT_FALSE(viewport->stepAnimations());
    EXPECT_EQ(moving.position(), Vec(100, 0));
    EXPECT_EQ(stopped, 1);
    // Both widgets are on the stack, so they are taken out of the tree from the inside outwards
    // before they are destroyed.
    content.removeChild(&moving);
    viewport->rootWidget()->removeChild(&content);
}

TEST_F(GenericViewportTest, TimersRunOnceOnTheGuiThreadAtTheirTimeOnTheClock) {
    int runs = 0;
    SharedPtr<lumo::gui::TimerHandleObj> later = viewport->startTimer([&] { ++runs; }, 0.5);
    // Adds 10 so that the total tells the timers apart: 1 means that just the first ran, 11 that
    // the stopped one ran as well.
    SharedPtr<lumo::gui::TimerHandleObj> stopped = viewport->startTimer([&] { runs += 10; }, 0.5);
    viewport->stopTimer(stopped);
    EXPECT_TRUE(viewport->isTimerActive(later));
    EXPECT_FALSE(viewport->isTimerActive(stopped));
    // Time may move once the waiting side is asleep on the clock. Advancing earlier could let it
    // start its wait from the later time and miss the deadline.
    clock->awaitSleeps(1);
    clock->advance(500);
    // The callback arrives through the run loop of this thread, so it cannot run until the loop is
    // pumped.
    EXPECT_TRUE(
        lumo::eos::testing::pumpUntil(lumo::eos::RunLoop::current(), [&] { return runs != 0; }));
    EXPECT_EQ(runs, 1);
    // A timer that has run is no longer active, without a call to stopTimer().
    EXPECT_FALSE(viewport->isTimerActive(later));
}

TEST_F(GenericViewportTest, AHiddenRootClearsTheCanvasToOpaqueBlack) {
    viewport->rootWidget()->hide();
    RecordingCanvas canvas;
    viewport->paint(PaintEvent(&canvas));
    // The clear is the whole output: neither a background nor a child is painted for a hidden
    // root.
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].what, "clear");
    EXPECT_FALSE(viewport->stepAnimations());
}

TEST(CursorTest, KindsHaveTheirImagesAndHotSpotsAndKindsWithoutOneLoadNothing) {
    struct Case {
        uint32_t kind;
        const char* file;
        int x;
        int y;
    };
    // Kinds 23 and 24 share one image. A null file marks a kind without an image, which has its
    // hot spot at the origin.
    const Case cases[] = {
        {0, "cursor_pointer.png", 0, 0},
        {4, "cursor_hand.png", 7, 6},
        {20, "cursor_pipette.png", 1, 13},
        {23, "cursor_crosshair.png", 8, 8},
        {24, "cursor_crosshair.png", 8, 8},
        {32, "cursor_rotate_br.png", 11, 11},
        {2, nullptr, 0, 0},
        {6, nullptr, 0, 0},
        {33, nullptr, 0, 0},
    };
    for (const Case& k : cases) {
        std::vector<std::string> shown;
        lumo::gui::testing::RecordingCursor cursor(&shown);
        // The hot spot of a kind can be asked for before anything is loaded. The current hot spot,
        // checked below, is set by loading.
        EXPECT_EQ(cursor.hotSpot(k.kind), lumo::gui::Cursor::HotSpot(k.x, k.y)) << k.kind;
        EXPECT_EQ(cursor.load(k.kind, String("/res")), k.file != nullptr) << k.kind;
        // The path is the given folder, then /cursors/ and the file name. For a kind without an
        // image it must stay empty, which shows that no load was tried.
        EXPECT_EQ(cursor.made, k.file ? std::string("/res/cursors/") + k.file : "") << k.kind;
        if (k.file) {
            EXPECT_EQ(cursor.currentHotSpot(), lumo::gui::Cursor::HotSpot(k.x, k.y));
        }
    }
}

TEST_F(GenericViewportTest, FileCursorsComeFromTheResourceFolderAndAFailedLoadIsStillReturned) {
    // No such file exists in the temporary folder, yet a cursor with the given hot spot comes
    // back. The caller owns it and deletes it.
    lumo::gui::Cursor* cursor = viewport->createFileCursor(String("custom.png"), {3, 4});
    ASSERT_NE(cursor, nullptr);
    auto* recorded = dynamic_cast<lumo::gui::testing::RecordingCursor*>(cursor);
    EXPECT_EQ(recorded->made, folder + "/cursors/custom.png");
    EXPECT_EQ(cursor->currentHotSpot(), lumo::gui::Cursor::HotSpot(3, 4));
    delete cursor;
}

}  // namespace generic_viewport_test
