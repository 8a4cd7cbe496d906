#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/hostapi/Types.h"

namespace orvane::host {

struct ApplyOptions {
    std::string bundle;
    std::string input;
    std::string output;
    std::string settings;   ///< descriptor text to play, or empty
    std::string record;     ///< where to save the descriptor the plug-in wrote, or empty
    std::string selection;  ///< grey mask file, or empty
    std::optional<VRect> rect;
    bool dialog = false;
    bool planar = false;
    bool progress = false;
    std::int64_t abortAfter = -1;
};

/// A failed command; `status` is the process's exit status: 1 for bad input, a bad bundle
/// or a file that cannot be written, 2 when the plug-in failed or broke the interface.
class RunError : public std::runtime_error {
public:
    RunError(int status, const std::string& message)
        : std::runtime_error(message), _status(status) {}
    int status() const { return _status; }

private:
    int _status;
};

/// Loads the bundle, hands it the image and plays the selectors; writes the result (and the
/// recorded descriptor) only when every call answered 0.
void applyFilter(const ApplyOptions& options);
/// Plays About.
void playAbout(const std::string& bundle, std::ostream& out);
/// Prints what the bundle declares.
void printInfo(const std::string& bundle, std::ostream& out);

}  // namespace orvane::host
