#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "gui/OpenUrl.h"
#include "gui/testing/StandInOpener.h"

namespace open_url_test {

class OpenUrlTest : public ::testing::Test {
protected:
    std::string takeArguments() { return opener.takeArguments(); }

    lumo::gui::testing::StandInOpener opener;
    TempFolder& folder = opener.folder;
};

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
        EXPECT_EQ(takeArguments(), c.arguments) << c.text;
    }
    struct stat info;
    EXPECT_NE(stat((folder.path() + "/pwned").c_str(), &info), 0);
    EXPECT_NE(stat("pwned", &info), 0);
}

}  // namespace open_url_test
