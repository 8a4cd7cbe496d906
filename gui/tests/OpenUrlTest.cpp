#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "gui/OpenUrl.h"

namespace open_url_test {

// Puts a stand-in opener first in PATH that writes each argument it gets on its own line.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        _oldPath = path ? path : "";
        std::ofstream script(folder.path() + "/xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record()
               << "'; done\n";
        script.close();
        chmod((folder.path() + "/xdg-open").c_str(), 0755);
        setenv("PATH", (folder.path() + ":" + _oldPath).c_str(), 1);
    }
    void TearDown() override { setenv("PATH", _oldPath.c_str(), 1); }

    std::string record() const { return folder.path() + "/arguments"; }
    std::string takeArguments() {
        std::ifstream in(record());
        std::stringstream text;
        text << in.rdbuf();
        std::remove(record().c_str());
        return text.str();
    }

    TempFolder folder;

private:
    std::string _oldPath;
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
