// orvane-host apply --dialog and what the host answers a dialog: no display, the colour
// picker, dialog results that hand the effect to a host editor's brush or layers.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

struct PluginDialogRun {
    TempDir dir;
    std::string in = dir.path("in.tif");
    std::string out = dir.path("out.tif");
    std::string record = dir.path("record.txt");

    explicit PluginDialogRun(const std::string& settings) {
        writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 33, 21), in);
        writeFile(dir.path("settings.txt"), settings);
    }
    HostRun run(std::vector<std::string> extra = {}, const HostSetup& setup = {}) const {
        std::vector<std::string> arguments = {
            "apply",      bundlePath("TestDialog"), "--in", in, "--out", out, "--record", record,
            "--settings", dir.path("settings.txt")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return runHost(arguments, setup);
    }
};

TEST(DialogWithoutDisplay, StopsAtOnceWithTheReason) {
    const struct {
        const char* display;
        const char* reason;
    } cases[] = {{"DISPLAY=", "DISPLAY is not set"},
                 {"DISPLAY=:31999", "the display \":31999\" cannot be opened"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        const PluginDialogRun dialog("ends long 5100\n");
        HostSetup setup;
        setup.environment = {c.display};
        const HostRun run = dialog.run({"--dialog"}, setup);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("--dialog needs a display"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(dialog.out));
        EXPECT_FALSE(fileExists(dialog.record));
    }
}

TEST(DialogResults, ThatHandTheEffectOnAreRefusedWithoutOutput) {
    const struct {
        const char* ends;
        const char* says;
    } cases[] = {{"5102", "5102 (brush the effect in)"},
                 {"5103", "apply the filtered effect to the current layer"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ends);
        const PluginDialogRun dialog(std::string("ends long ") + c.ends + "\n");
        const HostRun run = dialog.run();
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no output was written"), std::string::npos) << run.err;
        EXPECT_FALSE(fileExists(dialog.out));
        EXPECT_FALSE(fileExists(dialog.record));
    }
    const PluginDialogRun applied("ends long 5100\n");
    const HostRun run = applied.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fileExists(applied.out));
    EXPECT_EQ(readFile(applied.record), "dRes long 5100\n");
}

TEST(ColourPicker, AnswersThatColourServicesAreUnavailable) {
    // Not a cancel (-128): a product then falls back to its own colour dialog.
    const PluginDialogRun dialog("ends long 5100\npick long 1\n");
    const HostRun run = dialog.run();
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dialog.record), "dRes long 5100\npick long -1715\n");
}

TEST(DialogWithDisplay, ShowsThePlugInsDialogAndAppliesItsResult) {
    // Run by the window test orvane_host_dialog_window_tests, on a display of its own.
    const char* windowTests = std::getenv("ORVANE_HOST_WINDOW_TESTS");
    if (!windowTests || std::string(windowTests) != "1") {
        GTEST_SKIP() << "a window test (orvane_host_dialog_window_tests)";
    }
    const char* name = std::getenv("DISPLAY");
    Display* display = name && *name ? XOpenDisplay(name) : nullptr;
    ASSERT_NE(display, nullptr) << "no display to open: " << (name ? name : "DISPLAY unset");
    XCloseDisplay(display);
    const PluginDialogRun dialog("ends long 5100\npick long 1\n");
    const HostRun run = dialog.run({"--dialog"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readImageFile(dialog.out).samples, readImageFile(dialog.in).samples);
    EXPECT_EQ(readFile(dialog.record), "dRes long 5100\npick long -1715\n");
}

}  // namespace
}  // namespace orvane::host::test
