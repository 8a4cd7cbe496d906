// The shipped bundle's dialog as a new user meets it: the README's dialog command on a
// 1280 x 800 virtual display of its own with a session bus, driven by walk-dialog.py through
// XTEST. It answers the first-run screen, walks the window tree of the opened dialog, the
// Reduce page and the settings dialog and reads their screens, and fails on any bare key,
// any window or control off the display or outside its window, and on OK or Cancel not doing
// what they say when clicked with the mouse. These runs belong to the window tests
// (ORVANE_RINMOOR_DIALOG_RUNS set); a failing run keeps its screenshots in the build's test
// folder.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include <gtest/gtest.h>
#include <boost/filesystem.hpp>

#include "EndToEndSupport.h"

namespace rinmoor_walk {
namespace {

using rinmoor_e2e::exists;
using rinmoor_e2e::HostResult;
using rinmoor_e2e::readSamples;
using rinmoor_e2e::Workspace;

const std::string kSample = ORVANE_SOURCE_DIR "/samples/noisy-street.tif";

class RinmoorDialogWalk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANE_RINMOOR_DIALOG_RUNS")) {
            GTEST_SKIP() << "a window test: run with the window label";
        }
    }
    void TearDown() override {
        if (!HasFailure() || !exists(shots())) {
            return;
        }
        const char* base = std::getenv("ORVANE_TEST_TMPDIR");
        const std::string kept = std::string(base && *base ? base : "/tmp") + "/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        boost::system::error_code ignored;
        boost::filesystem::remove_all(kept, ignored);
        boost::filesystem::create_directories(kept, ignored);
        for (const auto& shot : boost::filesystem::directory_iterator(shots())) {
            boost::filesystem::copy_file(shot.path(), kept + "/" + shot.path().filename().string(),
                                         boost::filesystem::copy_options::overwrite_existing,
                                         ignored);
        }
        std::cerr << "the screens of the failing run: " << kept << "\n";
    }
    std::string shots() const { return space.path("shots"); }
    // The README's command under a session bus and a 1280 x 800 display, driven to `finish`.
    HostResult walk(const std::string& finish, const std::string& out, std::string* report) {
        const std::string reportPath = space.path("walk-" + finish + ".txt");
        HostResult run = space.runAsUser(
            {"dbus-run-session", "--", ORVANE_WITH_XVFB, "--screen", "1280x800x24",
             ORVANE_WALK_DIALOG, shots(), finish, "--", ORVANE_HOST_PROGRAM, "apply",
             ORVANE_RINMOOR_BUNDLE, "--dialog", "--in", kSample, "--out", out},
            reportPath);
        std::ifstream in(reportPath);
        std::stringstream text;
        text << in.rdbuf();
        *report = text.str();
        return run;
    }

    Workspace space;
};

// OK, clicked once the first-run screen is answered and the after-OK choice set to the
// current layer in the settings, writes what the batch run writes.
TEST_F(RinmoorDialogWalk, EveryScreenReadsInEnglishOnTheDisplayAndOKWritesTheBatchResult) {
    std::string report;
    const HostResult run = walk("ok", space.path("dialog.tif"), &report);
    EXPECT_EQ(report.find("PROBLEM"), std::string::npos) << report;
    ASSERT_EQ(run.status, 0) << report << run.err;
    ASSERT_TRUE(exists(space.path("dialog.tif"))) << report << run.err;
    const HostResult batch = space.apply(kSample, space.path("batch.tif"));
    ASSERT_EQ(batch.status, 0) << batch.err;
    EXPECT_EQ(readSamples(space.path("dialog.tif")), readSamples(space.path("batch.tif")));
}

// Cancel, clicked after the settings dialog was closed with Escape, writes nothing.
TEST_F(RinmoorDialogWalk, CancelByMouseWritesNothing) {
    std::string report;
    const HostResult run = walk("cancel", space.path("dialog.tif"), &report);
    EXPECT_EQ(report.find("PROBLEM"), std::string::npos) << report;
    EXPECT_NE(run.status, 124) << report << run.err;
    EXPECT_NE(report.find("host status"), std::string::npos) << report << run.err;
    EXPECT_FALSE(exists(space.path("dialog.tif")));
}

}  // namespace
}  // namespace rinmoor_walk
