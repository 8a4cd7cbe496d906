#include "common/libs/stdlib-classic/debug/MemTrace.h"

#include "common/libs/stdlib-classic/container/HashMap.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/debug/StackTrace.h"
#include "common/libs/stdlib-classic/debug/UntracedAllocator.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <string>

namespace lumo {
namespace debug {

namespace {

const int kStackDepth = 12;

struct MemoryBlockInfo {
    std::uint64_t size;
    std::uintptr_t stack[kStackDepth];

    bool operator<(const MemoryBlockInfo& other) const {
        if (size != other.size) {
            return size < other.size;
        }
        for (int i = 0; i < kStackDepth; ++i) {
            if (stack[i] != other.stack[i]) {
                return stack[i] < other.stack[i];
            }
        }
        return false;
    }
};

struct DisplayBlock {
    std::uint64_t size;
    std::uint64_t count;
    std::string text;
};

// Largest total first; equal totals keep their insertion order in a multiset.
struct LargerTotal {
    bool operator()(const DisplayBlock& a, const DisplayBlock& b) const {
        return a.size * a.count > b.size * b.count;
    }
};

typedef container::HashMap<std::uint64_t, MemoryBlockInfo, container::DefaultHasher,
                           container::DefaultValue<std::uint64_t>, container::CustomAllocator>
    BlockTable;

thread::Mutex* s_mutex = nullptr;
BlockTable* s_blocks = nullptr;
bool s_enabled = false;

const std::string kFrameLine(75, '=');

std::string stackText(const MemoryBlockInfo& block) {
    std::ostringstream text;
    for (int i = 0; i < kStackDepth; ++i) {
        if (block.stack[i] == 0) {
            continue;
        }
        void* address = reinterpret_cast<void*>(block.stack[i]);
        symbol_info_s info;
        if (getSymbolInfo(address, &info) && info.name[0] != 0) {
            text << info.name << " <- ";
        } else {
            text << "[" << address << "] <- ";
        }
    }
    return text.str();
}

}  // namespace

void memoryTraceEnable() {
    if (s_mutex == nullptr) {
        s_mutex = new (std::malloc(sizeof(thread::Mutex))) thread::Mutex();
        thread::ScopedLock<thread::Mutex> lock(*s_mutex);
        // The table grows when blocks are recorded; this build records none.
        s_blocks = new BlockTable(getUntracedAllocator());
    }
    s_enabled = true;
}

void memoryTraceDisable() {
    s_enabled = false;
}

bool isMemoryTraceEnabled() {
    return s_enabled;
}

void* memoryTraceAlloc(std::size_t size) {
    return std::malloc(size);
}

void memoryTraceFree(void* pointer) {
    if (pointer != nullptr) {
        std::free(pointer);
    }
}

void memoryTraceNotifyAlloc(void*, std::size_t) {}

void memoryTraceNotifyFree(void*) {}

void memoryTracePrintAll() {
    if (s_mutex == nullptr) {
        return;
    }
    LUMO_LOG(LOG_DEBUG, "%*") % kFrameLine.c_str();
    LUMO_LOG(LOG_DEBUG,
             "== lumo::debug::memoryTracePrintAll start                                 ==");
    LUMO_LOG(LOG_DEBUG, "%*") % kFrameLine.c_str();

    std::uint64_t blockCount = 0;
    std::uint64_t byteCount = 0;
    std::map<MemoryBlockInfo, std::uint64_t> groups;
    {
        thread::ScopedLock<thread::Mutex> lock(*s_mutex);
        const bool wasEnabled = s_enabled;
        s_enabled = false;
        for (BlockTable::iterator it = s_blocks->begin(); it != s_blocks->end(); ++it) {
            ++blockCount;
            byteCount += it->value.size;
            ++groups[it->value];
        }
        s_enabled = wasEnabled;
    }
    std::multiset<DisplayBlock, LargerTotal> display;
    std::uint64_t groupBlocks = 0;
    std::uint64_t groupBytes = 0;
    for (const auto& [block, count] : groups) {
        groupBlocks += count;
        groupBytes += block.size * count;
        std::ostringstream text;
        text << block.size * count << " bytes (" << count << " x " << block.size
             << "): " << stackText(block);
        display.insert(DisplayBlock{block.size, count, text.str()});
    }

    LUMO_LOG(LOG_TRACE, "Memory allocation counts ordered by pool sizes:");
    for (int i = 1; i <= 24; ++i) {
        const std::uint64_t size = std::uint64_t(1) << i;
        const char* unit = i <= 10 ? "B" : (i <= 20 ? "KB" : "MB");
        const std::uint64_t shown = i <= 10 ? size : (i <= 20 ? size >> 10 : size >> 20);
        LUMO_LOG(LOG_TRACE, "Pool %* %*: %* allocations") % std::to_string(shown).c_str() % unit %
            "0";
    }
    LUMO_LOG(LOG_TRACE, "Currently allocated memory blocks (%*), %* bytes:") %
        std::to_string(blockCount).c_str() % std::to_string(byteCount).c_str();
    LUMO_LOG(LOG_TRACE, "Currently allocated memory blocks2 (%*), %* bytes:") %
        std::to_string(groupBlocks).c_str() % std::to_string(groupBytes).c_str();
    for (const DisplayBlock& block : display) {
        LUMO_LOG(LOG_TRACE, "%*") % block.text.c_str();
    }

    LUMO_LOG(LOG_DEBUG, "%*") % kFrameLine.c_str();
    LUMO_LOG(LOG_DEBUG,
             "== lumo::debug::memoryTracePrintAll end                                   ==");
    LUMO_LOG(LOG_DEBUG, "%*") % kFrameLine.c_str();
}

}  // namespace debug
}  // namespace lumo
