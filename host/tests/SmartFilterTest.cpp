// A smart filter kept between runs of orvane-host apply --smart-filter: the parameter block
// and the recorded settings come back to the plug-in, a failing run keeps the filter as it
// was, and files that are not this filter's are refused.
#include <gtest/gtest.h>

#include "host/tests/TestSupport.h"

namespace orvane::host::test {
namespace {

class SmartFilter : public ::testing::Test {
protected:
    void SetUp() override {
        writeImageFile(patternImage(FileType::Tiff, ColorMode::RGB, 8, false, 12, 9),
                       dir.path("in.tif"));
    }
    std::vector<std::string> apply(const std::string& bundle,
                                   const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> arguments = {"apply",          bundle,
                                              "--in",           dir.path("in.tif"),
                                              "--out",          dir.path("out.tif"),
                                              "--record",       dir.path("record.txt"),
                                              "--smart-filter", filter()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }
    std::string filter() const { return dir.path("filter.txt"); }

    TempDir dir;
};

// Each run re-opens the filter: the count in its parameter block goes on, and the settings
// it was played with are the ones the run before recorded.
TEST_F(SmartFilter, TheParameterBlockAndTheSettingsComeBackOnEachRun) {
    for (int run = 1; run <= 3; ++run) {
        const HostRun host = runHost(apply(bundlePath("TestRunCount")));
        ASSERT_EQ(host.status, 0) << host.err;
        EXPECT_EQ(
            readFile(dir.path("record.txt")),
            "runs long " + std::to_string(run) + "\nlast long " + std::to_string(run - 1) + "\n");
    }
    const std::string kept = readFile(filter());
    EXPECT_EQ(kept.rfind("\"bundle\" TEXT com.orvane.host.testruncount\n"
                         "\"parameters\" tdta \\x03\\x00\\x00\\x00\n",
                         0),
              0u)
        << kept;
    EXPECT_NE(kept.find("  runs long 3\n"), std::string::npos) << kept;
}

// The filter's layer is a smart object, without --smart-object.
TEST_F(SmartFilter, ItsLayerIsASmartObject) {
    const HostRun host =
        runHost(apply(std::string(ORVANE_TEST_PLUGINS) + "/TestSmartQuery.plugin"));
    ASSERT_EQ(host.status, 0) << host.err;
    EXPECT_EQ(readFile(dir.path("record.txt")), "smrt long 1\n");
}

// A run that fails writes nothing: the kept filter stays as it was.
TEST_F(SmartFilter, AFailingRunKeepsTheFilterAsItWas) {
    const std::string damaged =
        "\"bundle\" TEXT com.orvane.host.testruncount\n\"parameters\" tdta \\x01\\x00\n";
    writeFile(filter(), damaged);
    const HostRun host = runHost(apply(bundlePath("TestRunCount")));
    EXPECT_EQ(host.status, 2) << host.err;
    EXPECT_EQ(readFile(filter()), damaged);
    EXPECT_FALSE(fileExists(dir.path("out.tif")));
}

TEST_F(SmartFilter, FilesThatAreNotThisFiltersAreRefused) {
    const struct {
        const char* kept;
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {"\"bundle\" TEXT com.orvane.host.testinvert\n",
         {},
         "kept for the bundle \"com.orvane.host.testinvert\", not for "
         "\"com.orvane.host.testruncount\""},
        {"\"parameters\" tdta \\x01\n", {}, "not a smart filter"},
        {"\"bundle\" TEXT com.orvane.host.testruncount\n\"parameters\" long 3\n",
         {},
         "\"parameters\" must be tdta"},
        {"\"bundle\" TEXT com.orvane.host.testruncount\n\"settings\" long 3\n",
         {},
         "\"settings\" must be an object"},
        {"\"bundle\" TEXT com.orvane.host.testruncount\n",
         {"--settings", "settings.txt"},
         "keeps its own settings"},
        {"", {"--out", "filter.txt"}, "--smart-filter"},
    };
    writeFile(dir.path("settings.txt"), "runs long 1\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        writeFile(filter(), c.kept);
        std::vector<std::string> extra;
        for (std::size_t i = 0; i < c.extra.size(); ++i) {
            extra.push_back(i % 2 ? dir.path(c.extra[i]) : c.extra[i]);
        }
        expectFailure(apply(bundlePath("TestRunCount"), extra), c.message);
        EXPECT_EQ(readFile(filter()), c.kept);
    }
}

}  // namespace
}  // namespace orvane::host::test
