/*
 * Keeps one table of live blocks behind a mutex and turns it into a grouped log report. The first
 * enabling builds the mutex and table, and later calls only flip an atomic flag. Printing copies
 * the table into groups of equal size and stack under the mutex, then resolves names, sorts and
 * logs from that copy. A print before the first enabling finds no mutex and returns at once.
 */
#include "common/libs/stdlib/debug/MemTrace.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "common/libs/stdlib/container/HashMap.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/StackTrace.h"
#include "common/libs/stdlib/debug/UntracedAllocator.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::debug {

namespace {

using BlockTable =
    container::HashMap<uint64_t, MemoryBlockInfo, container::DefaultHasher<uint64_t>,
                       container::DefaultValue<uint64_t>, container::CustomAllocator>;

constexpr uint64_t kInitialBlockRoom = 1000000;
constexpr size_t kStackDepth = sizeof(MemoryBlockInfo::stack) / sizeof(void*);

std::atomic<bool> s_enabled{false};
std::once_flag s_traceMutexCreated;
// Absent until the first enabling; guards s_blocks.
std::atomic<thread::Mutex*> s_traceMutex{nullptr};
BlockTable* s_blocks = nullptr;

// Orders groups by total bytes, so 4 x 100 ranks equal to 2 x 200. The report uses a multiset
// because a set would drop one of two such groups.
struct LargestFirst {
    bool operator()(const DisplayBlock& a, const DisplayBlock& b) const {
        return a.size * a.count > b.size * b.count;
    }
};

void logFrame(const char* banner) {
    const std::string equals(75, '=');
    std::string line(banner);
    // Padding to 73 characters plus the closing "==" makes 75, the width of the rules above and
    // below; a longer banner would be cut.
    line.resize(73, ' ');
    line += "==";
    LUMO_LOGF(DEBUG, "%*") % equals.c_str();
    LUMO_LOGF(DEBUG, "%*") % line.c_str();
    LUMO_LOGF(DEBUG, "%*") % equals.c_str();
}

// Three blocks of 64 bytes start as "192 bytes (3 x 64): ". The frames follow from the innermost
// outwards up to the first null, each with a trailing arrow, the last one included.
std::string groupText(const MemoryBlockInfo& info, uint64_t count) {
    std::string text = std::to_string(info.size * count) + " bytes (" + std::to_string(count) +
                       " x " + std::to_string(info.size) + "): ";
    for (size_t i = 0; i < kStackDepth && info.stack[i]; ++i) {
        symbol_info_s symbol;
        if (getSymbolInfo(info.stack[i], &symbol) && symbol.name[0]) {
            text += symbol.name;
            text += " <- ";
        } else {
            // At most 16 hex digits plus 8 fixed characters and the terminator make 25 bytes, so
            // 32 are enough.
            char address[32];
            std::snprintf(
                address, sizeof(address), "[0x%llx] <- ",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(info.stack[i])));
            text += address;
        }
    }
    return text;
}

void logPoolLines() {
    LUMO_LOGF(TRACE, "Memory allocation counts ordered by pool sizes:");
    for (int i = 1; i <= 23; ++i) {
        const uint64_t bytes = uint64_t(1) << i;
        // The unit changes after 1024 of the previous one: i = 10 gives 1024 B, i = 11 gives 2 KB,
        // i = 20 gives 1024 KB and i = 21 gives 2 MB.
        const uint64_t size = i <= 10 ? bytes : i <= 20 ? bytes >> 10 : bytes >> 20;
        const char* unit = i <= 10 ? "B" : i <= 20 ? "KB" : "MB";
        LUMO_LOGF(TRACE, "Pool %* %*: %* allocations") % size % unit % 0;
    }
}

}  // namespace

// The report's map treats two records as one group when neither is less, so the comparison has to
// cover the size and each stack slot. Addresses are compared as integers because `<` on unrelated
// pointers has no guaranteed order.
bool MemoryBlockInfo::operator<(const MemoryBlockInfo& other) const {
    if (size != other.size) {
        return size < other.size;
    }
    for (size_t i = 0; i < kStackDepth; ++i) {
        if (stack[i] != other.stack[i]) {
            return reinterpret_cast<uintptr_t>(stack[i]) <
                   reinterpret_cast<uintptr_t>(other.stack[i]);
        }
    }
    return false;
}

void memoryTraceEnable() {
    // Runs once per process, even when several threads enable tracing together; the others wait
    // here until the table exists.
    std::call_once(s_traceMutexCreated, [] {
        thread::Mutex* mutex = new thread::Mutex();
        thread::ScopedLock<thread::Mutex> lock(*mutex);
        s_enabled.store(false, std::memory_order_relaxed);
        s_blocks = new BlockTable(kInitialBlockRoom, getUntracedAllocator());
        // Published last: whoever loads a non-null mutex and locks it finds s_blocks already set.
        s_traceMutex.store(mutex);
    });
    s_enabled.store(true, std::memory_order_relaxed);
}

void memoryTraceDisable() {
    s_enabled.store(false, std::memory_order_relaxed);
}

bool isMemoryTraceEnabled() {
    return s_enabled.load(std::memory_order_relaxed);
}

void* memoryTraceAlloc(size_t size) {
    return std::malloc(size);
}

void memoryTraceFree(void* memory) {
    if (memory) {
        std::free(memory);
    }
}

void memoryTraceNotifyAlloc(void*, size_t) {}

void memoryTraceNotifyFree(void*) {}

void memoryTracePrintAll() {
    thread::Mutex* mutex = s_traceMutex.load();
    if (!mutex) {
        return;
    }
    logFrame("== lumo::debug::memoryTracePrintAll start");

    uint64_t blocks = 0;
    uint64_t bytes = 0;
    std::map<MemoryBlockInfo, uint64_t> groups;
    {
        thread::ScopedLock<thread::Mutex> lock(*mutex);
        // The flag is off during the walk and comes back on only if it was on before, so printing
        // does not enable a disabled trace.
        const bool wasEnabled = s_enabled.exchange(false, std::memory_order_relaxed);
        for (BlockTable::iterator it = s_blocks->begin(); it != s_blocks->end(); ++it) {
            ++blocks;
            bytes += it->value.size;
            // A new group starts at zero, so the count equals the number of blocks with this size
            // and stack.
            ++groups[it->value];
        }
        if (wasEnabled) {
            s_enabled.store(true, std::memory_order_relaxed);
        }
    }

    // Names are looked up and lines logged without the trace mutex.
    std::multiset<DisplayBlock, LargestFirst> display;
    // Summed again from the groups; as each block adds to exactly one group, both totals lines
    // must agree.
    uint64_t groupedBlocks = 0;
    uint64_t groupedBytes = 0;
    for (const auto& group : groups) {
        display.insert(
            DisplayBlock{group.first.size, group.second, groupText(group.first, group.second)});
        groupedBlocks += group.second;
        groupedBytes += group.first.size * group.second;
    }

    logPoolLines();
    LUMO_LOGF(TRACE, "Currently allocated memory blocks (%*), %* bytes:") % blocks % bytes;
    LUMO_LOGF(TRACE, "Currently allocated memory blocks2 (%*), %* bytes:") % groupedBlocks %
        groupedBytes;
    for (const DisplayBlock& block : display) {
        LUMO_LOGF(TRACE, "%*") % block.text.c_str();
    }
    logFrame("== lumo::debug::memoryTracePrintAll end");
}

}  // namespace lumo::debug
