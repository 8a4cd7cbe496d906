// The interactive road in a real window: the host program plays the window bundle with its
// dialog on the test's display, and a second X client clicks the dialog's OK button through
// XTest or closes the window as a window manager's close button does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "gui/mac/tests/SecondXClient.h"
#include "platform/imagefile/ImageFile.h"
#include "plugin/common/host_integration/photoshop/tests/HostRunSupport.h"
#include "plugin/common/host_integration/photoshop/tests/HostSession.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/OkDialogLayout.h"

extern char** environ;

// The sanitizer defaults compiled into this program; the host program has none of its own, so
// they are handed to it through its environment.
extern "C" const char* __asan_default_options();
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __tsan_default_options();
extern "C" const char* __tsan_default_suppressions();

namespace photoshop_host_window_test {

namespace dialog = photoshop_test_graph::ok_dialog;

// The host program, started with its output and error text into `log`; killed if it still
// runs when this goes.
class HostProcess {
public:
    HostProcess(const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment, const std::string& log)
        : _log(log) {
        std::vector<std::string> env = environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string name(*entry, std::strcspn(*entry, "="));
            bool replaced = false;
            for (const std::string& own : environment) {
                replaced = replaced || own.compare(0, name.size() + 1, name + "=") == 0;
            }
            if (!replaced) {
                env.push_back(*entry);
            }
        }
        std::vector<char*> argv;
        std::vector<char*> envp;
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        for (const std::string& e : env) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            _pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~HostProcess() {
        if (_pid > 0 && _status < 0) {
            kill(_pid, SIGKILL);
            waitpid(_pid, nullptr, 0);
        }
    }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    bool started() const { return _pid > 0; }
    // Whether it has ended; its exit status is then `status()` (-1 for a signal).
    bool ended() {
        if (_status >= 0 || _pid <= 0) {
            return true;
        }
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            _status = WIFEXITED(status) ? WEXITSTATUS(status) : 256;
        }
        return _status >= 0;
    }
    int status() const { return _status == 256 ? -1 : _status; }
    std::string output() const { return photoshop_host_run::readText(_log); }

private:
    std::string _log;
    pid_t _pid = -1;
    int _status = -1;
};

int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

using second_x_client::SecondXClient;

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        client.reset(new SecondXClient);
        if (!client->display) {
            const char* ci = std::getenv("CI");
            if (ci && std::strcmp(ci, "true") == 0) {
                FAIL() << "no X display: run the window tests under xvfb-run";
            }
            GTEST_SKIP() << "no X display";
        }
        // The dialog's window may go at any moment while it is looked at.
        XSetErrorHandler(&ignoreXErrors);
        writeSuppressions("lsan.supp", __lsan_default_suppressions());
        writeSuppressions("tsan.supp", __tsan_default_suppressions());
    }

    void writeSuppressions(const std::string& name, const char* text) { folder.write(name, text); }

    // What the host program's environment adds: the sanitizer defaults of the window tests,
    // under whatever the test's own environment sets.
    std::vector<std::string> hostEnvironment() const {
        const auto joined = [](const std::string& defaults, const char* name) {
            const char* own = std::getenv(name);
            return std::string(name) + "=" + defaults + (own && *own ? ":" + std::string(own) : "");
        };
        return {"NO_AT_BRIDGE=1", joined(__asan_default_options(), "ASAN_OPTIONS"),
                joined("suppressions=" + folder.file("lsan.supp"), "LSAN_OPTIONS"),
                joined(std::string(__tsan_default_options()) +
                           ":suppressions=" + folder.file("tsan.supp"),
                       "TSAN_OPTIONS")};
    }

    // Waits, while the host runs, for the focused dialog window whose OK button shows its
    // face at rest; answers the window and its top-left corner on the screen, or 0 when the
    // host ended first or the time-out passed.
    ::Window waitForDialog(HostProcess& host, int& left, int& top) {
        ::Window window = 0;
        const bool shown = SecondXClient::waitFor([&] {
            if (host.ended()) {
                return true;
            }
            window = client->focusedWindowTitled(dialog::kTitle);
            return window != 0 && okFaceShows(window, left, top);
        });
        return shown && !host.ended() ? window : 0;
    }

    bool okFaceShows(::Window window, int& left, int& top) {
        ::Window child = 0;
        if (!XTranslateCoordinates(client->display, window, DefaultRootWindow(client->display), 0,
                                   0, &left, &top, &child)) {
            return false;
        }
        // Left of the caption, inside the rounded corners and the outline.
        const int x = left + dialog::kOkLeft + 8;
        const int y = top + dialog::kOkTop + dialog::kOkHeight / 2;
        XImage* image = XGetImage(client->display, DefaultRootWindow(client->display), x, y, 1, 1,
                                  AllPlanes, ZPixmap);
        if (!image) {
            return false;
        }
        const unsigned long pixel = XGetPixel(image, 0, 0);
        const int rgb[3] = {int((pixel & image->red_mask) >> 16),
                            int((pixel & image->green_mask) >> 8), int(pixel & image->blue_mask)};
        XDestroyImage(image);
        for (int c = 0; c < 3; ++c) {
            if (std::abs(rgb[c] - dialog::kOkFace[c]) > 2) {
                return false;
            }
        }
        return true;
    }

    void clickAt(int x, int y) {
        XTestFakeMotionEvent(client->display, -1, x, y, 0);
        XTestFakeButtonEvent(client->display, 1, 1, 0);
        XTestFakeButtonEvent(client->display, 1, 0, 0);
        XFlush(client->display);
    }

    // Waits for the host to end: its exit status, or -2 after the time-out.
    static int waitForEnd(HostProcess& host) {
        return SecondXClient::waitFor([&] { return host.ended(); }) ? host.status() : -2;
    }

    TempFolder folder;
    std::unique_ptr<SecondXClient> client;
};

