#pragma once

#include <optional>
#include <string>

#include "host/run/Descriptor.h"

namespace orvane::host {

/// A filter kept on a smart object, as a host editor keeps it in the document: the bundle it
/// belongs to, the parameter block the plug-in left in the record and the descriptor it
/// recorded. Re-opening the smart filter hands both back to the plug-in. Its file is the
/// descriptor text form with the keys "bundle" (TEXT, the bundle identifier), "parameters"
/// ('tdta', the block's bytes; missing when the plug-in kept none) and "settings" (an object
/// of the recorded keys; missing when it recorded none).
struct SmartFilter {
    std::string bundle;
    std::optional<std::string> parameters;
    std::optional<Descriptor> settings;

    /// Reads the file `origin` names; throws std::runtime_error for a malformed one or one
    /// kept for another bundle than `bundleIdentifier`.
    static SmartFilter parse(const std::string& text, const std::string& origin,
                             const std::string& bundleIdentifier);
    std::string format() const;
};

}  // namespace orvane::host
