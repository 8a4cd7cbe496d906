/*
 * Checks how stack frames are captured, turned into names and logged. Capture and symbol lookup
 * are tested on raw addresses, the name fallback on literal symbols, and printing through a
 * captured log. Printing depends on the global log level, which a scope guard changes and puts
 * back.
 */
#include "common/libs/stdlib/debug/StackTrace.h"

#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/testing/LogCapture.h"

namespace stack_trace_test {
using namespace lumo::debug;

namespace {

class LevelGuard {
public:
    // The old level is read in the initializer, before the body overwrites it; the other order
    // would save the new level.
    explicit LevelGuard(LogLevel level) : _saved(getLogLevel()) { setLogMinLevel(level); }
    ~LevelGuard() { setLogMinLevel(_saved); }

private:
    LogLevel _saved;
};

}  // namespace

TEST(StackTraceTest, FramesPastTheEndOfTheStackAreNull) {
    void* frames[8];
    // A non-null filler shows that the capture itself writes the nulls.
    std::fill(frames, frames + 8, reinterpret_cast<void*>(1));
    createStackTrace(frames, 8, 100000);
    for (void* frame : frames) {
        EXPECT_EQ(nullptr, frame);
    }

    void* deep[200];
    createStackTrace(deep, 200, 0);
    EXPECT_NE(nullptr, deep[0]);
    EXPECT_NE(nullptr, deep[1]);
    // At most 128 frames are captured, so the rest of a larger array must be cleared.
    for (int i = 128; i < 200; ++i) {
        EXPECT_EQ(nullptr, deep[i]);
    }

    // Skipping one frame shifts the stack by one: the frames above this test line up.
    void* shifted[4];
    createStackTrace(deep, 5, 0);
    createStackTrace(shifted, 4, 1);
    // The two calls return to different places in this test, so its own frame differs. Only frames
    // further out are compared, deep[i + 1] with shifted[i].
    EXPECT_EQ(deep[3], shifted[2]);
    EXPECT_EQ(deep[4], shifted[3]);
}

TEST(StackTraceTest, NamesAreLookedUpOnceAndCached) {
    void* address = reinterpret_cast<void*>(&std::terminate);
    symbol_info_s first;
    symbol_info_s second;
    ASSERT_TRUE(getSymbolInfo(address, &first));
    ASSERT_TRUE(getSymbolInfo(address, &second));
    EXPECT_STREQ("std::terminate()", first.name);
    EXPECT_STREQ(first.name, second.name);
    EXPECT_EQ(address, second.address);

    int onTheStack = 0;
    symbol_info_s unknown;
    EXPECT_FALSE(getSymbolInfo(&onTheStack, &unknown));
    // A failed lookup still leaves a readable, empty name.
    EXPECT_STREQ("", unknown.name);
    EXPECT_FALSE(getSymbolInfo(nullptr, &unknown));
}

TEST(StackTraceTest, SymbolsTheDemanglerRefusesKeepTheirNestedName) {
    // The fallback reads length-prefixed parts until one does not fit. In N3foo9 the length 9 runs
    // past the end, so only foo remains; a leading St is dropped, and a symbol without the prefix
    // comes back unchanged.
    const struct {
        const char* symbol;
        const char* name;
    } cases[] = {
        {"_ZN3foo3barEv", "foo::bar()"},
        {"N3foo3barE", "foo::bar"},
        {"N3foo9", "foo"},
        {"_ZN3foo3bar", "foo::bar"},
        {"_ZNSt6vector5inner!", "vector::inner"},
        {"_ZSt3max@", "max"},
        {"N0x", ""},
        {"plain_c_symbol", "plain_c_symbol"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, readableSymbolName(c.symbol)) << c.symbol;
    }
}

TEST(StackTraceTest, PrintingNeedsTheTraceLevel) {
    {
        LevelGuard level(DEBUG);
        LogCapture capture;
        printStackTrace(8, 0);
        EXPECT_TRUE(capture.lines.empty());
    }
    LevelGuard level(TRACE);
    LogCapture capture;
    printStackTrace(100, 0);
    ASSERT_GE(capture.lines.size(), 2u);
    // One heading plus at most 16 frames, although 100 were asked for.
    EXPECT_LE(capture.lines.size(), 17u);
    EXPECT_EQ("Stacktrace:", capture.lines[0].text);
    for (size_t i = 1; i < capture.lines.size(); ++i) {
        EXPECT_EQ(0u, capture.lines[i].text.find("  "));
        EXPECT_EQ(TRACE, capture.lines[i].level);
    }
}
}  // namespace stack_trace_test