// OK renders the graph into the document and records the applied result; closing the window
// cancels: -128, no output.
TEST_F(HostWindowTest, TheDialogsOkButtonAppliesTheGraphAndClosingItCancels) {
    const std::string in = folder.file("in.tif");
    const auto document = photoshop_host_session::document(300, 270);
    orvane::imagefile::writeImageFile(document, in);
    const photoshop_host_run::Reference reference(document);
    const struct {
        const char* name;
        bool clickOk;  // else the window is closed
        int status;
        const char* recorded;  // empty: no output and no record
    } cases[] = {
        {"OK", true, 0, "dRes long 5104\n"},
        {"closed", false, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Away from where the dialog shows, so that its button shows the face at rest.
        XTestFakeMotionEvent(client->display, -1, 5, 5, 0);
        XFlush(client->display);
        const std::string out = folder.file(std::string(c.name) + ".tif");
        const std::string record = out + ".rec";
        HostProcess host({ORVANE_HOST_PROGRAM, "apply", ORVANE_WINDOW_BUNDLE, "--dialog", "--in",
                          in, "--out", out, "--record", record},
                         hostEnvironment(), out + ".log");
        ASSERT_TRUE(host.started());
        int left = 0;
        int top = 0;
        const ::Window window = waitForDialog(host, left, top);
        ASSERT_NE(window, 0u) << "the dialog with its OK button is not shown\n" << host.output();
        if (c.clickOk) {
            clickAt(left + dialog::kOkLeft + dialog::kOkWidth / 2,
                    top + dialog::kOkTop + dialog::kOkHeight / 2);
        } else {
            client->requestClose(window);
        }
        ASSERT_EQ(waitForEnd(host), c.status) << host.output();
        if (*c.recorded == '\0') {
            EXPECT_NE(host.output().find("-128"), std::string::npos) << host.output();
            EXPECT_FALSE(photoshop_host_run::exists(out));
            EXPECT_FALSE(photoshop_host_run::exists(record));
            continue;
        }
        EXPECT_EQ(photoshop_host_run::readText(record), c.recorded);
        EXPECT_TRUE(photoshop_host_run::fileSamplesOf(orvane::imagefile::readImageFile(out)) ==
                    reference.samples);
    }
}

}  // namespace photoshop_host_window_test
