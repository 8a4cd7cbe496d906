/*
 * Tests a native window against an X server: modal runs and their results, the input that reaches
 * its target, and size limits and window modes. A second X client plays the user, so its input and
 * close requests reach the window through the server. For some modal runs that client works on a
 * thread of its own, because runModal blocks the test's thread; the input tests send events
 * themselves and then pump the loop. Input is logged as lines and compared as a whole list, so
 * order and surplus events count too.
 */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/ViewInputTarget.h"
#include "gui/mac/WindowMac.h"
#include "gui/mac/tests/DesktopTestFixture.h"
#include "gui/mac/tests/SecondXClient.h"
#include "gui/testing/WindowFixture.h"

namespace window_mac_test {

using lumo::gui::WindowMac;
using second_x_client::SecondXClient;
using Vec2i = lumo::math::GenVec<int, 2>;
using String = lumo::gui::Window::String;
namespace gui = lumo::gui;

// Keeps what reaches the viewport as lines of text.
class InputLog : public gui::ViewInputTarget {
public:
    std::vector<std::string> lines;

    void dispatchMouseDown(gui::MouseButtonEvent& e) override { button("down", e); }
    void dispatchMouseUp(gui::MouseButtonEvent& e) override { button("up", e); }
    // Moves leave no line, so bringing the pointer to the place of a click does not disturb the
    // expected list.
    void dispatchMouseMove(gui::MouseEvent&) override {}
    void dispatchMouseLeave() override {}
    void dispatchWheel(gui::MouseWheelEvent& e) override {
        std::ostringstream s;
        s << "wheel " << e.delta.x << "," << e.delta.y;
        lines.push_back(s.str());
    }
    void dispatchGesture(gui::GestureEvent&) override {}
    void dispatchKeyDown(gui::KeyEvent& e) override {
        // Modifier keys report themselves too; the keys under them are what this log is for.
        if (e.keyCode == gui::KcShift || e.keyCode == gui::KcControl || e.keyCode == 0) {
            return;
        }
        lines.push_back("key " + std::to_string(e.keyCode) + " m" + std::to_string(e.modifiers));
    }
    void dispatchKeyUp(gui::KeyEvent&) override {}
    void dispatchCharacters(const std::u32string& c, const std::u32string&) override {
        // Logs the first code point as a number, so "A" gives "chars 65". An empty string would
        // give "chars 0", from its terminator.
        lines.push_back("chars " + std::to_string(static_cast<uint32_t>(c[0])));
    }
    // From here on the answers are zero, null or false: no drop is taken, no text input has the
    // focus and gestures are off.
    int dispatchDragEnter(gui::DragEvent&) override { return 0; }
    int dispatchDragUpdate(gui::DragEvent&) override { return 0; }
    bool dispatchDrop(gui::DragEvent&) override { return false; }
    void dispatchDragEnd(gui::DragEvent&) override {}
    void dispatchDragExit() override {}
    gui::ITextInput* focusedTextInput() override { return nullptr; }
    bool hasHoverWidget() override { return false; }
    unsigned currentModifiers() override { return 0; }
    bool gesturesEnabled() override { return false; }
    bool hasMouseGrabOrDrag() override { return false; }

private:
    // Presses and releases share one format: "down b1 x2 30,40" is button 1 going down at 30, 40
    // as the second click.
    void button(const char* what, gui::MouseButtonEvent& e) {
        std::ostringstream s;
        s << what << " b" << e.button << " x" << e.clickCount << " " << e.position.x << ","
          << e.position.y;
        lines.push_back(s.str());
    }
};

class WindowMacTest : public desktop_test_fixture::DesktopTest {
protected:
    // Leaves the window hidden. The tests rely on this frame: window pixel (30, 40) is screen
    // position (100 + 30, 80 + 40). The cast needs createWindow to give a WindowMac.
    std::unique_ptr<WindowMac> makeWindow(const std::string& title, int style = 0x1F) {
        std::unique_ptr<WindowMac> w(static_cast<WindowMac*>(app->createWindow(style, nullptr)));
        w->setTitle(String(title));
        w->setPosition(Vec2i(100, 80));
        w->setSize(Vec2i(200, 120), true);
        return w;
    }

