// Rinmoor 2's dialog through orvane-host --dialog, each run on a virtual
// display of its own, with keys typed into the dialog through XTEST. These
// runs belong to the window tests (ORVANE_RINMOOR_DIALOG_RUNS set); elsewhere
// they are skipped. A failing run keeps its picture of the screen in the test
// folder of the build.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>
#include <boost/filesystem.hpp>

#include "EndToEndSupport.h"

namespace rinmoor_e2e {
namespace {

constexpr int kWidth = 240, kHeight = 192;

class RinmoorDialogEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANE_RINMOOR_DIALOG_RUNS")) {
            GTEST_SKIP() << "a window test: run with the window label";
        }
        space.answerFirstActivation();
        space.writePreferences("Layer=0\nAutoLoad=1\n");
        writeTiff(noisyScene(kWidth, kHeight, 10.0, 21), space.path("noisy.tif"));
        writeTiff(noisyScene(kWidth, kHeight, 0.0, 21), space.path("clean.tif"));
    }
    void TearDown() override {
        if (!HasFailure() || !exists(shot())) {
            return;
        }
        const char* base = std::getenv("ORVANE_TEST_TMPDIR");
        const std::string kept = std::string(base && *base ? base : "/tmp") + "/" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                 ".xwd";
        boost::system::error_code ignored;
        boost::filesystem::copy_file(shot(), kept,
                                     boost::filesystem::copy_options::overwrite_existing, ignored);
        std::cerr << "the screen of the failing run: " << kept << "\n";
    }
    std::string shot() const { return space.path("screen.xwd"); }
    std::string text(const std::string& name) const {
        std::ifstream in(space.path(name));
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    HostResult dialog(const std::string& out, const std::vector<std::string>& keys,
                      const std::vector<std::string>& extra = {}) {
        return space.applyWithDialog(space.path("noisy.tif"), space.path(out), keys, shot(), extra);
    }
    std::vector<std::uint16_t> samples(const std::string& name) const {
        return readSamples(space.path(name));
    }

    Workspace space;
};

