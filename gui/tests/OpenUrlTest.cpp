/*
 * Tests that openUrl() passes its text to an external opener program unchanged, does not wait for
 * it, and reports failure when it cannot be started. The fixture supplies an opener that records
 * the arguments of each run, and takeArguments() reads them back for the expected number of runs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>

#include "gui/OpenUrl.h"
#include "gui/testing/StandInOpener.h"

namespace open_url_test {

class OpenUrlTest : public ::testing::Test {
protected:
    std::string takeArguments(int runs) { return opener.takeArguments(runs); }

    lumo::gui::testing::StandInOpener opener;
    // Refers to a member of opener, so it has to be declared after it.
    TempFolder& folder = opener.folder;
};

// A file path starting with a dash gets ./ in front so that it cannot be read as an option; other
// text starting with a dash is refused, as is empty text. Refused cases expect zero runs.
TEST_F(OpenUrlTest, TheTextReachesTheOpenerAsOneArgumentUntouched) {
    struct Case {
        const char* text;
        bool isFilePath;
        bool opened;
        const char* arguments;
    };
    for (const Case& c : {
             Case{"https://example.org/?q=a b;touch pwned", false, true,
                  "https://example.org/?q=a b;touch pwned\n"},
             Case{"$(touch pwned) `touch pwned`", false, true, "$(touch pwned) `touch pwned`\n"},
             Case{"/tmp/a file.txt", true, true, "/tmp/a file.txt\n"},
             Case{"-dash.txt", true, true, "./-dash.txt\n"},
             Case{"--help", false, false, ""},
             Case{"", false, false, ""},
         }) {
        EXPECT_EQ(
            lumo::gui::openUrl(lumo::text::FastString<char>(std::string(c.text)), c.isFilePath),
            c.opened)
            << c.text;
        EXPECT_EQ(takeArguments(c.opened ? 1 : 0), c.arguments) << c.text;
    }
    struct stat info;
    // Had a shell interpreted the text, touch would have created this file, either in the opener's
    // folder or in the current directory.
    EXPECT_NE(stat((folder.path() + "/pwned").c_str(), &info), 0);
    EXPECT_NE(stat("pwned", &info), 0);
}

// The opener may stay as long as the browser it started: the call returns while it runs.
TEST_F(OpenUrlTest, ReturnsWithoutWaitingForTheOpener) {
    opener.holdOpen();
    // Runs on another thread so that a blocked call shows up as a failed expectation after 60
    // seconds instead of hanging the test.
    auto call = std::async(std::launch::async, [] {
        return lumo::gui::openUrl(lumo::text::FastString<char>(std::string("https://example.org/")),
                                  false);
    });
    const bool returned = call.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
    EXPECT_TRUE(returned) << "the call waited for the opener";
    EXPECT_FALSE(opener.ended());
    // Must come before get(), which would block forever if the call were waiting for the opener.
    opener.release();
    EXPECT_TRUE(call.get());
    EXPECT_EQ(takeArguments(1), "https://example.org/\n");
}

// An opener that cannot be started is reported.
TEST_F(OpenUrlTest, AMissingOpenerIsReported) {
    const char* path = std::getenv("PATH");
    // Copied because setenv() may invalidate the pointer returned by getenv().
    const std::string kept = path ? path : "";
    setenv("PATH", (folder.path() + "/none").c_str(), 1);
    EXPECT_FALSE(
        lumo::gui::openUrl(lumo::text::FastString<char>(std::string("https://a.org/")), false));
    // The environment belongs to the whole process, so it is put back for later tests. The check
    // above is an EXPECT, so this line is reached even when it fails.
    setenv("PATH", kept.c_str(), 1);
}

}  // namespace open_url_test
