// Tessel's finishing sections in a real window with the product's skin: opened and edited with
// the mouse through XTest, and checked on the pixels the window shows.

#include <algorithm>
#include <chrono>
#include <vector>

#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/ScrollArea.h"
#include "gui/widgets/SnapPanel.h"
#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "guiext/widgets/LevelAndCurvesWidget.h"
#include "plugin/common/base/OverlayManagerImplementation.h"
#include "plugin/common/gui/overlay/tests/ControllerWithFactory.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/editing/KeldaHDRModule.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace keldahdr_panels_window_test {

namespace gui = lumo::gui;
using lumo::kelda::KeldaHDRModule;
using String = gui::Widget::String;
using Rect = gui::Widget::Rect;
using widget_window_fixture::fallbackPixels;

// Size of both the window and the scroll area. The tests also use it as the limit for what can be
// clicked or seen.
constexpr int kWidth = 360;
constexpr int kHeight = 600;

// The widgets of type T below `root`.
template <class T>
std::vector<T*> descendants(gui::Widget* root) {
    // Matching is by dynamic_cast, so objects of derived classes are found too, and the order is
    // that of `allDescendants`. The pointers are not owned and hold only while the widgets live.
    std::vector<T*> found;
    for (gui::Widget* w : root->allDescendants()) {
        if (auto* t = dynamic_cast<T*>(w)) {
            found.push_back(t);
        }
    }
    return found;
}

// Pixels of a rectangle of the shot that differ from another shot's.
int changedPixels(const gui::testing::Screenshot& a, const gui::testing::Screenshot& b,
                  const Rect& r) {
    int changed = 0;
    // The rectangle is cut to the bounds of `a` and its edges are truncated to whole pixels: 10.6
    // to 20.9 covers rows 10 to 19. `b` is read at the same coordinates, so it must be at least as
    // large as `a`. A pixel counts once, however many of its three bytes differ.
    for (int y = std::max(0, int(r.mins.y)); y < std::min(a.height, int(r.maxs.y)); ++y) {
        for (int x = std::max(0, int(r.mins.x)); x < std::min(a.width, int(r.maxs.x)); ++x) {
            changed += !std::equal(a.at(x, y), a.at(x, y) + 3, b.at(x, y));
        }
    }
    return changed;
}

