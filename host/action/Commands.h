#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace orvane::host {

/// `orvane-host automate BUNDLE [--doc IMAGE]... --out-dir DIR [--plugins DIR]
/// [--descriptor FILE] [--dialog]`: opens the documents, calls the automation entry with
/// "PS Photoshop" / "Do It", writes the documents left open into DIR and prints the event
/// log. `arguments` are those after the command's name. Throws RunError.
void automate(const std::vector<std::string>& arguments, std::ostream& out);

/// `orvane-host palette BUNDLE --plugins DIR --doc IMAGE --script FILE [--out-dir DIR]`:
/// sends the palette "Startup", plays the script's lines, sends "Shutdown" and prints the
/// event log.
void palette(const std::vector<std::string>& arguments, std::ostream& out);

}  // namespace orvane::host