// Return at once, while the automatic profile is still being measured and the
// preview filtered: the dialog closes with OK when that work ends, and the
// result is cleaner than the noisy image by a clear margin.
TEST_F(RinmoorDialogEndToEnd, ReturnAppliesTheAutomaticProfileOnceTheWorkEnds) {
    const HostResult run = dialog("out.tif", {"Return"}, {"--record", space.path("rec.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(exists(space.dataHome() + "/com.corvia.rinmoor2/LastProfile.rinmoor"));
    ASSERT_TRUE(exists(space.path("out.tif")));
    const auto clean = samples("clean.tif");
    const double before = psnr(samples("noisy.tif"), clean, 255);
    const double after = psnr(samples("out.tif"), clean, 255);
    EXPECT_GT(after, before + 4.0) << before << " dB -> " << after << " dB";
    std::cout << "PSNR against the clean image: " << before << " dB -> " << after << " dB\n";

    // The recorded settings replay to the same image without the dialog.
    HostResult replay = space.apply(space.path("noisy.tif"), space.path("replay.tif"),
                                    {"--settings", space.path("rec.txt")});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(samples("replay.tif"), samples("out.tif"));

    // OK wrote the profile as the last one: asked for by 'AuLd' 2, it gives the
    // same image again.
    writeText(space.path("last.txt"), "AuLd long 2\n");
    replay = space.apply(space.path("noisy.tif"), space.path("last.tif"),
                         {"--settings", space.path("last.txt")});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(samples("last.tif"), samples("out.tif"));
}

// The first press decides: Escape after a pending Return does not cancel.
TEST_F(RinmoorDialogEndToEnd, TheFirstPressesCodeWins) {
    const HostResult run = dialog("out.tif", {"Return", "Escape"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(exists(space.path("out.tif")));
}

// The keys of the view and the tools (zoom, tools, space) change what is
// shown, not the result.
TEST_F(RinmoorDialogEndToEnd, ViewKeysLeaveTheResultAlone) {
    HostResult run = dialog("plain.tif", {"Return"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = dialog("viewed.tif", {"ctrl+0", "ctrl+plus", "ctrl+minus", "ctrl+alt+0", "z", "h", "a",
                                "space", "Return"});
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(exists(space.path("viewed.tif")));
    EXPECT_EQ(samples("viewed.tif"), samples("plain.tif"));
}

// The host shows a busy cursor of its own on the dialog while it serves the
// preview's pixels; the dialog shows its own cursor again after each of them.
// The opening preview reads several buffers with the pointer over the dialog
// (no key that holds a modifier, which changes the preview's cursor itself).
TEST_F(RinmoorDialogEndToEnd, TheDialogsCursorComesBackAfterEachPixelRequest) {
    const HostResult run = dialog("out.tif", {"Return"}, {"--advance-cursor"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string prefix = "advanceState cursor: shown again by the plug-in ";
    const std::size_t at = run.err.find(prefix);
    ASSERT_NE(at, std::string::npos) << run.err;
    int restored = -1, checked = -1;
    ASSERT_EQ(std::sscanf(run.err.c_str() + at + prefix.size(), "%d of %d", &restored, &checked),
              2);
    std::cout << run.err.substr(at, run.err.find('\n', at) - at) << "\n";
    EXPECT_GE(checked, 2) << "the host changed the dialog's cursor and looked again\n" << run.err;
    EXPECT_EQ(restored, checked) << run.err;
}

// As a smart filter the dialog opens behind the smart-object warning; its
// not-again check box (clicked, then OK) keeps it away from the next run.
TEST_F(RinmoorDialogEndToEnd, ASmartFilterOpensBehindTheWarningUntilItIsTurnedOff) {
    HostResult run = dialog("out.tif", {"@Warning", "+16,106", "+462,106", "@Rinmoor 2", "Return"},
                            {"--smart-object"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(exists(space.path("out.tif")));
    std::ifstream prefs(space.configHome() + "/com.corvia.rinmoor2.common.prefs");
    const std::string text((std::istreambuf_iterator<char>(prefs)), {});
    EXPECT_NE(text.find("showWarningSmartObject=0"), std::string::npos) << text;
    run = dialog("again.tif", {"Return"}, {"--smart-object"});
    EXPECT_EQ(run.status, 0) << "the dialog opened at once\n" << run.err;
}

// What a smart filter kept by orvane-host --smart-filter recorded: its stored
// rectangles ("Rect.N" and "Rect.ImgSize" as "x,y,w,h" and "w,h"), their
// count and the status text shown when OK was pressed.
struct KeptMeasurement {
    std::map<std::string, std::string> rects;
    std::string count, status;
};

KeptMeasurement readKept(const std::string& kept) {
    KeptMeasurement m;
    const std::regex rect(R"(rect:Rinmoor_2_0\.Ctrl\.NR\.msr\.Rect\.(\d+)=\(([0-9,]+)\))");
    for (std::sregex_iterator it(kept.begin(), kept.end(), rect), end; it != end; ++it) {
        m.rects[(*it)[1]] = (*it)[2];
    }
    std::smatch found;
    if (std::regex_search(kept, found, std::regex(R"(Rect\.ImgSize=\(([0-9,]+)\))"))) {
        m.rects["ImgSize"] = found[1];
    }
    if (std::regex_search(kept, found, std::regex(R"(msr\.RectCnt=(\d+))"))) {
        m.count = found[1];
    }
    if (std::regex_search(kept, found, std::regex(R"(str:profile_status=([^\\\n]*))"))) {
        m.status = found[1];
    }
    return m;
}

std::string scaled(const std::string& rect, int num, int den) {
    std::stringstream in(rect), out;
    std::string part;
    for (int i = 0; std::getline(in, part, ','); ++i) {
        out << (i ? "," : "") << std::stoi(part) * num / den;
    }
    return out.str();
}

// A smart filter re-opened through the host: the rectangles the automatic
// measurement chose are stored on OK, come back with "Last measurement
// reloaded" on the same image, and on the image made smaller come back scaled
// behind the size warning; a rectangle moved then makes OK store the current
// rectangles at the new size.
TEST_F(RinmoorDialogEndToEnd, AReopenedSmartFilterRestoresItsMeasurement) {
    // Profile by camera data: without EXIF it measures automatically, and the
    // smart filter keeps its rectangles as a manual measurement.
    space.writePreferences("Layer=0\nAutoLoad=3\nshowWarningSmartObject=0\n");
    writeTiff(noisyScene(480, 320, 10.0, 5), space.path("large.tif"));
    writeTiff(noisyScene(360, 240, 10.0, 5), space.path("small.tif"));
    const std::vector<std::string> filter = {"--smart-filter", space.path("filter.txt")};
    const auto run = [&](const char* in, const std::vector<std::string>& keys) {
        return space.applyWithDialog(space.path(in), space.path("out.tif"), keys, shot(), filter);
    };
    // Return once the measurement has started: a close asked for while it runs
    // waits for it. On a busy machine it may start later than the first wait,
    // and OK then stores no rectangles: the run is made again from no kept
    // filter, waiting longer.
    HostResult host;
    KeptMeasurement first;
    for (const char* wait : {"~4", "~10", "~25"}) {
        boost::filesystem::remove(space.path("filter.txt"));
        host = run("large.tif", {wait, "Return"});
        ASSERT_EQ(host.status, 0) << host.err;
        first = readKept(text("filter.txt"));
        if (!first.count.empty() && std::stoi(first.count) > 0) {
            break;
        }
    }
    EXPECT_EQ(first.status, "Automatic profile applied");
    ASSERT_GT(std::stoi(first.count.empty() ? "0" : first.count), 0) << text("filter.txt");
    EXPECT_EQ(first.rects.at("ImgSize"), "480,320");

    host = run("large.tif", {"Return"});
    ASSERT_EQ(host.status, 0) << host.err;
    KeptMeasurement again = readKept(text("filter.txt"));
    EXPECT_EQ(again.status, "Last measurement reloaded");
    EXPECT_EQ(again.rects, first.rects);

    // The size warning's OK, then OK in the dialog: the stored rectangles stay.
    host = run("small.tif", {"@Warning", "+462,106", "@Rinmoor 2", "Return"});
    ASSERT_EQ(host.status, 0) << host.err;
    again = readKept(text("filter.txt"));
    EXPECT_EQ(again.status, "Last measurement reloaded (image size changed)");
    EXPECT_EQ(again.rects, first.rects);

    // Not again, then the first rectangle dragged on the measure page. The
    // preview shows the image at 100 % with its corner at (190, 185) of the
    // dialog on this display.
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_EQ(std::sscanf(first.rects.at("0").c_str(), "%d,%d,%d,%d", &x, &y, &w, &h), 4);
    const int fromX = 190 + (x + w / 2) * 3 / 4, fromY = 185 + (y + h / 2) * 3 / 4;
    const std::string drag = "=" + std::to_string(fromX) + "," + std::to_string(fromY) + "," +
                             std::to_string(fromX + 12) + "," + std::to_string(fromY + 8);
    host = run("small.tif", {"@Warning", "+16,106", "+462,106", "@Rinmoor 2", "+803,99", "~2", drag,
                             "~2", "Return"});
    ASSERT_EQ(host.status, 0) << host.err;
    const KeptMeasurement dragged = readKept(text("filter.txt"));
    EXPECT_EQ(dragged.status, "Rectangles changed, measure again");
    EXPECT_EQ(dragged.rects.at("ImgSize"), "360,240");
    EXPECT_EQ(dragged.count, first.count);
    for (const auto& [name, rect] : first.rects) {
        if (name == "0") {
            EXPECT_NE(dragged.rects.at(name), scaled(rect, 3, 4)) << "the dragged rectangle";
        } else if (name != "ImgSize") {
            EXPECT_EQ(dragged.rects.at(name), scaled(rect, 3, 4)) << name;
        }
    }
    EXPECT_NE(text("config/com.corvia.rinmoor2.common.prefs").find("ShowWarningSLImgSizeChange=0"),
              std::string::npos);
    // Without the warning the dialog opens at once.
    host = run("small.tif", {"Return"});
    EXPECT_EQ(host.status, 0) << host.err;
}

TEST_F(RinmoorDialogEndToEnd, EscapeWritesNoFile) {
    const HostResult run = dialog("out.tif", {"Escape"});
    EXPECT_NE(run.status, 124) << "the dialog showed";
    EXPECT_FALSE(exists(space.path("out.tif"))) << run.err;
    EXPECT_FALSE(exists(space.dataHome() + "/com.corvia.rinmoor2/LastProfile.rinmoor"));
}

}  // namespace
}  // namespace rinmoor_e2e