// Puts one module's panel into a scroll area that fills the window. Tests call `show` first, then
// drive the mouse and compare pictures from `steadyShot`. The undo adapter works on the same
// controller whose history the tests count.
class KeldaPanelsWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    KeldaPanelsWindowTest()
        : WidgetWindowTest(ORVANE_KELDA_SKIN, "tone-mapping sections", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // The base class can skip or fail, and a return from its SetUp does not end this one.
        // Leaving here keeps the members null, which TearDown has to cope with because it still
        // runs.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        app_ = lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory>(
            new overlay_test_kit::ControllerWithFactory);
        app_->overlayManager = lumo::plugin_common::OverlayManagerImplementation::create(*app_);
        lumo::plugin_common::ApplicationController::setInstance(app_);
        undo_.reset(new lumo::plugin_common::FilterModuleUndoAdapter(*app_));
        module_ = lumo::util::SharedPtr<KeldaHDRModule>(new KeldaHDRModule(
            lumo::filtering::kit::toImage(lumo::kelda::tonemap::testing::GraphInputs().hdr, 64)));
        app_->imageAvailable.set(true);
        app_->filterModuleList.set({module_});
        module_->beginPanelBuild();
        const String none;
        area_.reset(new gui::ScrollArea(false, false, none, none, none, none, none, none, none,
                                        none, none, none, none));
        window->viewport().rootWidget()->addChild(area_.get());
        area_->setGeometry(Rect(gui::Widget::Vec(0, 0), gui::Widget::Vec(kWidth, kHeight)),
                           nullptr);
    }
    void TearDown() override {
        // `area_` is owned by this fixture but is also a child of the root widget, so it is
        // detached before it is freed. Otherwise the root would keep a pointer to a destroyed
        // widget.
        if (area_) {
            area_->parent()->removeChild(area_.get());
            area_.reset();
        }
        if (app_) {
            app_->filterModuleList.set({});
        }
        // The adapter was constructed with a reference to the controller, so it goes before
        // `app_`. The global instance is cleared as well, since it was given the same controller.
        undo_.reset();
        module_ = {};
        lumo::plugin_common::ApplicationController::setInstance(
            lumo::util::SharedPtr<lumo::plugin_common::ApplicationController>());
        app_ = {};
        WidgetWindowTest::TearDown();
    }
    // Takes the panel builder as a member pointer, so one helper serves each section. The wait
    // accepts any picture and proves nothing about the content. Callers check HasFatalFailure
    // afterwards, because a fatal failure in a helper does not stop the test that called it.
    gui::FrameLayout* show(gui::FrameLayout* (KeldaHDRModule::*builder)(gui::ScrollArea*)) {
        gui::FrameLayout* panel = ((*module_).*builder)(area_.get());
        area_->setOwnedClientWidget(panel);
        showAndWait([](const gui::testing::Screenshot&) { return true; });
        return panel;
    }
    // The window's picture once two frames in a row show the same.
    gui::testing::Screenshot steadyShot() {
        // XSync waits until the X server has handled the requests sent so far, so the first shot
        // is not taken ahead of them. With frames A, B, B the first comparison fails and the
        // second returns B. On a timeout the failure is recorded and the latest shot is still
        // returned.
        XSync(client->display, 0);
        gui::testing::Screenshot last = shot(), now;
        EXPECT_TRUE(pumpUntil([&] {
            now = shot();
            const bool same = now.rgb == last.rgb;
            last = now;
            return same;
        })) << "the window never stopped changing";
        return now;
    }
    void settle(int ms) {
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // Pumps events for the whole time instead of sleeping, so the window keeps reacting to the
        // mouse. Reaching the deadline is the normal end, so the result is not checked.
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void clickAt(int x, int y) {
        // The pauses let the window handle the move, the press and the release one after another.
        moveTo(x, y);
        settle(50);
        button1(true);
        settle(50);
        button1(false);
    }
    static gui::Widget::Vec centre(const Rect& r) {
        return gui::Widget::Vec((r.mins.x + r.maxs.x) / 2, (r.mins.y + r.maxs.y) / 2);
    }

    lumo::util::SharedPtr<overlay_test_kit::ControllerWithFactory> app_;
    std::unique_ptr<lumo::plugin_common::FilterModuleUndoAdapter> undo_;
    lumo::util::SharedPtr<KeldaHDRModule> module_;
    std::unique_ptr<gui::ScrollArea> area_;
};

