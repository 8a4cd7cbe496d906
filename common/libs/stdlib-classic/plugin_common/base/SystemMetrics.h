#pragma once

namespace lumo {
namespace plugin_common {

// Counts the operating-system version ("OS_...") and each graphics controller
// ("VC_...") in the usage statistics; the system information must exist.
void ReportSystemMetrics();
// Release notes are not offered in this build.
void openWebReleaseNotes();

}  // namespace plugin_common
}  // namespace lumo
