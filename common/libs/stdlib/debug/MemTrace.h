#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace lumo::debug {

// One traced block: its size and the 12 innermost return addresses of its allocation (null
// past the end of the stack). Blocks with equal records form one group of the report.
struct MemoryBlockInfo {
    uint64_t size;
    void* stack[12];

    // By size, then by the addresses one after the other.
    bool operator<(const MemoryBlockInfo& other) const;
};

// A line of the report: one group, listed by size x count, largest first.
struct DisplayBlock {
    uint64_t size;
    uint64_t count;
    std::string text;
};

// The memory trace: a table of traced blocks with their allocation stacks and a grouped
// report of it in the log (DEBUG frame, TRACE body). The recording entry points record
// nothing, so the table stays empty and the report shows its frame, the pool lines and zero
// totals.
void memoryTraceEnable();
void memoryTraceDisable();
bool isMemoryTraceEnabled();

void* memoryTraceAlloc(size_t size);
void memoryTraceFree(void* memory);

void memoryTraceNotifyAlloc(void* memory, size_t size);
void memoryTraceNotifyFree(void* memory);

// Prints nothing unless tracing was enabled at least once.
void memoryTracePrintAll();

}  // namespace lumo::debug
