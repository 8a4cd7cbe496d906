/*
 * Checks how numbered and starred placeholders are expanded, and when a shared format hands over
 * its result. The grammar cases run through a helper that feeds arguments into a stream and reads
 * the finished text. A recording subclass instead receives the pieces itself, which makes the
 * moment of expansion and of deletion visible.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "common/libs/stdlib-classic/text/TextFormat.h"

namespace {

using lumo::text::FastString;
using lumo::text::FormatStream;

// Adds the arguments in list order, so the first becomes %1, then asks the stream for the expanded
// text.
std::string expand(const char* format, std::initializer_list<const char*> arguments) {
    FormatStream stream(format);
    for (const char* argument : arguments) {
        stream.add(FastString<char>(argument));
    }
    return stream.string().str();
}

struct Case {
    const char* format;
    std::initializer_list<const char*> arguments;
    const char* expected;
};

TEST(TextFormatTest, PlaceholderGrammar) {
    // A star continues from the placeholders before it: after %2 it takes the third argument, and
    // after %0, which prints nothing, it takes the first. Errors appear as text in the result
    // instead of being thrown.
    const Case cases[] = {
        {"%1 and %2", {"a", "b"}, "a and b"},
        {"%2 %1", {"a", "b"}, "b a"},
        {"%* %* %*", {"a", "b", "c"}, "a b c"},
        {"%2 %*", {"a", "b", "c"}, "b c"},
        {"%* %1 %*", {"a", "b"}, "a a (ERR INVALID ARG INDEX)"},
        {"100%%", {}, "100%"},
        {"50%", {}, "50(ERR ARG INDEX EXPECTED"},
        {"%x",
         {},
         "(ERR ARG INDEX EXPECTED"
         "x"},
        {"%(count)1 items", {"3"}, "3 items"},
        {"%(count 1 and more", {"3"}, "(ERR CLAMP MISSING IN FORMAT)"},
        {"%0", {"a"}, ""},
        {"%0%*", {"a"}, "a"},
        {"%3", {"a", "b"}, "(ERR INVALID ARG INDEX)"},
        {"%12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "twelve"}, "twelve"},
        {"", {"a"}, ""},
        {"plain text", {"a"}, "plain text"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(expand(c.format, c.arguments), c.expected) << c.format;
    }
}

// Records what each piece brings and counts expansions.
class RecordingFormat : public lumo::text::StringTextFormat {
public:
    // Both references are written up to and including destruction, so the caller's variables must
    // outlive the last stream copy.
    RecordingFormat(const char* format, std::string& out, int& deleted)
        : StringTextFormat(format), _out(out), _deleted(deleted) {}
    ~RecordingFormat() override { ++_deleted; }
    void write(const FastString<char>& piece) override { _out += piece.str(); }

private:
    std::string& _out;
    int& _deleted;
};

TEST(TextFormatTest, CopiesShareOneFormatExpandedByTheLastCopy) {
    std::string out;
    int deleted = 0;
    {
        FormatStream first(new RecordingFormat("%1-%2", out, deleted));
        {
            FormatStream second = first % "x";
            second % FastString<char>("y");
        }
        // The inner copy has gone, but first still holds the format, so nothing may have been
        // written yet.
        EXPECT_EQ(out, "");
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(out, "x-y");
    EXPECT_EQ(deleted, 1);
}

TEST(TextFormatTest, StringTwiceGivesTheSameText) {
    FormatStream stream("%1!");
    stream % "hi";
    EXPECT_EQ(stream.string().str(), "hi!");
    EXPECT_EQ(stream.string().str(), "hi!");
}

}  // namespace
