/*
 * Runs the dialog in a real X window and works it with the mouse. dialog.run() holds the test's
 * thread until the window closes, so a second thread with its own X connection finds the window,
 * turns points of the dialog into screen positions and clicks there. The sections and the
 * configuration are looked at only after that thread has ended. A last test compares the GPU page
 * with the renderer of the window's own context.
 */
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "gui/widgets/tests/window/WidgetWindowFixture.h"
#include "plugin/common/gui/Options_dialog/CurrentRenderer.h"
#include "plugin/common/gui/Options_dialog/OptionsDialog.h"
#include "plugin/common/gui/Options_dialog/OptionsDialogGPUSettingsPage.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/io/tests/TempSettingsHome.h"

namespace options_dialog_window_test {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using gui_test_kit::L;
using gui_test_kit::String;
using second_x_client::SecondXClient;

// Where the dialog's pieces are, from its top-left corner: the second header lies below the
// open first page, which takes what the buttons (34) and the three headers (24 each) leave of
// the 440; OK and CANCEL are at the right of the bottom line.
constexpr int kSecondHeaderY = 24 + (440 - 34 - 3 * 24) + 12;
// The middle of OK: 500 wide, less 3 at the edge and 44 for half of the 87 wide button, gives 453.
// CANCEL lies one button and a gap of 1 further left, at 365.
constexpr int kOkX = 500 - 3 - 44;
constexpr int kCancelX = 500 - 3 - 87 - 1 - 44;
// Half of the button line's 34, counted from below because the window's height is read only once
// it is open.
constexpr int kButtonsFromBottom = 17;

class OptionsDialogWindowTest : public widget_window_fixture::WidgetWindowTest {
protected:
    OptionsDialogWindowTest() : WidgetWindowTest(ORVANE_PLUGIN_SKIN, "product", {640, 480}) {}

    void SetUp() override {
        WidgetWindowTest::SetUp();
        // A skip or failure in the base class ends only its own SetUp(), so this one has to stop
        // by itself before it uses the window.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Constants and configuration must be in place before a dialog is made, as its pages ask
        // for them.
        store = pc::PluginConstantsStore::storeInstance(
            lumo::util::SharedPtr<pc::PluginConstantsStore>(new gui_test_kit::MarlowConstants));
        configuration = pc::GlobalConfiguration::storeInstance(
            lumo::util::SharedPtr<pc::Configuration>(new pc::Configuration));
        window->viewport().rootWidget()->resize(640, 480);
        // Accepts the first screenshot: this only waits until the window is shown, whatever it
        // shows.
        showAndWait([](const gui::testing::Screenshot&) { return true; });
    }
    void TearDown() override {
        // Both are let go before the base class takes down the window.
        configuration = lumo::util::SharedPtr<pc::Configuration>();
        store = lumo::util::SharedPtr<pc::PluginConstantsStore>();
        WidgetWindowTest::TearDown();
    }

    // Runs the dialog while a second client clicks at the given points of it, in order; the
    // dialog's sections are looked at once it has closed.
    void runClicking(const std::vector<std::function<void(int, int, int&, int&)>>& points,
                     const std::function<void(pc::OptionsDialog&)>& check) {
        pc::OptionsDialogPageFactory factory(pc::GpuFacts{[] { return true; }, {}});
        gui::Application* application = app;
        gui::WindowMac* parent = window.get();
        const pc::WindowFactory windowFactory = [application, parent](int style) {
            return application->createWindow(style, parent);
        };
        pc::OptionsDialog dialog(factory, windowFactory);
        // Atomic, because one thread writes each flag while the other may read it.
        std::atomic<bool> closed(false);
        std::atomic<bool> forced(false);
        std::thread clicking([&] {
            SecondXClient c;
            ::Window target = 0;
            // Other windows are open as well, the parent among them, so the dialog is found by its
            // title and focus.
            SecondXClient::waitFor([&] {
                target = c.focusedWindowTitled("Settings");
                return target != 0;
            });
            XWindowAttributes attributes;
            XGetWindowAttributes(c.display, target, &attributes);
            int left = 0, top = 0;
            ::Window child;
            // The fake mouse events take screen positions, so the window's corner is translated
            // into those of the root window.
            XTranslateCoordinates(c.display, target, DefaultRootWindow(c.display), 0, 0, &left,
                                  &top, &child);
            for (const auto& point : points) {
                int x = 0, y = 0;
                point(attributes.width, attributes.height, x, y);
                // Leaves the dialog time to appear or to finish switching pages, since the next
                // point relies on the layout after the last click.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                XTestFakeMotionEvent(c.display, -1, left + x, top + y, 0);
                XFlush(c.display);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // Press and release of the left button; the flush sends them at once instead of
                // leaving them in the client's buffer.
                XTestFakeButtonEvent(c.display, 1, 1, 0);
                XTestFakeButtonEvent(c.display, 1, 0, 0);
                XFlush(c.display);
            }
            // A click that missed would leave the dialog open: the close box ends it then.
            if (!SecondXClient::waitFor([&] { return closed.load(); })) {
                // Set before the close is requested, so that it is certain to be set when run()
                // returns.
                forced = true;
                c.requestClose(target);
            }
        });
        dialog.run();
        closed = true;
        // The thread uses locals of this function by reference, so it must end before they go and
        // before forced is judged.
        clicking.join();
        // A failure here leaves the function, so the check is not run on a dialog that had to be
        // closed by force.
        ASSERT_FALSE(forced) << "the clicks did not close the dialog";
        check(dialog);
    }

