#pragma once

#include <string>

namespace orvane::installer {

// Stands in for the administrator authorisation. The installer has only its user's rights:
// a privileged step may change things below `prefix` (where every absolute place of an
// installation lies) and is refused anywhere else, with a message saying so.
struct Authorization {
    std::string prefix;

    // True when `path` (absolute; symbolic links in its existing part resolved) lies inside
    // the prefix; otherwise `why` tells the refusal.
    bool allows(const std::string& path, std::string* why) const;
};

}  // namespace orvane::installer
