#pragma once

#include <set>
#include <string>

#include "common/libs/stdlib/testing/LogCapture.h"

namespace lumo::gui::testing {

// What a style logged, while `log` listened, about a part, icon or font its sheet lacks: each
// would paint the toolkit's red fallback or the default font. Empty when the sheet held all that
// the painted widgets asked for. Read it once the painting is done.
inline std::set<std::string> skinComplaints(const LogCapture& log) {
    std::set<std::string> complaints;
    for (const LogCapture::Line& line : log.lines) {
        for (const char* what : {"Missing Stylepart", "Cannot draw style part", "Icon resource",
                                 "not found for part", "font"}) {
            if (line.text.find(what) != std::string::npos) {
                complaints.insert(line.text);
            }
        }
    }
    return complaints;
}

}  // namespace lumo::gui::testing
