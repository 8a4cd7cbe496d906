#pragma once

#include <cstddef>

namespace lumo {
namespace debug {

// The memory trace: a table of live heap blocks by allocation stack. This
// build records no blocks, so the report lists none.
void memoryTraceEnable();
void memoryTraceDisable();
bool isMemoryTraceEnabled();
void* memoryTraceAlloc(std::size_t size);
void memoryTraceFree(void* pointer);
void memoryTraceNotifyAlloc(void* pointer, std::size_t size);
void memoryTraceNotifyFree(void* pointer);
// Logs the pools and the live blocks grouped by size and stack, largest first;
// nothing when tracing was never enabled.
void memoryTracePrintAll();

}  // namespace debug
}  // namespace lumo
