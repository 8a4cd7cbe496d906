#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/run/FilterRun.h"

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

/// `orvane-host apply`: the filter run with the action suites offered over the input as
/// the one open document (its layer a smart object with `--smart-object`).
void applyInDocument(const ApplyOptions& options);

}  // namespace orvane::host
