#pragma once

#include <string>

namespace orvane::host {

/// `orvane-host edit APP --in FILE --out FILE`: what a photo application does with an
/// external editor. The input is copied to the output path, the application's executable is
/// started on that file (its open-documents request) and waited for; the run succeeds when the
/// application ended normally and the file was rewritten in the input's own type.
struct EditOptions {
    std::string application;  ///< NAME.app
    std::string input;
    std::string output;
};

/// The executable of an application bundle: Contents/MacOS/ and the name its Info.plist gives
/// under CFBundleExecutable, which must be a plain file name. Throws RunError (status 1).
std::string applicationExecutable(const std::string& application);

/// Runs the edit. Throws RunError: status 1 for bad arguments, an unreadable input or an
/// output that cannot be written (the output is then left as it was); 2 when the application
/// ended with a non-zero status or did not rewrite the file in its type; 3 when it crashed.
void editInApplication(const EditOptions& options);

}  // namespace orvane::host
