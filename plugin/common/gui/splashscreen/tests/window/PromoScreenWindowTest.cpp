/*
 * Shows the promotion screen in a real X window, clicks its button with the mouse and checks what
 * the click leaves behind. SetUp builds the screen on a recording window and attaches it to the
 * fixture's viewport, so input takes the real route while the close result lands in a vector. The
 * test then checks layout and skin on a screenshot, clicks, waits for the result and reads the
 * stored setting back. TearDown has to detach the screen before the fixture's window goes.
 */
#include <chrono>
#include <memory>
#include <vector>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/splashscreen/Mlw2PromoScreen.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/SharedConfigFile.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace promo_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using String = gui::Widget::String;
using Rect = gui::Widget::Rect;

// Used for the test window, for the screen's own size and as the bounds in shownIn, so the three
// always agree.
constexpr int kWidth = 560;
constexpr int kHeight = 300;

// The screen laid into the test's window, its own window a recording stand-in: the clicks
// reach it through the real window, and its close is recorded.
class PromoWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    PromoWindowTest() : WidgetWindowTest(ORVANE_PROMO_SKIN, "promo", {kWidth, kHeight}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before window is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        recording = nullptr;
        screen.reset(new pc::Mlw2PromoScreen(
            [this](int style) -> gui::Window* {
                // The test keeps only a plain pointer for reading the results and never deletes
                // the window itself.
                recording = new gui_test_kit::RecordingWindow(style, &styles);
                return recording;
            },
            String("Mlw2PromoScreen")));
        screen->prepare();
        screen->attachTo(&window->viewport());
        screen->resize(kWidth, kHeight);
    }
    void TearDown() override {
        // The screen is still null when SetUp returned early. Otherwise it leaves its parent while
        // the fixture's viewport still exists.
        if (screen && screen->parent()) {
            screen->parent()->removeChild(screen.get());
        }
        screen.reset();
        WidgetWindowTest::TearDown();
    }
    void settle(int ms) {
        // Buffered requests are sent and processed by the X server first, so that the time below
        // is spent on the events they cause.
        XSync(client->display, 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        pumpUntil([&] { return std::chrono::steady_clock::now() > until; });
    }
    void clickOn(gui::Widget& w) {
        const Rect r = w.viewportRect();
        const int x = int((r.mins.x + r.maxs.x) / 2), y = int((r.mins.y + r.maxs.y) / 2);
        // The pointer arrives two pixels to the left and then moves to the centre, so the widget
        // sees motion before the press. Nothing is pumped after the release; the caller waits for
        // its effect.
        moveTo(x - 2, y);
        settle(100);
        moveTo(x, y);
        settle(100);
        button1(true);
        settle(100);
        button1(false);
    }
    static bool shownIn(gui::Widget& w) {
        const Rect r = w.viewportRect();
        // Touching the screen's edges is allowed, but a widget of 4 pixels or less in either
        // direction counts as not shown.
        return w.visible() && r.mins.x >= 0 && r.mins.y >= 0 && r.maxs.x <= kWidth &&
               r.maxs.y <= kHeight && r.maxs.x - r.mins.x > 4 && r.maxs.y - r.mins.y > 4;
    }

    TempSettingsHome home;
    std::vector<int> styles;
    gui_test_kit::RecordingWindow* recording = nullptr;
    std::unique_ptr<pc::Mlw2PromoScreen> screen;
};

// Every text and both buttons lie inside the screen; "Okay, got it" clicked with the mouse
// closes it with 1 and stores that the announcement was seen.
TEST_F(PromoWindowTest, TheAnnouncementShowsWholeAndItsButtonClosesItForGood) {
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(screen->initialized());
    ASSERT_NE(recording, nullptr);
    const lumo::math::GenVec<int, 2> requested(kWidth, kHeight);
    EXPECT_EQ(recording->clientSize, requested);
    // The first picture of any content is accepted here; the one that is judged is taken after the
    // extra 300 ms.
    showAndWait([](const gui::testing::Screenshot&) { return true; });
    ASSERT_FALSE(HasFatalFailure());
    settle(300);
    const auto s = shot();
    keep(s, "promotion-screen");
    EXPECT_EQ(widget_window_fixture::fallbackPixels(s), 0) << "every part is in the skin";
    for (gui::Widget* w : {static_cast<gui::Widget*>(&screen->introductionLabel()),
                           static_cast<gui::Widget*>(&screen->featureLabel()),
                           static_cast<gui::Widget*>(&screen->availabilityLabel()),
                           static_cast<gui::Widget*>(screen->learnMoreButton()),
                           static_cast<gui::Widget*>(screen->dismissButton())}) {
        // The downcast holds only while every widget in the list is a CaptionControl; check that
        // before adding another.
        EXPECT_TRUE(shownIn(*w)) << gui_test_kit::str(
            static_cast<gui::CaptionControl*>(w)->caption());
    }

    clickOn(*screen->dismissButton());
    ASSERT_TRUE(pumpUntil([&] { return !recording->results.empty(); }));
    EXPECT_EQ(recording->results, std::vector<int>{1});
    const pc::SharedConfigFile suite(pc::SharedConfigFile::ReadOnly);
    // The default is true, so an entry that was never written fails the test just as a wrong one
    // does.
    EXPECT_FALSE(suite.getPropertyAsBool(String("Startup"), String("ShowMLW2PromoScreen"), true));
}

}  // namespace promo_window_test