// The vignette section starts closed; a click on its title opens it, and its sliders are
// painted below the title, every part drawn by the skin.
TEST_F(KeldaPanelsWindowTest, ClickingTheVignetteTitleOpensTheSectionOnScreen) {
    auto* panel = show(&KeldaHDRModule::createVignettePanel);
    ASSERT_FALSE(HasFatalFailure());
    auto* snap = descendants<gui::SnapPanel>(panel).at(0);
    ASSERT_TRUE(snap->isCollapsed());
    gui::Button* title = nullptr;
    for (auto* b : descendants<gui::Button>(panel)) {
        // Toggle buttons are also found as `Button`, so they are passed over. The first plain
        // button is taken as the section's title.
        if (!dynamic_cast<gui::ToggleButton*>(b) && !title) {
            title = b;
        }
    }
    ASSERT_NE(title, nullptr);
    const Rect header = title->viewportRect();
    ASSERT_LE(header.maxs.y, kHeight);
    bool slid = false;
    // Connected before the click, so the end of the animation cannot be missed however quickly it
    // comes.
    snap->OnAnimationEnded.connect([&slid](const gui::WidgetAnimationEvent&) { slid = true; });
    const auto closed = steadyShot();
    keep(closed, "kelda-vignette-closed");
    EXPECT_EQ(fallbackPixels(closed), 0) << "a part the skin does not draw";

    const auto at = centre(header);
    clickAt(int(at.x), int(at.y));
    ASSERT_TRUE(pumpUntil([&] { return !snap->isCollapsed(); }));
    EXPECT_TRUE(module_->isPanelExpanded(KeldaHDRModule::VignettePanel));
    // The collapsed state can change while the section is still sliding, so the end of the
    // animation is awaited separately before the picture is taken.
    ASSERT_TRUE(pumpUntil([&] { return slid; })) << "the section never finished opening";
    const auto open = steadyShot();
    keep(open, "kelda-vignette-open");
    EXPECT_EQ(fallbackPixels(open), 0) << "a part the skin does not draw";
    // Starts 4 pixels under the title, so a change in the title's own look does not count. With a
    // title ending at 40 it covers rows 44 to 159, which is 360 x 116 = 41760 pixels, of which
    // more than 500 must change.
    const Rect below(gui::Widget::Vec(0, header.maxs.y + 4),
                     gui::Widget::Vec(kWidth, std::min<double>(kHeight, header.maxs.y + 120)));
    EXPECT_GT(changedPixels(closed, open, below), 500) << "the sliders are not painted";
    EXPECT_EQ(app_->history->numCommands(), 0u) << "opening a section is no edit";
}

// Dragging the curve's white point down with the mouse is one undo step, reaches the model and
// redraws the curve.
TEST_F(KeldaPanelsWindowTest, DraggingTheCurvesWhitePointIsOneStepAndRedrawsTheCurve) {
    auto* panel = show(&KeldaHDRModule::createLevelsAndCurvesPanel);
    ASSERT_FALSE(HasFatalFailure());
    for (auto* snap : descendants<gui::SnapPanel>(panel)) {
        // The sections are opened before the editor's rectangle is read, because opening them can
        // move it.
        snap->setCollapsed(false, false);
    }
    auto* editor = descendants<lumo::guiext::LevelAndCurvesWidget>(panel).at(0);
    const Rect shown = editor->viewportRect();
    ASSERT_GT(shown.maxs.x - shown.mins.x, 40.0);
    ASSERT_LE(shown.maxs.y, kHeight) << "the editor is off the window";
    const auto before = steadyShot();
    keep(before, "kelda-curves-before");
    EXPECT_EQ(fallbackPixels(before), 0) << "a part the skin does not draw";

    // The white point is the last point when the curve has no nodes.
    const gui::Widget::Vec white = editor->pointPixel(1);
    // `pointPixel` is relative to the editor, so the editor's corner is added to get window
    // coordinates for the mouse.
    const int x = int(shown.mins.x + white.x), y = int(shown.mins.y + white.y);
    moveTo(x, y);
    settle(50);
    button1(true);
    settle(50);
    // Eight moves of 5 pixels take the pointer 40 pixels down within a single press, with x
    // unchanged. Several moves are needed to tell one undo step per drag from one per move.
    for (int step = 1; step <= 8; ++step) {
        moveTo(x, y + 5 * step);
        settle(30);
    }
    button1(false);
    // Waits for exactly one command, so a drag that was recorded as several steps at once would
    // time out here.
    ASSERT_TRUE(pumpUntil([&] { return app_->history->numCommands() == 1u; }));
    EXPECT_LT(editor->data(editor->channel())->highNode()[1], 0.95f)
        << "the drag did not reach the curve";
    EXPECT_EQ(app_->history->numCommands(), 1u) << "one drag, one step";

    const auto after = steadyShot();
    keep(after, "kelda-curves-after");
    EXPECT_GT(changedPixels(before, after, shown), 40) << "the curve was not redrawn";
}

}  // namespace keldahdr_panels_window_test
