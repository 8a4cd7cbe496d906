#pragma once

#include <fontconfig/fontconfig.h>

#include <string>

namespace lumo::gui::testing {

// The DejaVu Sans files that Debian's fonts-dejavu-core installs.
inline std::string dejaVuFile(const char* name) {
    return std::string("/usr/share/fonts/truetype/dejavu/") + name;
}

// Makes fontconfig see no font but those the tests register, so that every machine answers the
// same. The configuration stays current for the rest of the process (fontconfig keeps it).
inline void usePrivateFontConfig() {
    static const bool done = [] {
        FcConfig* config = FcConfigCreate();
        FcConfigSetCurrent(config);
        FcConfigDestroy(config);
        return true;
    }();
    (void)done;
}

}  // namespace lumo::gui::testing