    // The height comes to 24 + 334 + 12 = 370, the middle of the second header while the first
    // page is open. It holds only for the first click, as the switch moves the headers.
    static void secondHeader(int, int, int& x, int& y) {
        x = 150;
        y = kSecondHeaderY;
    }
    static void ok(int, int height, int& x, int& y) {
        x = kOkX;
        y = height - kButtonsFromBottom;
    }
    static void cancel(int, int height, int& x, int& y) {
        x = kCancelX;
        y = height - kButtonsFromBottom;
    }

    TempSettingsHome home;
    lumo::util::SharedPtr<pc::PluginConstantsStore> store;
    lumo::util::SharedPtr<pc::Configuration> configuration;
};

TEST_F(OptionsDialogWindowTest, TheMouseSwitchesPagesAndOkStoresThem) {
    if (HasFatalFailure()) {
        return;
    }
    runClicking({secondHeader, ok}, [](pc::OptionsDialog& dialog) {
        ASSERT_EQ(dialog.sections().size(), 3u);
        EXPECT_TRUE(dialog.sections()[0]->panel.isCollapsed());
        EXPECT_FALSE(dialog.sections()[1]->panel.isCollapsed());
        EXPECT_TRUE(dialog.sections()[2]->panel.isCollapsed());
    });
    EXPECT_TRUE(configuration->getPropertyAsBool(L("GPU settings"), L("gpu"), false));
    // The third page was never opened, so its value shows that OK stores closed pages too.
    EXPECT_EQ(gui_test_kit::str(configuration->getPropertyAsString(
                  L("Save Settings"), L("Compression"), L("<absent>"))),
              "NONE");
}

TEST_F(OptionsDialogWindowTest, CancelStoresNothing) {
    if (HasFatalFailure()) {
        return;
    }
    runClicking({secondHeader, cancel}, [](pc::OptionsDialog& dialog) {
        EXPECT_FALSE(dialog.sections()[1]->panel.isCollapsed());
    });
    // The configuration starts empty, so a single stored value from any page would show up as a
    // group.
    EXPECT_EQ(configuration->getGroupCount(), 0u);
}

TEST_F(OptionsDialogWindowTest, TheGpuPageNamesTheRendererOfTheWindow) {
    if (HasFatalFailure()) {
        return;
    }
    // currentRendererGpu() is given no window, so the window's context has to be current on this
    // thread first.
    glfwMakeContextCurrent(window->glfwWindow());
    const auto gpu = pc::currentRendererGpu();
    EXPECT_NE(gui_test_kit::str(gpu.name), "");
    EXPECT_NE(gui_test_kit::str(gpu.driverVersion).find("Mesa"), std::string::npos);
    pc::OptionsDialogGPUSettingsPage page(pc::GpuFacts{[] { return true; }, gpu});
    const std::string info = gui_test_kit::str(page.infoLabel().caption());
    // The comma belongs to the search: the name has to follow the vendor in the model line.
    EXPECT_NE(info.find(", " + gui_test_kit::str(gpu.name)), std::string::npos) << info;
    EXPECT_NE(info.find("Driver: " + gui_test_kit::str(gpu.driverVersion)), std::string::npos);
}

}  // namespace options_dialog_window_test
