#pragma once

#include <cstdint>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// The texts of the image description under the edit pane, and the checks of the file name
// typed into it.
using DescriptionText = text::FastString<char>;

// "12.0 MP": the megapixels of an image, in tenths rounded half up; empty below 2 pixels.
DescriptionText megapixelText(int32_t width, int32_t height);

// The megapixels, "ISO " with the speed and the camera model, joined by ", " where both
// sides have text.
DescriptionText imageDescriptionLine(int32_t width, int32_t height, const DescriptionText& iso,
                                     const DescriptionText& model);

// Whether a text being typed may stand in the file name field: at most 250 bytes, without
// ":", path separators or control characters.
bool isValidFileName(const DescriptionText& name);

// The path the image is renamed to: `name` with the current path's extension, in its folder;
// empty when `name` is not a valid file name, is empty, "." or "..".
DescriptionText renamedImagePath(const DescriptionText& currentPath, const DescriptionText& name);

}  // namespace lumo::plugin_common
