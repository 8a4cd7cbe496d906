/*
 * Tests the shared base of the modal screens, the centring arithmetic and the about box.
 * `NoticeScreen` logs the hooks that the base calls, so a test can compare their order, and the
 * fixture's windows record their flags and modal results. The recording window answers `runModal`
 * from its recorded results and does not wait for input, so a test supplies a result, directly or
 * through `close`, before it calls `show`.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "plugin/common/gui/splashscreen/ModalScreen.h"
#include "plugin/common/gui/splashscreen/SplashScreenDialogView.h"
#include "plugin/common/gui/splashscreen/tests/ScreenTestKit.h"

namespace screens_test {

using namespace screen_test_kit;
using Vec2i = lumo::math::GenVec<int, 2>;
using Recti = lumo::math::GenRect<int>;

// A screen with one label built from its style values.
class NoticeScreen : public pc::ModalScreen {
public:
    explicit NoticeScreen(const pc::WindowFactory& f)
        : ModalScreen(f, String(), String("NoticeScreen")) {}
    std::vector<std::string> calls;
    std::string font;
    // Starts at -1 so that a width that was read as 0 differs from one that was not read at all.
    double width = -1;

protected:
    void declareStyleFields(pc::StyleWidget& s) override {
        calls.push_back("declare");
        s.addString(String("Font"));
        // The declared 99 is chosen to differ from 0, so the test can tell which of the two a
        // missing metric yields.
        s.addMetric(String("Width"), 99);
    }
    void readStyleValues(pc::StyleWidget& s) override {
        calls.push_back("read");
        width = s.getMetric(String("Width"));
    }
    gui::Widget* createContent(pc::StyleWidget& s) override {
        calls.push_back("content");
        font = str(s.getString(String("Font")));
        return new gui::Widget(false, true);
    }
    void setupWindow(gui::Window&) override { calls.push_back("window"); }
};

TEST(CentredWindowPosition, CentresAndKeepsTheWindowOnItsScreen) {
    struct Case {
        Recti screen;
        Vec2i size;
        Vec2i at;
    };
    // The last two windows are too large. In the fourth case x is 300 - 300 = 0, left of the
    // screen, and is raised to 100; y fits and stays at 250 - 50 = 200. In the third, both axes
    // come out negative and are raised to 0.
    const Case cases[] = {
        {Recti(Vec2i(0, 0), Vec2i(1280, 800)), Vec2i(400, 300), Vec2i(440, 250)},
        {Recti(Vec2i(1280, 0), Vec2i(2560, 1024)), Vec2i(401, 301), Vec2i(1720, 362)},
        {Recti(Vec2i(0, 0), Vec2i(1280, 800)), Vec2i(2000, 900), Vec2i(0, 0)},
        {Recti(Vec2i(100, 50), Vec2i(500, 450)), Vec2i(600, 100), Vec2i(100, 200)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pc::centredWindowPosition(c.screen, c.size), c.at);
    }
}

TEST_F(ScreensTest, AScreenBuildsItsContentFromItsStyleAndShowsUntilClosed) {
    sheet->strings["NoticeScreen/Font"] = "Bold";
    // Must be set before the screen is constructed, since the constructor asks for the window
    // flags and passes them to the factory.
    constants->photoshop = true;
    NoticeScreen screen(factory());
    ASSERT_EQ(styles, std::vector<int>{0x100});
    screen.prepare();
    // `prepare` alone brings no style in this fixture; only the test viewport below supplies one.
    EXPECT_FALSE(screen.initialized());
    screen.attachTo(viewport.get());
    EXPECT_TRUE(screen.initialized());
    // "declare" comes from `prepare` and the rest from `attachTo`. Values are read before the
    // content is built from them, and the window is set up last.
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"declare", "read", "content", "window"}));
    EXPECT_EQ(screen.font, "Bold");
    // Declared but not in the sheet: the neutral value, not the declared one.
    EXPECT_EQ(screen.width, 0);
    EXPECT_EQ(screen.childCount(), 1u);
    EXPECT_EQ(str(root()->stylePart()), "FullyTransparent");
    // Closing first records the 1 that `show` then returns.
    screen.close();
    EXPECT_EQ(screen.show(), 1);
}

TEST_F(ScreensTest, ShowingBeforeTheStyleIsReportedAndStillRuns) {
    constants->photoshop = false;
    NoticeScreen screen(factory());
    ASSERT_EQ(styles, std::vector<int>{0});
    LogCapture log;
    // A preset result other than 0 and 1 shows that `show` passes on the window's own answer,
    // although neither `prepare` nor a style came first.
    windows[0]->results.push_back(7);
    EXPECT_EQ(screen.show(), 7);
    EXPECT_EQ(log.count("Modal screen must have a style"), 1);

    // An empty factory gives a screen without a window. `prepare` and `show` each report this and
    // carry on, hence at least two messages, and `show` answers 0.
    NoticeScreen windowless(pc::WindowFactory{});
    windowless.prepare();
    EXPECT_EQ(windowless.show(), 0);
    EXPECT_GE(log.count("A window must exist for the modal screen."), 2);
}

TEST_F(ScreensTest, SplashLaysOutFromItsMetricsAndClosesOnAPress) {
    sheet->metrics["SplashScreen/TotalSplashWidth"] = 500.7;
    sheet->metrics["SplashScreen/TotalSplashHeigh"] = 400;
    sheet->metrics["SplashScreen/TopImageWidth"] = 480;
    sheet->metrics["SplashScreen/TopImageHeight"] = 200;
    sheet->metrics["SplashScreen/TextBodyHorizontalPadding"] = 12;
    pc::SplashScreenDialogView view(factory(), pc::SplashStyleNames());
    EXPECT_EQ(str(windows[0]->title()), "Splash");
    // The view builds its page here, from metrics that must already be in the sheet; `setup`
    // afterwards marks it initialized.
    view.attachTo(viewport.get());
    view.setup();
    EXPECT_TRUE(view.initialized());
    EXPECT_EQ(view.topImage().size(), gui::Widget::Vec(480, 200));
    EXPECT_EQ(str(view.topImage().stylePart()), "SplashTopImage");
    EXPECT_EQ(str(view.stylePart()), "SplashBackground");
    // No "MinimalMiddleGap": no gap between the image and the text.
    EXPECT_EQ(view.gapFiller().height(), 0);
    EXPECT_EQ(str(view.versionLabel().caption()), "Version: 2.0.12.10 x64 (v)");
    EXPECT_EQ(str(view.rightsLabel().caption()).rfind("\xC2\xA9", 0), 0u);
    EXPECT_EQ(view.patentLabel().wrapMode(), 2);
    EXPECT_EQ(str(view.acknowledgmentsButton().caption()), "Acknowledgments");

    // The position is arbitrary, since the handler does not look at the event.
    view.onMouseDown(gui::MouseButtonEvent(Vec2i(3, 3), 0, gui::MbLeft, 1));
    EXPECT_EQ(windows[0]->results, std::vector<int>{1});
}

// The function is static, so the joining is tested without a window, a style or product constants.
TEST(SplashVersionLine, JoinsItsPartsWithoutFurtherSeparators) {
    EXPECT_EQ(std::string(pc::SplashScreenDialogView::versionLine(
                              pc::SplashScreenDialogView::String("2.0.12"),
                              pc::SplashScreenDialogView::String("1.4.0"))
                              .c_str()),
              "Version: 2.0.12 x64 (v1.4.0)");
}

}  // namespace screens_test
