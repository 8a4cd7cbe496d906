/*
 * Captures call stacks and turns their addresses into readable names. A lookup asks the cache
 * first, then the dynamic linker, and passes the linker's symbol through the demangler, with a
 * simple parser as its fallback. One mutex covers the whole lookup, cache included. Printing joins
 * the two halves, taking the frames first and then resolving and logging them one by one.
 */
#include "common/libs/stdlib/debug/StackTrace.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "common/libs/stdlib/container/HashMap.h"
#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/debug/UntracedAllocator.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::debug {

namespace {

constexpr int kMaxFrames = 128;

using SymbolCache =
    container::HashMap<uint64_t, symbol_info_s, container::DefaultHasher<uint64_t>,
                       container::DefaultValue<uint64_t>, container::CustomAllocator>;

// Built at the first lookup and kept for the process; its table comes from the untraced
// allocator.
struct SymbolLookup {
    thread::Mutex mutex;
    SymbolCache cache{0, getUntracedAllocator()};
};

SymbolLookup& symbolLookup() {
    static SymbolLookup* s_lookup = new SymbolLookup();
    return *s_lookup;
}

// Length-prefixed components ("3foo3bar") joined by "::", up to the first that does not fit.
std::string nestedName(const char* text) {
    std::string name;
    const char* end = text + std::strlen(text);
    while (text < end && *text >= '0' && *text <= '9') {
        long length = 0;
        while (text < end && *text >= '0' && *text <= '9') {
            // The cap keeps a long run of digits from overflowing; so large a length then fails
            // the check against the remaining text.
            length = std::min(length * 10 + (*text++ - '0'), long(1) << 30);
        }
        // A zero length or one past the end stops the parse, and the components read so far are
        // returned.
        if (length <= 0 || end - text < length) {
            break;
        }
        if (!name.empty()) {
            name += "::";
        }
        name.append(text, size_t(length));
        text += length;
    }
    return name;
}

}  // namespace

// Each of the `count` slots is written. With a depth of 5, a skip of 2 and a count of 4, the slots
// get entries 2, 3 and 4 and then null.
void createStackTrace(void** frames, int count, int skip) {
    void* taken[kMaxFrames];
    const int depth = backtrace(taken, kMaxFrames);
    for (int i = 0; i < count; ++i) {
        // Computed as long so that a large skip plus the index does not overflow int.
        const long from = long(skip) + i;
        frames[i] = (skip >= 0 && from < depth) ? taken[from] : nullptr;
    }
}

std::string readableSymbolName(const char* symbol) {
    int status = 0;
    if (char* demangled = abi::__cxa_demangle(symbol, nullptr, nullptr, &status)) {
        std::string name(demangled);
        // The demangler allocates its result with malloc, so the caller has to free it.
        std::free(demangled);
        if (status == 0) {
            return name;
        }
    }
    // Longer prefixes come first: if "_ZN" were tried before "_ZNSt", the rest would start with
    // "St" instead of a digit and give an empty name.
    static const char* const kPrefixes[] = {"_ZNSt", "_ZSt", "_ZN", "N"};
    for (const char* prefix : kPrefixes) {
        const size_t length = std::strlen(prefix);
        if (std::strncmp(symbol, prefix, length) == 0) {
            return nestedName(symbol + length);
        }
    }
    return symbol;
}

bool getSymbolInfo(void* address, symbol_info_s* info) {
    SymbolLookup& lookup = symbolLookup();
    thread::ScopedLock<thread::Mutex> lock(lookup.mutex);
    // Cleared before anything can fail, so a caller that ignores the result reads an empty name.
    std::memset(info, 0, sizeof(*info));
    const uint64_t key = reinterpret_cast<uintptr_t>(address);
    const SymbolCache::iterator cached = lookup.cache.find(key);
    if (cached != lookup.cache.end()) {
        *info = cached->value;
        return true;
    }
    // The dynamic linker's symbol table names the function that holds the address.
    Dl_info symbol;
    // Failures are not cached, so the same address is looked up again next time.
    if (!address || !dladdr(address, &symbol) || !symbol.dli_sname) {
        return false;
    }
    const std::string name = readableSymbolName(symbol.dli_sname);
    // Names longer than 255 characters are cut to leave room for the terminator.
    const size_t length = std::min(name.size(), sizeof(info->name) - 1);
    std::memcpy(info->name, name.data(), length);
    info->name[length] = '\0';
    info->address = address;
    lookup.cache.insert(key, *info);
    return true;
}

void printStackTrace(unsigned long count, unsigned long skip) {
    if (getLogLevel() > TRACE) {
        return;
    }
    void* frames[16];
    const int taken = int(std::min(count, 16ul));
    // Clamping keeps the conversion to int in range. A skip of 128 or more lies past any captured
    // stack, so only the heading is logged.
    createStackTrace(frames, taken, int(std::min(skip, (unsigned long)kMaxFrames)));
    LUMO_LOGF(TRACE, "Stacktrace:");
    for (int i = 0; i < taken; ++i) {
        if (frames[i]) {
            symbol_info_s info;
            getSymbolInfo(frames[i], &info);
            LUMO_LOGF(TRACE, "  %*") % info.name;
        }
    }
}

}  // namespace lumo::debug
