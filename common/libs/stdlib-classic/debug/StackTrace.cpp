#include "common/libs/stdlib-classic/debug/StackTrace.h"

#include "common/libs/stdlib-classic/container/HashMap.h"
#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/debug/UntracedAllocator.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace lumo {
namespace debug {

namespace {

typedef container::HashMap<void*, symbol_info_s, container::DefaultHasher,
                           container::DefaultValue<void*>, container::CustomAllocator>
    SymbolCache;

thread::Mutex s_mutex;
SymbolCache* s_symbolCache = nullptr;
bool SymInitialized = false;

const int kMaxFrames = 128;

// Inlined, so that the caller's frame is the first one captured.
inline __attribute__((always_inline)) int captureFrames(void** buffer, int count, int skip) {
    void* frames[kMaxFrames];
    const int captured = backtrace(frames, kMaxFrames);
    const int usable = skip < captured ? captured - skip : 0;
    const int copied = usable < count ? usable : count;
    for (int i = 0; i < count; ++i) {
        buffer[i] = i < copied ? frames[skip + i] : nullptr;
    }
    return copied;
}

// The platform's symbol text of one address, in the layout the name reader expects.
bool symbolText(void* address, std::string& text) {
    Dl_info info;
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) {
        return false;
    }
    const char* module = std::strrchr(info.dli_fname, '/');
    module = module != nullptr ? module + 1 : info.dli_fname;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "0x%016llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(address)));
    text = std::string("0   ") + module + "   " + buffer + " ";
    if (info.dli_sname != nullptr) {
        const auto offset = reinterpret_cast<std::uintptr_t>(address) -
                            reinterpret_cast<std::uintptr_t>(info.dli_saddr);
        text += std::string(info.dli_sname) + " + " + std::to_string(offset);
    } else {
        text += buffer;
    }
    return true;
}

// "_ZN3foo3barE..." -> "foo::bar"; "_ZNSt" and "_ZSt" drop the std part.
std::string decodeNestedName(const std::string& symbol) {
    std::size_t position = std::string::npos;
    for (const char* prefix : {"_ZNSt", "_ZSt", "_ZN", "N"}) {
        if (symbol.compare(0, std::strlen(prefix), prefix) == 0) {
            position = std::strlen(prefix);
            break;
        }
    }
    if (position == std::string::npos) {
        return symbol;
    }
    std::string name;
    while (position < symbol.size() && std::isdigit(static_cast<unsigned char>(symbol[position]))) {
        std::size_t length = 0;
        while (position < symbol.size() &&
               std::isdigit(static_cast<unsigned char>(symbol[position]))) {
            length = length * 10 + static_cast<std::size_t>(symbol[position++] - '0');
            if (length > symbol.size()) {
                break;
            }
        }
        if (length < 1) {
            break;
        }
        if (!name.empty()) {
            name += "::";
        }
        name += symbol.substr(position, length);
        position += length;
    }
    return name;
}

}  // namespace

void symbolNameFromText(const char* text, char* name, std::size_t capacity) {
    std::string symbol = text;
    const std::size_t hex = symbol.find(" 0x");
    if (hex != std::string::npos) {
        symbol = symbol.substr(hex + 1);
    }
    const std::size_t afterAddress = symbol.find(' ');
    symbol = afterAddress == std::string::npos ? std::string() : symbol.substr(afterAddress + 1);
    symbol = symbol.substr(0, symbol.find(' '));

    std::string readable;
    int status = 0;
    char* demangled = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
    if (status == 0 && demangled != nullptr) {
        readable = demangled;
    } else {
        readable = decodeNestedName(symbol);
    }
    std::free(demangled);
    std::snprintf(name, capacity, "%s", readable.c_str());
}

void createStackTrace(void** buffer, int count, int skip) {
    captureFrames(buffer, count, skip);
}

bool getSymbolInfo(void* address, symbol_info_s* info) {
    thread::ScopedLock<thread::Mutex> lock(s_mutex);
    std::memset(info, 0, sizeof(*info));
    if (!SymInitialized) {
        s_symbolCache = new SymbolCache(getUntracedAllocator());
        SymInitialized = true;
    }
    SymbolCache::iterator cached = s_symbolCache->find(address);
    if (cached != s_symbolCache->end()) {
        *info = cached->value;
        return true;
    }
    std::string text;
    if (address == nullptr || !symbolText(address, text)) {
        return false;
    }
    symbolNameFromText(text.c_str(), info->name, sizeof(info->name));
    info->address = reinterpret_cast<std::uintptr_t>(address);
    s_symbolCache->grow(1);
    bool inserted = false;
    s_symbolCache->doInsert(address, *info, true, &inserted);
    return true;
}

void printStackTrace(std::size_t maxFrames, std::size_t skip) {
    if (getLogLevel() > LOG_TRACE) {
        return;
    }
    void* frames[16];
    const int count = static_cast<int>(maxFrames < 16 ? maxFrames : 16);
    captureFrames(frames, count, static_cast<int>(skip));
    LUMO_LOG(LOG_TRACE, "Stacktrace:");
    for (int i = 0; i < count && frames[i] != nullptr; ++i) {
        symbol_info_s info;
        getSymbolInfo(frames[i], &info);
        LUMO_LOG(LOG_TRACE, "  %*") % info.name;
    }
}

}  // namespace debug
}  // namespace lumo
