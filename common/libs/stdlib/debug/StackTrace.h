#pragma once

#include <string>

namespace lumo::debug {

// The result of a name lookup: the function that holds `address`, empty when unknown.
struct symbol_info_s {
    char name[256];
    void* address;
};

// Fills `frames` with `count` return addresses of the current call stack (at most 128 are
// taken), starting after the first `skip` ones; entries past the end of the stack are null.
void createStackTrace(void** frames, int count, int skip);

// The readable name of the function that holds `address`; false when the platform knows no
// symbol for it. Results are cached for the process; lookups are serialised.
bool getSymbolInfo(void* address, symbol_info_s* info);

// The readable form of a symbol: the demangled text, or, where the demangler refuses it, the
// nested name read after one of the prefixes "_ZNSt", "_ZSt", "_ZN" and "N" ("N3foo3barE"
// gives "foo::bar"); any other symbol as it is.
std::string readableSymbolName(const char* symbol);

// Logs at TRACE up to 16 frames of the current stack, only while the log takes TRACE lines.
void printStackTrace(unsigned long count, unsigned long skip);

}  // namespace lumo::debug
