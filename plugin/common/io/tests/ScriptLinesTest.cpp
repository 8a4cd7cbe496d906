/*
 * Runs a table of script lines through the validity check and the extraction of keyword and
 * arguments. The three functions are independent: an invalid line can still yield a keyword or
 * arguments, as "QUIT" does.
 */
#include <gtest/gtest.h>

#include "plugin/common/io/ScriptLines.h"

namespace plugin_io_script_lines_test {

using namespace lumo::plugin_common::scripting;
using String = lumo::text::FastString<char>;

std::string str(const String& text) {
    return std::string(text.data(), text.length());
}

TEST(PluginScriptLinesTest, LinesKeywordsAndArguments) {
    const struct {
        const char* line;
        bool valid;
        const char* keyword;
        const char* arguments;
    } cases[] = {
        {"", true, "", ""},
        {" ScreenShot()", false, "", ""},
        {"ScreenShot()", true, "SCREENSHOT", ""},
        {"// a comment (with) parentheses", true, "", "with"},
        {"OpenFile \t( /tmp/a b.tif , 3 )  ", true, "OPENFILE", "/tmp/a b.tif , 3"},
        {"\tOpenFile(x)", false, "", "x"},
        {"QUIT", false, "QUIT", ""},
        {"a)b(", true, "A)B", ""},
        {"Set(f(x), y)", true, "SET", "f(x), y"},
        {"1Command()", false, "", ""},
        {"\xc3\xa9t\xc3\xa9()", false, "", ""},
        {"stra\xc3\x9f"
         "e()",
         true,
         "STRA\xc3\x9f"
         "E",
         ""},
    };
    // Arguments run from the first opening to the last closing parenthesis, trimmed, so "Set(f(x),
    // y)" gives "f(x), y" and "a)b(" nothing. Keywords must start with an ASCII letter, and only
    // ASCII letters are raised.
    for (const auto& c : cases) {
        const String line{std::string(c.line)};
        EXPECT_EQ(isValidCommandLine(line), c.valid) << c.line;
        EXPECT_EQ(str(commandKeyword(line)), c.keyword) << c.line;
        EXPECT_EQ(str(commandArguments(line)), c.arguments) << c.line;
    }
}

}  // namespace plugin_io_script_lines_test
