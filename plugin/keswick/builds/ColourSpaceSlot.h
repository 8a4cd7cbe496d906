#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The process-wide display colour space of the stand-alone applications: the ICC profile of
// the RGB image last read (none for any other image). Set and read on the main thread and
// the image-load thread, never at once: setting it takes a reference of its own, and what a
// reader got stays valid while it holds it.
using ColourSpace = std::shared_ptr<const std::vector<std::uint8_t>>;

// Releases the space held and keeps the given one (none clears the slot).
void SetGlobalColorSpace(const ColourSpace& space);
ColourSpace GetGlobalColorSpace();
void ReleaseGlobalColorSpace();
