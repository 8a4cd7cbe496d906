#pragma once

#include <cstddef>
#include <cstdint>

namespace lumo {
namespace debug {

struct symbol_info_s {
    char name[256];  // the function's readable name, NUL-terminated
    std::uint64_t address;
};

// Copies up to `count` return addresses of the calling thread, after the
// innermost `skip` (this function's own frame first), and nulls the rest.
void createStackTrace(void** buffer, int count, int skip);
// The readable name of a code address; false, with `info` zeroed, when there is none.
bool getSymbolInfo(void* address, symbol_info_s* info);
// Logs the calling stack at TRACE level, when the log lets TRACE through.
void printStackTrace(std::size_t maxFrames, std::size_t skip);

// The name of a symbol text laid out as "index module 0xaddress symbol + offset":
// demangled, or its length-prefixed parts joined by "::" when that fails.
void symbolNameFromText(const char* text, char* name, std::size_t capacity);

}  // namespace debug
}  // namespace lumo
