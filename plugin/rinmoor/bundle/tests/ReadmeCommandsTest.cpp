// The README's main job exactly as a user types it: from the repository root, with
// nothing in the environment but what a new user's shell has. It builds the optimised
// host and bundle of its own, so it runs under the readme label only.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "plugin/rinmoor/bundle/tests/EndToEndSupport.h"

namespace rinmoor_readme {

using namespace rinmoor_e2e;

std::string readmeText() {
    std::ifstream in(std::string(ORVANE_SOURCE_DIR) + "/README.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs one shell command line in the repository root under a new user's environment
// (a home of its own, the system's path, no display) and answers its exit status.
int runAsNewUser(const std::string& line, const std::string& home, const std::string& log) {
    const std::string command = "cd '" ORVANE_SOURCE_DIR "' && env -i HOME='" + home +
                                "' USER=\"$(id -un)\" LOGNAME=\"$(id -un)\" SHELL=/bin/sh "
                                "PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "
                                "/bin/sh -c '" +
                                line + "' >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class ReadmeCommands : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("ORVANE_README_RUNS")) {
            GTEST_SKIP() << "builds an optimised tree of its own: run with the readme label";
        }
        std::system(("mkdir -p '" + folder.file("home") + "'").c_str());
    }
    std::string log() const {
        std::ifstream in(folder.file("log.txt"));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    orvane_testing::TestFolder folder{"readme"};
};

TEST_F(ReadmeCommands, TheMainJobWritesTheDenoisedSampleAndExitsZero) {
    const std::string line = "scripts/denoise-sample.sh";
    ASSERT_NE(readmeText().find("\n    " + line + "\n"), std::string::npos)
        << "the README no longer gives the main job as " << line;
    const std::string result = std::string(ORVANE_SOURCE_DIR) + "/clean.tif";
    std::remove(result.c_str());

    const int status = runAsNewUser(line, folder.file("home"), folder.file("log.txt"));
    ASSERT_EQ(status, 0) << log();
    EXPECT_NE(log().find("the denoised image is " + result), std::string::npos) << log();

    const std::vector<std::uint16_t> noisy =
        readSamples(std::string(ORVANE_SOURCE_DIR) + "/samples/noisy-street.tif");
    const std::vector<std::uint16_t> clean = readSamples(result);
    ASSERT_EQ(clean.size(), noisy.size());
    // A patch of the sky, where the sample is smooth but for its noise of sigma 12.
    for (int c = 0; c < 3; ++c) {
        const double before = deviation(noisy, 480, 3, c, 8, 8, 32, 24);
        const double after = deviation(clean, 480, 3, c, 8, 8, 32, 24);
        EXPECT_LT(after, before / 2) << "channel " << c << ": " << before << " -> " << after;
    }
}

}  // namespace rinmoor_readme
