#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "host/image/ImageFiles.h"
#include "host/run/Descriptor.h"
#include "platform/hostapi/Entry.h"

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
    bool advanceCursor = false;  ///< the test option --advance-cursor
    bool smartObject = false;    ///< the document's layer is a smart object
    /// The file of the smart filter the run is (the layer then is a smart object): read when
    /// it exists, re-opening the filter; written after a run that answered 0.
    std::string smartFilter;
    /// Called with the image read, before the selectors are played (the action system
    /// holds it as the document its suites answer about).
    std::function<void(const ImageFile&)> beforeRun;
};

/// A failed command; `status` is the process's exit status: 1 for bad input, a bad bundle
/// or a file that cannot be written, 2 when the plug-in failed or broke the interface.
class RunError : public std::runtime_error {
public:
    RunError(int status, const std::string& message, int result = 0)
        : std::runtime_error(message), _status(status), _result(result) {}
    int status() const { return _status; }
    /// The plug-in's non-zero result, when that ended the run; 0 otherwise.
    int result() const { return _result; }

private:
    int _status;
    int _result;
};

/// Loads the bundle, hands it the image and plays the selectors; writes the result (and the
/// recorded descriptor) only when every call answered 0.
void applyFilter(const ApplyOptions& options);
/// One run of a filter over an image the host holds (a filter event played through the
/// action system): the whole image, the played descriptor as recorded settings, the dialog
/// shown when asked. Returns the descriptor the plug-in left, a dialog result 5102 or 5103
/// included (the player brushes the result in); throws RunError as `apply` fails otherwise,
/// and `image` changes only when every call answered 0.
std::optional<Descriptor> filterHeldImage(FilterEntryProc entry, ImageFile& image,
                                          const Descriptor& settings, bool dialog,
                                          const std::string& documentName);
/// Plays About.
void playAbout(const std::string& bundle, std::ostream& out);
/// Prints what the bundle declares.
void printInfo(const std::string& bundle, std::ostream& out);

}  // namespace orvane::host
