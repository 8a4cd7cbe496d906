/*
 * Checks the reading of names from symbol texts, the capture and lookup of stack addresses, the
 * printing of a trace and the report of the memory tracer. Log levels and the memory trace switch
 * are shared by the whole process, so the tests that change them set them back. The report checks
 * use fixed line positions and expect that no blocks are being traced.
 */
#include "common/libs/stdlib-classic/debug/MemTrace.h"
#include "common/libs/stdlib-classic/debug/StackTrace.h"
#include "common/libs/stdlib-classic/testing/TestLogWriter.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstring>
#include <string>

using namespace lumo::debug;

namespace {

std::string nameOf(const char* text) {
    char name[256];
    symbolNameFromText(text, name, sizeof(name));
    return name;
}

}  // namespace

TEST(StackTrace, NamesFromSymbolTexts) {
    struct Case {
        const char* text;
        const char* name;
    };
    // The name is the field after the 0x address. Valid mangled names are demangled. The third one
    // is not valid, as its 7 announces more letters than "broken" has, so the parts with a length
    // prefix are joined instead: 3foo and 3bar give foo::bar. A text without an address yields its
    // second word.
    const Case cases[] = {
        {"0   prog   0x0000000100001234 _ZN4lumo5debug3fooEv + 28", "lumo::debug::foo()"},
        {"3   libx.so   0x00007f0000001000 main + 5", "main"},
        {"1   prog   0x0000000000401000 _ZN3foo3barE7broken + 1", "foo::bar"},
        {"1   prog   0x0000000000401000 _ZNSt6vector4sizeEQQ + 1", "vector::size"},
        {"1   prog   0x0000000000401000 N3one3twoZZ + 1", "one::two"},
        {"no address column", "address"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(c.text), c.name) << c.text;
    }
    char name[256];
    const std::string longSymbol = "0   p   0x1 " + std::string(400, 'x') + " + 1";
    symbolNameFromText(longSymbol.c_str(), name, sizeof(name));
    // 400 letters do not fit, so the name is cut to 255 characters and the last byte of the buffer
    // holds the terminator.
    EXPECT_EQ(std::strlen(name), 255u);
}

TEST(StackTrace, CapturesAndLooksUpAddresses) {
    void* frames[8];
    createStackTrace(frames, 8, 0);
    ASSERT_NE(frames[0], nullptr);
    symbol_info_s info;
    ASSERT_TRUE(getSymbolInfo(frames[0], &info));
    EXPECT_NE(info.name[0], 0);
    EXPECT_EQ(info.address, reinterpret_cast<std::uintptr_t>(frames[0]));
    // Exported functions of shared objects have names.
    symbol_info_s exported;
    // The function lives in the C++ runtime library and is exported from it, which makes its name
    // a dependable one to look for.
    ASSERT_TRUE(getSymbolInfo(reinterpret_cast<void*>(&abi::__cxa_demangle), &exported));
    EXPECT_NE(std::string(exported.name).find("__cxa_demangle"), std::string::npos)
        << exported.name;
    // Served from the cache the second time.
    symbol_info_s again;
    ASSERT_TRUE(getSymbolInfo(frames[0], &again));
    EXPECT_STREQ(again.name, info.name);

    // Filled with a real address beforehand, so the check shows that entries without a frame are
    // set to null and not merely left alone.
    void* none[4] = {frames[0], frames[0], frames[0], frames[0]};
    createStackTrace(none, 4, 10000);
    for (void* frame : none) {
        EXPECT_EQ(frame, nullptr);
    }
    symbol_info_s missing;
    // A failed lookup still clears the name and the address, so the caller finds no leftover data
    // in the structure.
    EXPECT_FALSE(getSymbolInfo(reinterpret_cast<void*>(16), &missing));
    EXPECT_EQ(missing.name[0], 0);
    EXPECT_EQ(missing.address, 0u);
}

TEST(StackTrace, PrintsOnlyWhenTraceLevelPasses) {
    CollectingLogWriter log;
    const LogLevel saved = getLogLevel();
    setLogMinLevel(LOG_DEBUG);
    printStackTrace(8, 0);
    EXPECT_TRUE(log.lines.empty());
    setLogMinLevel(LOG_TRACE);
    printStackTrace(4, 0);
    // Restored before the ASSERT below, which would leave the test early and keep the changed
    // level for later tests.
    setLogMinLevel(saved);
    ASSERT_GE(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].text, "Stacktrace:");
    // The heading and at most the 4 requested frames.
    EXPECT_LE(log.lines.size(), 5u);
    EXPECT_EQ(log.lines[1].text.compare(0, 2, "  "), 0);
}

TEST(MemTrace, ReportFrameAndPools) {
    CollectingLogWriter log;
    // While tracing is off, the report logs nothing at all.
    memoryTracePrintAll();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_FALSE(isMemoryTraceEnabled());

    memoryTraceEnable();
    EXPECT_TRUE(isMemoryTraceEnabled());
    memoryTracePrintAll();
    EXPECT_TRUE(isMemoryTraceEnabled());
    // Three lines open the report, one more follows, then come 24 pools, two block summaries and
    // three closing lines, 33 in all.
    ASSERT_EQ(log.lines.size(), 3u + 1u + 24u + 2u + 3u);
    EXPECT_EQ(log.lines[0].text, std::string(75, '='));
    EXPECT_EQ(log.lines[1].text,
              "== lumo::debug::memoryTracePrintAll start                                 ==");
    EXPECT_EQ(log.lines[4].text, "Pool 2 B: 0 allocations");
    EXPECT_EQ(log.lines[13].text, "Pool 1024 B: 0 allocations");
    EXPECT_EQ(log.lines[14].text, "Pool 2 KB: 0 allocations");
    EXPECT_EQ(log.lines[27].text, "Pool 16 MB: 0 allocations");
    EXPECT_EQ(log.lines[28].text, "Currently allocated memory blocks (0), 0 bytes:");
    EXPECT_EQ(log.lines[29].text, "Currently allocated memory blocks2 (0), 0 bytes:");
    EXPECT_EQ(log.lines[31].text,
              "== lumo::debug::memoryTracePrintAll end                                   ==");
    EXPECT_EQ(log.lines[1].level, LOG_DEBUG);
    EXPECT_EQ(log.lines[4].level, LOG_TRACE);

    memoryTraceDisable();
    EXPECT_FALSE(isMemoryTraceEnabled());
    // With tracing off, allocation still returns a usable block, and the notify calls and the
    // freeing of null must pass without harm.
    void* block = memoryTraceAlloc(16);
    EXPECT_NE(block, nullptr);
    memoryTraceNotifyAlloc(block, 16);
    memoryTraceNotifyFree(block);
    memoryTraceFree(block);
    memoryTraceFree(nullptr);
}
