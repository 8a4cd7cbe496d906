/*
 * Checks the memory tracer through the lines it logs, and the physical memory probe through its
 * numeric limits. expectedReport builds the text of a report with no blocks, and the captured log
 * is compared with it line by line. Whether tracing was ever enabled outlives a single test, so
 * the case that needs an untouched tracer runs in a child process.
 */
#include "common/libs/stdlib/debug/MemTrace.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/libs/stdlib/debug/MemoryProbe.h"
#include "common/libs/stdlib/debug/UntracedAllocator.h"
#include "common/libs/stdlib/testing/LogCapture.h"

namespace mem_trace_test {
using namespace lumo::debug;

namespace {

std::vector<std::string> expectedReport() {
    const std::string equals(75, '=');
    // Pads to 73 characters before adding the closing ==, which makes a banner as wide as the 75
    // equals signs around it.
    auto banner = [](std::string text) {
        text.resize(73, ' ');
        return text + "==";
    };
    std::vector<std::string> lines = {equals, banner("== lumo::debug::memoryTracePrintAll start"),
                                      equals, "Memory allocation counts ordered by pool sizes:"};
    for (int i = 1; i <= 23; ++i) {
        const long bytes = 1L << i;
        // The unit changes one step late: i = 10 still gives 1024 B and i = 11 gives 2 KB, i = 20
        // gives 1024 KB and i = 21 gives 2 MB.
        lines.push_back(i <= 10   ? "Pool " + std::to_string(bytes) + " B: 0 allocations"
                        : i <= 20 ? "Pool " + std::to_string(bytes >> 10) + " KB: 0 allocations"
                                  : "Pool " + std::to_string(bytes >> 20) + " MB: 0 allocations");
    }
    lines.push_back("Currently allocated memory blocks (0), 0 bytes:");
    lines.push_back("Currently allocated memory blocks2 (0), 0 bytes:");
    lines.insert(lines.end(), {equals, banner("== lumo::debug::memoryTracePrintAll end"), equals});
    return lines;
}

}  // namespace

// In a child process, so that tracing was never enabled before.
TEST(MemTraceTest, NothingIsReportedBeforeTheFirstEnabling) {
    // The threadsafe style starts the test binary afresh for the child, so it does not inherit
    // tracing enabled by another test. The exit code carries the verdict back.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LogCapture capture;
            memoryTracePrintAll();
            memoryTraceDisable();
            memoryTracePrintAll();
            std::exit(capture.lines.empty() && !isMemoryTraceEnabled() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MemTraceTest, TheReportOfTheEmptyTable) {
    memoryTraceEnable();
    memoryTraceEnable();
    int block = 0;
    // This notification must leave the table empty: the report below still expects zero counts.
    memoryTraceNotifyAlloc(&block, 64);
    LogCapture capture;
    memoryTracePrintAll();
    const std::vector<std::string> expected = expectedReport();
    ASSERT_EQ(expected.size(), capture.lines.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i], capture.lines[i].text) << "line " << i;
        const bool frame = i < 3 || i + 3 >= expected.size();
        EXPECT_EQ(frame ? DEBUG : TRACE, capture.lines[i].level) << "line " << i;
    }
    // These literals pin the text independently of expectedReport, at the places where the units
    // change.
    EXPECT_EQ("== lumo::debug::memoryTracePrintAll start" + std::string(32, ' ') + "==",
              capture.lines[1].text);
    EXPECT_EQ("Pool 2 B: 0 allocations", capture.lines[4].text);
    EXPECT_EQ("Pool 1024 B: 0 allocations", capture.lines[13].text);
    EXPECT_EQ("Pool 2 KB: 0 allocations", capture.lines[14].text);
    EXPECT_EQ("Pool 8 MB: 0 allocations", capture.lines[26].text);
    EXPECT_TRUE(isMemoryTraceEnabled());

    // One disable undoes both enables, so enabling is not counted. The report still prints
    // afterwards, unlike before the first enabling.
    memoryTraceDisable();
    capture.lines.clear();
    memoryTracePrintAll();
    EXPECT_EQ(expected.size(), capture.lines.size());
    EXPECT_FALSE(isMemoryTraceEnabled());
}

TEST(MemTraceTest, BlocksComeFromTheCAllocator) {
    void* block = memoryTraceAlloc(100);
    ASSERT_NE(nullptr, block);
    memoryTraceFree(block);
    memoryTraceFree(nullptr);

    const lumo::container::CustomAllocator* untraced = getUntracedAllocator();
    EXPECT_EQ(untraced, untraced->user);
    void* memory = untraced->allocate(64, untraced->user);
    ASSERT_NE(nullptr, memory);
    untraced->release(memory, untraced->user);
}

TEST(MemoryProbeTest, TheProbeStopsAtItsCeiling) {
    // The result counts whole megabytes: 16 << 20 bytes give 16, and one byte less than a megabyte
    // gives 0.
    EXPECT_EQ(16u, fillMemoryUntilSlow(16u << 20));
    EXPECT_EQ(0u, fillMemoryUntilSlow((1u << 20) - 1));
    const size_t free = freePhysicalMemory();
    EXPECT_GT(free, 0u);
    EXPECT_LE(free, size_t(sysconf(_SC_PHYS_PAGES)) * size_t(sysconf(_SC_PAGESIZE)));
}
}  // namespace mem_trace_test
