#pragma once

#include <optional>
#include <string>

#include "host/image/HostImage.h"
#include "host/run/SourceRows.h"
#include "platform/hostapi/Types.h"

namespace orvane::host {

/// Reads a selection mask: a grey image file of the document's size, one byte per pixel
/// afterwards (0 unselected, 255 selected).
HostImage readSelection(const std::string& path, std::int32_t width, std::int32_t height);

/// The filter rectangle: the given rectangle (the whole image without one), narrowed to the
/// selected pixels of `mask`. Throws std::runtime_error when it is empty or reaches outside.
VRect filterRectangle(std::int32_t width, std::int32_t height, const std::optional<VRect>& rect,
                      const HostImage* mask);

/// Keeps the result only where the run applies: inside the filter rectangle, and there
/// weighted by the mask. Elsewhere the source's pixels come back.
void applySelection(SourceRows& source, HostImage& result, const VRect& filterRect,
                    const HostImage* mask);

}  // namespace orvane::host
