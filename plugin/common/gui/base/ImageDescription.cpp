/*
 * Builds the description line from an image's size and metadata texts, and turns a typed name into
 * the path for a rename. The line starts from the megapixel text and takes on each further part
 * that has text. The rename puts the name through the character check first, then joins the
 * current path's folder, the name and the current extension.
 */
#include "plugin/common/gui/base/ImageDescription.h"

#include <string>

#include "common/libs/stdlib/filesystem/Path.h"

namespace lumo::plugin_common {

namespace {
constexpr size_t maximumFileNameBytes = 250;
}  // namespace

DescriptionText megapixelText(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
        return DescriptionText();
    }
    // In doubles: the product of two 32-bit sides overflows no integer on the way.
    const double n = double(width) * double(height);
    if (n < 2) {
        return DescriptionText();
    }
    // Adding 0.5 before the cut rounds half up: 300 x 200 gives 0.6 + 0.5, cut to 1, hence "0.1
    // MP".
    const int64_t tenths = int64_t(n / 100000 + 0.5);
    const std::string text =
        std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " MP";
    return DescriptionText(text.c_str());
}

DescriptionText imageDescriptionLine(int32_t width, int32_t height, const DescriptionText& iso,
                                     const DescriptionText& model) {
    std::string line = megapixelText(width, height).c_str();
    for (const std::string part : {iso.empty() ? std::string() : "ISO " + std::string(iso.c_str()),
                                   std::string(model.c_str())}) {
        if (!line.empty() && !part.empty()) {
            line += ", ";
        }
        line += part;
    }
    return DescriptionText(line.c_str());
}

bool isValidFileName(const DescriptionText& name) {
    const std::string text = name.c_str();
    if (text.size() > maximumFileNameBytes) {
        return false;
    }
    // Read as unsigned, the bytes of multi-byte characters are 0x80 or more and pass; as negative
    // chars they would fall below 0x20.
    for (const unsigned char c : text) {
        if (c == ':' || c == '/' || c == '\\' || c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

DescriptionText renamedImagePath(const DescriptionText& currentPath, const DescriptionText& name) {
    const std::string text = name.c_str();
    // isValidFileName() accepts an empty text, "." and "..", so they are refused here.
    if (text.empty() || text == "." || text == ".." || !isValidFileName(name)) {
        return DescriptionText();
    }
    const std::string leaf = std::string(name.c_str()) + filesystem::extension(currentPath).c_str();
    return filesystem::pathJoin(filesystem::parentPath(currentPath), DescriptionText(leaf.c_str()));
}

}  // namespace lumo::plugin_common
