/*
 * Sends a warning text to the log and, prefixed, to standard error.
 */
#include "plugin/rinmoor/bundle/Warning.h"

#include <cstdio>

#include "common/libs/stdlib-classic/debug/Log.h"

void WarnUser(const std::string& text) {
    LUMO_LOG(lumo::debug::LOG_WARNING, "%*") % text;
    std::fprintf(stderr, "Rinmoor 2: %s\n", text.c_str());
}
