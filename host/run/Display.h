#pragma once

namespace orvane::host {

/// Checks that a plug-in's dialog has a display to open on: DISPLAY is set and the X server
/// it names answers. Throws RunError (status 1) saying which of them failed.
void requireDisplay();

}  // namespace orvane::host
