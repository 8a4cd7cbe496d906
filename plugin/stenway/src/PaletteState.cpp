/*
 * Holds the one shared state, created on first use, and reads its settings as numbers.
 */
#include "plugin/stenway/src/PaletteState.h"

#include <cerrno>
#include <cstdlib>

PaletteState& Palette() {
    static PaletteState state;
    return state;
}

long PaletteState::setting(const std::string& name, long fallback) const {
    const auto found = settings.find(name);
    if (found == settings.end() || found->second.empty()) {
        return fallback;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(found->second.c_str(), &end, 10);
    // The whole text must be a number in range: "12" gives 12, "12x" gives the fallback.
    return errno == 0 && *end == '\0' ? value : fallback;
}
