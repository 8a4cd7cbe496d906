#pragma once

namespace pellow {

// Selects, once at start-up and before any preview buffer exists, Pellow's forms of the
// shared preview classes that are process-wide: every 16-bit sample reduced to 8 bits over
// the full range (floor(v / 257)), and the layer's transparency read through the record at
// the buffer's scale, never piece by piece.
void UsePellowPreviewBuilds();

}  // namespace pellow