    // Runs `window` modally while a second client acts on it once it has the focus.
    int runWithUser(WindowMac& window, const std::string& title,
                    const std::function<void(SecondXClient&, ::Window)>& act) {
        // Started before runModal, which does not return until the run has ended. The client is
        // made inside the thread, so its connection is used by that thread alone. Capturing by
        // reference holds because the thread is joined before this function returns.
        std::thread user([&] {
            SecondXClient client;
            ::Window native = 0;
            // The condition assigns as well as tests: 0 means that no window of this title has the
            // focus yet, so `native` is set whenever `act` runs.
            if (SecondXClient::waitFor(
                    [&] { return (native = client.focusedWindowTitled(title)); })) {
                act(client, native);
            }
        });
        const int result = window.runModal();
        // A std::thread destroyed while still joinable terminates the program.
        user.join();
        return result;
    }
};

TEST_F(WindowMacTest, RunModalAnswersItsResult) {
    std::unique_ptr<WindowMac> w = makeWindow("modal");
    w->endModal(5);  // before the run: answered at once, the window not shown
    EXPECT_EQ(w->runModal(), 5);
    EXPECT_FALSE(w->isVisible());
    app->onIdle().connect([&w] { w->endModal(1000); });
    // Asked for before the run, since nothing further can be called from here once runModal
    // blocks. The result of 1000 also shows that the earlier 5 was used up by the first run.
    app->requestIdleProcessing();
    EXPECT_EQ(w->runModal(), 1000);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(WindowMacTest, ClosingTheWindowDuringItsRunCancelsUnlessTheOwnerDecides) {
    std::unique_ptr<WindowMac> w = makeWindow("closing");
    EXPECT_EQ(runWithUser(*w, "closing", [](SecondXClient& c, ::Window n) { c.requestClose(n); }),
              WindowMac::kResultCancel);
    // In the run above nothing was connected to closeRequested, and the close request alone gave
    // the cancel result. With a slot connected, the slot's own endModal(1) decides.
    int asked = 0;
    w->closeRequested.connect([&] {
        ++asked;
        w->endModal(1);
    });
    EXPECT_EQ(runWithUser(*w, "closing", [](SecondXClient& c, ::Window n) { c.requestClose(n); }),
              1);
    EXPECT_EQ(asked, 1);
}

TEST_F(WindowMacTest, DestroyedDuringItsOwnRunEndsWithTheCancelResult) {
    // Ownership is given up because the idle slot deletes the window; a unique_ptr would delete it
    // a second time.
    WindowMac* w = makeWindow("destroyed").release();
    app->onIdle().connect([&w] {
        delete w;
        // Makes another idle call harmless, as deleting null does nothing, and lets the test see
        // that the slot has run.
        w = nullptr;
    });
    app->requestIdleProcessing();
    // The object is gone by the time its own runModal returns, so the result cannot be read from
    // its members after the loop.
    EXPECT_EQ(w->runModal(), WindowMac::kResultCancel);
    EXPECT_EQ(w, nullptr);
}

TEST_F(WindowMacTest, KeysWithModifiersClicksAndTheWheelArrive) {
    std::unique_ptr<WindowMac> w = makeWindow("input");
    InputLog log;
    w->setInputTarget(&log);
    w->show(false);
    SecondXClient client;
    ASSERT_TRUE(pumpUntil([&] { return client.focusedWindowTitled("input") != 0; }));
    client.key(XK_s, XK_Control_L);
    client.key(XK_a, XK_Shift_L);
    client.key(XK_c, XK_Super_L);
    client.key(XK_F5);
    XTestFakeMotionEvent(client.display, -1, 100 + 30, 80 + 40, 0);
    XTestFakeButtonEvent(client.display, 1, 1, 0);
    XTestFakeButtonEvent(client.display, 1, 0, 0);
    // A second press and release at the same place, sent right after the first, must arrive with a
    // click count of 2.
    XTestFakeButtonEvent(client.display, 1, 1, 0);
    XTestFakeButtonEvent(client.display, 1, 0, 0);
    // X reports a wheel step down as a press and release of button 5; the pair must come out as a
    // single "wheel 0,-1".
    XTestFakeButtonEvent(client.display, 5, 1, 0);
    XTestFakeButtonEvent(client.display, 5, 0, 0);
    XFlush(client.display);
    // Letters are logged by the code of their capital: S is 83, A is 65 and C is 67. The modifiers
    // show as 64 for Control, 32 for Shift and 8 for Super. Only Shift with A also types a
    // character; the other keys give a key line alone.
    const std::vector<std::string> expected = {
        "key 83 m64",       "key 65 m32",     "chars 65",         "key 67 m8",      "key 116 m0",
        "down b1 x1 30,40", "up b1 x1 30,40", "down b1 x2 30,40", "up b1 x2 30,40", "wheel 0,-1"};
    // Does not stop the test on a timeout, so the comparison below still prints what did arrive.
    EXPECT_TRUE(pumpUntil([&] { return log.lines.size() >= expected.size(); }));
    EXPECT_EQ(log.lines, expected);
    // The log is destroyed before the window, so the window must let go of the pointer first.
    w->setInputTarget(nullptr);
    w->hide(false);
}

// The pointer moves on right after the click: the press and release still come where they
// happened, not where the pointer is when the loop gets to them.
TEST_F(WindowMacTest, AClickComesWhereItHappenedWhenThePointerMovesOnAtOnce) {
    std::unique_ptr<WindowMac> w = makeWindow("moving on");
    InputLog log;
    w->setInputTarget(&log);
    w->show(false);
    SecondXClient client;
    ASSERT_TRUE(pumpUntil([&] { return client.focusedWindowTitled("moving on") != 0; }));
    XTestFakeMotionEvent(client.display, -1, 100 + 30, 80 + 40, 0);
    XTestFakeButtonEvent(client.display, 1, 1, 0);
    XTestFakeButtonEvent(client.display, 1, 0, 0);
    // The loop does not run between these calls, so the pointer may already be at 150, 100 when
    // the press is handled. Asking for the current position then would log that place instead of
    // 30, 40.
    XTestFakeMotionEvent(client.display, -1, 100 + 150, 80 + 100, 0);
    XFlush(client.display);
    const std::vector<std::string> expected = {"down b1 x1 30,40", "up b1 x1 30,40"};
    EXPECT_TRUE(pumpUntil([&] { return log.lines.size() >= expected.size(); }));
    EXPECT_EQ(log.lines, expected);
    w->setInputTarget(nullptr);
    w->hide(false);
}

TEST_F(WindowMacTest, SizeLimitsAndModesRestoreTheNormalFrame) {
    struct Case {
        Vec2i wanted, minimum, maximum, expected;
    };
    // A maximum of 0 sets no limit of its own, yet 70000 is still cut to 65535, the largest size
    // that X's 16-bit fields hold. Where the limits contradict each other the minimum wins: 500
    // with minimum 300 and maximum 200 gives 300. Negative minimums have no effect.
    const Case cases[] = {
        {{70000, 50}, {0, 0}, {0, 0}, {65535, 50}},
        {{10, 10}, {30, 20}, {0, 0}, {30, 20}},
        {{500, 500}, {300, 300}, {200, 100}, {300, 300}},
        {{150, 90}, {-5, -5}, {200, 100}, {150, 90}},
    };
    for (const Case& c : cases) {
        const Vec2i got = WindowMac::clampSize(c.wanted, c.minimum, c.maximum);
        EXPECT_EQ(got.x, c.expected.x);
        EXPECT_EQ(got.y, c.expected.y);
    }
    std::unique_ptr<WindowMac> w = makeWindow("modes");
    w->show(false);
    // The new minimum is above the present width of 200, so the window has to grow to 250; the 0
    // leaves the height at 120.
    w->setMinimumSize(Vec2i(250, 0));
    pumpUntil([&] { return w->size().x == 250; });
    EXPECT_EQ(w->size().x, 250);
    // Mode 3 follows mode 2 directly, so the frame that mode 1 restores must be the one from
    // before mode 2. Its width is 250, from the minimum set above, not the 200 it was made with.
    w->setWindowMode(2);
    w->setWindowMode(3);
    w->setWindowMode(1);
    pumpUntil([&] { return w->position().x == 100 && w->size().y == 120; });
    EXPECT_EQ(w->windowMode(), 1);
    EXPECT_EQ(w->position().x, 100);
    EXPECT_EQ(w->position().y, 80);
    EXPECT_EQ(w->size().x, 250);
    EXPECT_EQ(w->size().y, 120);
    w->hide(false);
}

}  // namespace window_mac_test
