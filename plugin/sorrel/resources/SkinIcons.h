#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/imagefile/ImageFile.h"

// What the resource programs share to make their pictures into skin icons: a smaller PNG copy
// of a picture and the skin fragment that names each icon after its picture.
namespace sorrel_resources {

// A `width` x `height` PNG copy of the 8-bit RGB picture `from`, each pixel the average of the
// box of `from` it covers.
inline orvane::imagefile::ImageFile boxScaled(const orvane::imagefile::ImageFile& from, int width,
                                              int height) {
    orvane::imagefile::ImageFile to;
    to.type = orvane::imagefile::FileType::Png;
    to.width = width;
    to.height = height;
    to.samples.resize(size_t(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        const int y0 = y * from.height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * from.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * from.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * from.width / width);
            for (int c = 0; c < 3; ++c) {
                unsigned sum = 0;
                for (int sy = y0; sy < y1; ++sy) {
                    for (int sx = x0; sx < x1; ++sx) {
                        sum += from.samples[(size_t(sy) * from.width + sx) * 3 + c];
                    }
                }
                const unsigned n = unsigned((y1 - y0) * (x1 - x0));
                to.samples[(size_t(y) * width + x) * 3 + c] = uint8_t((sum + n / 2) / n);
            }
        }
    }
    return to;
}

// The name the choosers give the icon of `name`: up to its first "." with "-" for "_".
inline std::string iconName(const std::string& name) {
    std::string icon = name.substr(0, name.find('.'));
    std::replace(icon.begin(), icon.end(), '_', '-');
    return icon;
}

// Writes the skin fragment `file`: one icon per (name, picture) pair, each picture of
// `width` x `height` pixels and its path relative to the fragment's folder. Names and paths are
// the tables' own: letters, digits, "_", "-", "." and spaces, nothing that XML must escape.
inline void writeIconSheet(const std::filesystem::path& file,
                           const std::vector<std::pair<std::string, std::string>>& icons, int width,
                           int height) {
    std::ofstream out(file, std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin>\n";
    for (const auto& [name, picture] : icons) {
        out << "  <icon name=\"" << name << "\"><variant img=\"" << picture << "\" subrect=\"0;0;"
            << width << ";" << height << "\"/></icon>\n";
    }
    out << "</skin>\n";
    if (!out.flush()) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace sorrel_resources
