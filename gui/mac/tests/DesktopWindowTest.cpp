/*
 * Exercises message boxes and the clipboard on a real display from two sides: the code under test
 * runs on the test's own thread, while a second X client plays the user or another program. That
 * client may need answers from the thread under test, so its blocking work goes to a worker while
 * the test thread keeps serving events, through whilePumping or through the message box's own run.
 * What was written to the clipboard is also read back through a fresh ClipboardMac, so it can't
 * come from members of the object that wrote it.
 */
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "eos/src/Mac/RunLoopGlfw.h"
#include "gui/mac/ApplicationMac.h"
#include "gui/mac/ClipboardMac.h"
#include "gui/mac/ExchangeFormats.h"
#include "gui/mac/MessageBoxMac.h"
#include "gui/mac/tests/DesktopTestFixture.h"
#include "gui/mac/tests/SecondXClient.h"
#include "gui/testing/WindowFixture.h"

namespace desktop_window_test {

using lumo::gui::ApplicationMac;
using lumo::gui::ClipboardMac;
using second_x_client::SecondXClient;
using String = lumo::gui::Application::String;

// An application on the GLFW loop of the test's display.
class DesktopWindowTest : public desktop_test_fixture::DesktopTest {
protected:
    // Runs `work` on a thread while this thread serves GLFW (the clipboard's owner may be it).
    void whilePumping(const std::function<void()>& work) {
        // Set by the worker as its last step and polled below. Joining at once would block this
        // thread, and a client waiting for the clipboard's owner would wait for a thread that
        // serves nothing.
        std::atomic<bool> done{false};
        std::thread worker([&] {
            work();
            done = true;
        });
        while (!done) {
            // The worker posts no GLFW event when it finishes, so the 5 ms timeout is what lets
            // the loop notice `done`.
            glfwWaitEventsTimeout(0.005);
        }
        worker.join();
    }

