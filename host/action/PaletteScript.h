#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/run/Descriptor.h"

namespace orvane::host {

/// One line of a palette script: what the user does in the host while the palette runs.
///   play EVENT [dialog|nodialog|silent] [with]   carries out the event (a code as in the
///        descriptor text form); with "with", the event's descriptor follows in the text form
///        up to a line "end"; the play option defaults to nodialog
///   doit PLAYINFO                                sends "PS Photoshop" / "Do It" (0, 1 or 2)
///   about                                        sends "SP Interface" / "About"
///   paint white|black LEFT TOP RIGHT BOTTOM      a stroke of the host's brush: the target
///        layer's mask (while its mask is selected) is painted inside the rectangle, right
///        and bottom exclusive; a brush stroke is no event, so no notifier hears it
/// Empty lines and lines starting with '#' are skipped.
struct ScriptLine {
    enum Command { Play, DoIt, About, Paint };
    Command command = Play;
    std::uint32_t event = 0;
    int options = 0;  ///< the play option, or the playInfo of "doit"
    Descriptor descriptor;
    std::int32_t rect[4] = {0, 0, 0, 0};  ///< the stroke's left, top, right, bottom
    int line = 0;
};

/// Throws std::runtime_error "ORIGIN:LINE: fault" at the first line that does not parse.
std::vector<ScriptLine> parseScript(const std::string& text, const std::string& origin);

}  // namespace orvane::host
