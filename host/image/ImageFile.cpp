/*
 * Reads and writes image files by handing them to the code for their format. Reading goes by the
 * leading bytes and ignores the file's name; writing goes by the type stored in the image. Output
 * is first written to a temporary file beside the target and then renamed over it, so a failed
 * write leaves an existing target as it was.
 */
#include "host/image/ImageFile.h"

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace orvane::host {

void checkImageSize(const std::string& path, std::int64_t width, std::int64_t height, int channels,
                    int bitsPerSample) {
    if (width <= 0 || height <= 0) {
        throw ImageFileError(path + ": the image has no pixels (" + std::to_string(width) + " x " +
                             std::to_string(height) + ")");
    }
    // The sides are tested first, so the product is formed only for sides within the limit.
    if (width > kMaxImageSide || height > kMaxImageSide ||
        width * height * channels * (bitsPerSample / 8) > kMaxImageBytes) {
        throw ImageFileError(path + ": the image is too large (" + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels of " + std::to_string(channels) +
                             " channels)");
    }
}

ImageFile readImageFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw ImageFileError(path + ": cannot be opened");
    }
    unsigned char magic[8] = {};
    file.read(reinterpret_cast<char*>(magic), sizeof magic);
    // A file shorter than 8 bytes fails the read but still reports its count, and each signature
    // below asks only for the bytes it needs.
    const auto got = file.gcount();
    file.close();
    if (got >= 4 && ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
                     (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42))) {
        return readTiff(path);
    }
    static const unsigned char pngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == 8 && std::memcmp(magic, pngMagic, 8) == 0) {
        return readPng(path);
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        return readJpeg(path);
    }
    throw ImageFileError(path + ": not a TIFF, PNG or JPEG file");
}

void writeImageFile(const ImageFile& image, const std::string& path) {
    // In the target's own folder, so that the rename stays within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        throw ImageFileError(path + ": cannot be created: " + std::strerror(errno));
    }
    // mkstemp also created the file, which reserves the name; the writers take a path, not a
    // descriptor.
    close(fd);
    try {
        switch (image.type) {
            case FileType::Tiff:
                writeTiff(image, temporary);
                break;
            case FileType::Png:
                writePng(image, temporary);
                break;
            case FileType::Jpeg:
                writeJpeg(image, temporary);
                break;
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw ImageFileError(path + ": cannot be written: " + std::strerror(errno));
        }
    } catch (...) {
        // Runs for a failed writer and a failed rename alike, so no temporary file stays behind.
        unlink(temporary.c_str());
        throw;
    }
}

std::optional<FileType> fileTypeOfExtension(const std::string& path) {
    // Stopping at a slash too keeps a folder's dot from counting: "scans.v2/page" has no
    // extension.
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return std::nullopt;
    }
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
    // parameter.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "tif" || extension == "tiff") {
        return FileType::Tiff;
    }
    if (extension == "png") {
        return FileType::Png;
    }
    if (extension == "jpg" || extension == "jpeg") {
        return FileType::Jpeg;
    }
    return std::nullopt;
}

const char* fileTypeName(FileType type) {
    switch (type) {
        case FileType::Tiff:
            return "TIFF";
        case FileType::Png:
            return "PNG";
        case FileType::Jpeg:
            return "JPEG";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

}  // namespace orvane::host