    // Runs a message box while a second client answers it once its window has the focus.
    lumo::gui::MessageBoxResult runAnswered(
        lumo::gui::MessageBoxButtons buttons, const std::string& title,
        const std::function<void(SecondXClient&, ::Window)>& answer) {
        std::atomic<bool> answered{false};
        std::thread user([&] {
            SecondXClient client;
            ::Window box = 0;
            // The assignment is the condition: a window id of 0 counts as "not there yet", and
            // once the titled window has the focus, `box` keeps its id for the answer.
            if (SecondXClient::waitFor([&] { return (box = client.focusedWindowTitled(title)); })) {
                answer(client, box);
            }
            answered = true;
        });
        lumo::gui::MessageBoxMac messageBox(nullptr, String(title), String(), 1, buttons);
        // Blocks until the other thread's answer ends the box. The join after it matters too,
        // because the lambda refers to `title`, `answer` and `answered`, which must outlive the
        // thread.
        const lumo::gui::MessageBoxResult result = messageBox.run();
        user.join();
        EXPECT_TRUE(answered.load());
        return result;
    }
};

TEST_F(DesktopWindowTest, MessageBoxAnsweredByKeysAndByClosingItsWindow) {
    // Return gives Yes, the first answer in the name of the button set.
    EXPECT_EQ(runAnswered(lumo::gui::MbbYesNoCancel, "Save changes?",
                          [](SecondXClient& c, ::Window) { c.key(XK_Return); }),
              lumo::gui::MbrYes);
    // Digits count the buttons from 1, so 3 picks Ignore out of Retry, Abort, Ignore.
    EXPECT_EQ(runAnswered(lumo::gui::MbbRetryAbortIgnore, "Disk full",
                          [](SecondXClient& c, ::Window) { c.key(XK_3); }),
              lumo::gui::MbrIgnore);
    // Escape gives the set's own Cancel. The Yes/No box below has no Cancel, and there No takes
    // that part.
    EXPECT_EQ(runAnswered(lumo::gui::MbbYesNoCancel, "Quit?",
                          [](SecondXClient& c, ::Window) { c.key(XK_Escape); }),
              lumo::gui::MbrCancel);
    // Closed from outside during its own modal run: the run ends with the cancelling answer.
    EXPECT_EQ(runAnswered(lumo::gui::MbbYesNo, "Replace?",
                          [](SecondXClient& c, ::Window box) { c.requestClose(box); }),
              lumo::gui::MbrNo);
}

TEST_F(DesktopWindowTest, ClipboardTextReachesAnotherClient) {
    // The writing object is a temporary that is gone after this statement, so the text has to
    // outlive it for the other client to read it.
    ClipboardMac().setText("text/plain", "caf\xc3\xa9 au lait");
    std::string seen;
    // whilePumping joins the worker before it returns, so `seen` is complete when it is compared.
    whilePumping([&] { SecondXClient().readClipboard("UTF8_STRING", seen); });
    EXPECT_EQ(seen, "caf\xc3\xa9 au lait");
    ClipboardMac second;
    EXPECT_TRUE(second.hasFormat("text/plain"));
    EXPECT_FALSE(second.hasFormat("text/uri-list"));
    EXPECT_FALSE(second.hasFormat("text/html"));
    std::string text;
    EXPECT_TRUE(second.getText("text/plain", text));
    EXPECT_EQ(text, "caf\xc3\xa9 au lait");
}

TEST_F(DesktopWindowTest, ClipboardFileListReachesAnotherClientAsFileUris) {
    // Three names that need escaping: a space, a line feed that would otherwise split the list,
    // and the byte 0xff, which is not valid UTF-8 and forces paths to be handled as plain bytes.
    const std::vector<std::string> paths = {"/tmp/a b.png", "/tmp/two\nlines.tif",
                                            "/tmp/raw\xff.jpg"};
    ClipboardMac().setList("text/uri-list", paths);
    std::string targets;
    std::string uris;
    whilePumping([&] {
        SecondXClient client;
        client.readClipboard("TARGETS", targets);
        client.readClipboard("text/uri-list", uris);
    });
    EXPECT_NE(targets.find("text/uri-list\n"), std::string::npos) << targets;
    // Each URI ends in CR LF, the last one too. The space becomes %20, the line feed %0A and the
    // byte 0xff %FF.
    EXPECT_EQ(uris,
              "file:///tmp/a%20b.png\r\nfile:///tmp/two%0Alines.tif\r\nfile:///tmp/raw%FF.jpg\r\n");
    ClipboardMac second;
    EXPECT_TRUE(second.hasFormat("text/uri-list"));
    EXPECT_FALSE(second.hasFormat("text/plain"));
    std::vector<std::string> list;
    EXPECT_TRUE(second.getList("text/uri-list", list));
    EXPECT_EQ(list, paths);
    std::string first;
    // Asked for as text, a list gives its first entry, as a plain path and not as a URI.
    EXPECT_TRUE(second.getText("text/uri-list", first));
    EXPECT_EQ(first, paths[0]);
    // Writing text replaces the list.
    second.setText("text/plain", "x");
    EXPECT_FALSE(second.hasFormat("text/uri-list"));
    EXPECT_TRUE(second.hasFormat("text/plain"));
}

TEST_F(DesktopWindowTest, ClipboardReadsAnotherApplicationsMegabyteTextAndFileList) {
    std::string big(3 * 1024 * 1024, 'x');
    // A marker letter at every 1000th byte, cycling through a to z (offset 27000 gets 'b', as 27 %
    // 26 is 1), makes swapped or repeated pieces of the transfer show up, which a run of equal
    // characters would hide.
    for (size_t i = 0; i < big.size(); i += 1000) {
        big[i] = static_cast<char>('a' + (i / 1000) % 26);
    }
    SecondXClient owner;
    // The list mixes a comment line, two local files with escaped names and a file on another
    // host. Only the two local files may come back, unescaped and in order.
    owner.ownClipboard({{"UTF8_STRING", big},
                        {"text/uri-list",
                         "# from a file manager\r\nfile:///home/u/My%20Pictures/x%0Ay.png\r\n"
                         "file://otherhost/etc/passwd\r\nfile:///home/u/%C3%A9.tif\r\n"}});
    ClipboardMac clipboard;
    // The owner offers its text as UTF8_STRING, which has to be recognised as text/plain.
    EXPECT_TRUE(clipboard.hasFormat("text/plain"));
    EXPECT_TRUE(clipboard.hasFormat("text/uri-list"));
    std::string text;
    EXPECT_TRUE(clipboard.getText("text/plain", text));
    EXPECT_EQ(text.size(), big.size());
    // Compared as a bool, so a failure doesn't print two strings of 3 MiB each.
    EXPECT_TRUE(text == big);
    std::vector<std::string> list;
    EXPECT_TRUE(clipboard.getList("text/uri-list", list));
    const std::vector<std::string> expected = {"/home/u/My Pictures/x\ny.png",
                                               "/home/u/\xc3\xa9.tif"};
    EXPECT_EQ(list, expected);
    owner.stopOwning();
}

}  // namespace desktop_window_test
