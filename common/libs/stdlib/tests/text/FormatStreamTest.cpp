/*
 * Checks how a format string and the arguments added to it later become one text, and when that
 * text reaches its sink. Handles produced by % share one format object, and the end of the last
 * handle triggers finalize, which passes the text on to write. The later tests plug in a recording
 * sink or a failing log writer to show that exceptions raised at that moment are logged and do not
 * escape.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/text/FormatStream.h"
#include "common/libs/stdlib/text/StringTextFormat.h"

using namespace lumo::text;
typedef FastString<char> String;

TEST(FormatStream, PlaceholderGrammar) {
    struct Case {
        const char* format;
        std::vector<const char*> args;
        const char* expected;
    };
    // %* takes the next argument and %n picks one, counting from 1. A numbered pick also moves the
    // position: "%3 %*" gives the third argument and then the fourth, and %0 prints nothing and
    // makes the next %* start at the first. Mistakes show up as error text inside the result
    // instead of stopping the formatting. An index too large for an integer counts as invalid, and
    // the %* after it is invalid too.
    const Case cases[] = {
        {"a %* b", {"X", "Y"}, "a X b"},
        {"%2 %1", {"A", "B"}, "B A"},
        {"%1 %*", {"A", "B"}, "A B"},
        {"%3 %*", {"1", "2", "3", "4"}, "3 4"},
        {"100%%", {}, "100%"},
        {"50%", {}, "50(ERR ARG INDEX EXPECTED"},
        {"%x",
         {},
         "(ERR ARG INDEX EXPECTED"
         "x"},
        {"ab%(w", {"A"}, "ab(ERR CLAMP MISSING IN FORMAT)"},
        {"%(w)* and %(w)2", {"A", "B"}, "A and B"},
        {"%(w)%", {}, "%"},
        {"%(w)x",
         {},
         "(ERR ARG INDEX EXPECTED"
         "x"},
        {"%5", {"A", "B"}, "(ERR INVALID ARG INDEX)"},
        {"%0%*", {"A"}, "A"},
        {"", {"A"}, ""},
        {"plain text", {"A"}, "plain text"},
        {"%*%*%*", {"A"}, "A(ERR INVALID ARG INDEX)(ERR INVALID ARG INDEX)"},
        {"%99999999999999999999999 %*", {"A"}, "(ERR INVALID ARG INDEX) (ERR INVALID ARG INDEX)"},
        {"%", {}, "(ERR ARG INDEX EXPECTED"},
    };
    for (const Case& c : cases) {
        FormatStream stream(c.format);
        for (const char* a : c.args) {
            stream.add(String(a, MrmStatic));
        }
        EXPECT_EQ(stream.string(), c.expected) << c.format;
    }
}

TEST(FormatStream, ArgumentConversions) {
    const String s =
        (FormatStream("%* %* %* %* %* %* %* %*") % String("str", MrmStatic) % "c" % -5 % 7u % true %
         0.5 % 1234567.0f % static_cast<unsigned long long>(18446744073709551615ull))
            .string();
    // true prints as 1, the float is cut to six significant digits, and the largest 64-bit value
    // shows that unsigned arguments do not pass through a signed type.
    EXPECT_EQ(s, "str c -5 7 1 0.5 1.23457e+06 18446744073709551615");
}

TEST(FormatStream, StringIsStableAcrossCalls) {
    const FormatStream stream = FormatStream("x=%*") % 3;
    EXPECT_EQ(stream.string(), "x=3");
    // Asking twice must neither append to the first result nor use up the arguments.
    EXPECT_EQ(stream.string(), "x=3");
}

namespace {

// Records what the last handle emits, and throws from finalize on request.
class RecordingFormat : public StringTextFormat {
public:
    // The pointers are borrowed. Both targets must outlive the last stream handle, because output
    // is written when that handle ends.
    RecordingFormat(const char* format, std::string* out, bool* cancelled, bool throwing)
        : StringTextFormat(format), _out(out), _cancelled(cancelled), _throwing(throwing) {}
    // Only sets the flag and does not call the base class, so the text still arrives after
    // cancel() in the test below.
    void cancel() override { *_cancelled = true; }
    void finalize() override {
        if (_throwing) {
            // Throwing before the base class runs means write is never reached, so the recorded
            // output stays empty.
            throw std::runtime_error("sink failed");
        }
        StringTextFormat::finalize();
    }
    void write(const String& piece) override { _out->append(piece.data(), piece.length()); }

private:
    std::string* _out;
    bool* _cancelled;
    bool _throwing;
};

}  // namespace

TEST(FormatStream, LastHandleFinalizesOnce) {
    std::string out;
    bool cancelled = false;
    {
        FormatStream first(new RecordingFormat("%* + %*", &out, &cancelled, false));
        {
            // The second handle refers to the same format object, so its arguments appear in the
            // output of first. Its end must not finalize, because first is still alive.
            const FormatStream second = first % 1 % 2;
            EXPECT_EQ(out, "");
        }
        EXPECT_EQ(out, "");
        first.cancel();
        EXPECT_TRUE(cancelled);
    }
    EXPECT_EQ(out, "1 + 2");
}

TEST(FormatStream, ExceptionFromFinalizeIsLoggedAndDoesNotEndTheProgram) {
    LogCapture capture;
    std::string out;
    bool cancelled = false;
    // The temporary handle ends within this statement, so finalize throws while a destructor runs.
    // Escaping from there would normally terminate the program, hence the exception has to be
    // caught and logged.
    EXPECT_NO_THROW({ FormatStream(new RecordingFormat("x", &out, &cancelled, true)) % 1; });
    EXPECT_EQ(out, "");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0].level, lumo::debug::ERROR);
    EXPECT_NE(capture.lines[0].text.find("sink failed"), std::string::npos);
}

// A log writer that fails: the log statement that reaches it must not end
// the program either.
TEST(FormatStream, FailingLogWriterDoesNotEndTheProgram) {
    struct Failing : LogCapture {
        void write(const char* file, int line, lumo::debug::LogLevel level,
                   const char* text) override {
            // Just the original message fails. The report about the failure has different text and
            // goes on to the capture, where it can be checked.
            if (std::string(text) == "first") {
                throw std::runtime_error("disk full");
            }
            LogCapture::write(file, line, level, text);
        }
    } writer;
    EXPECT_NO_THROW(LUMO_LOGF(INFO, "%*") % "first");
    ASSERT_EQ(writer.lines.size(), 1u);
    EXPECT_NE(writer.lines[0].text.find("disk full"), std::string::npos);
}
