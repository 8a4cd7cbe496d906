/*
 * Picks the codec for an image file and holds the checks and the allocation that codecs share.
 * Reading goes by content: a path is opened as a byte source, its first bytes give the type, and
 * the TIFF, PNG or JPEG reader takes over. Writing goes by the type stored in the image, into a
 * pending file that is committed last. The size checks belong before allocateSamples, which takes
 * the image's geometry as it stands.
 */
#include "platform/imagefile/ImageFile.h"

#include <algorithm>
#include <cstring>

#include "platform/imagefile/InputFile.h"
#include "platform/imagefile/ParallelRows.h"
#include "platform/imagefile/PendingFile.h"

namespace orvane::imagefile {

// Both the sides and the decoded bytes are limited: 40000 x 40000 RGB pixels of 8 bits pass the
// default side limit but need 4.8 billion bytes, more than the default 4 GiB, and are refused.
// Samples of fewer than 8 bits count as a whole byte each.
void checkImageSize(const std::string& path, std::int64_t width, std::int64_t height, int channels,
                    int bitsPerSample, const ImageLimits& limits) {
    if (width <= 0 || height <= 0) {
        throw ImageFileError(path + ": the image has no pixels (" + std::to_string(width) + " x " +
                             std::to_string(height) + ")");
    }
    // In floating point, so that no product of sides overflows.
    const double bytes = static_cast<double>(width) * static_cast<double>(height) * channels *
                         std::max(1, bitsPerSample / 8);
    if (width > limits.maxSide || height > limits.maxSide ||
        bytes > static_cast<double>(limits.maxBytes)) {
        throw ImageFileError(path + ": the image is too large (" + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels of " + std::to_string(channels) +
                             " channels)");
    }
}

void checkFileHoldsImage(const std::string& path, FileType type, std::int64_t width,
                         std::int64_t height, std::uint64_t leastBytes, std::uint64_t fileBytes,
                         std::uint64_t maxRatio) {
    // Rounds the quotient up: 1000 bytes at a ratio of 300 need (1000 + 299) / 300 = 4 bytes, so a
    // file of 3 is refused. maxRatio must not be zero.
    if (fileBytes < (leastBytes + maxRatio - 1) / maxRatio) {
        throw ImageFileError(path + ": the " + fileTypeName(type) +
                             " file is truncated or damaged: its " + std::to_string(fileBytes) +
                             " bytes cannot hold the " + std::to_string(width) + " x " +
                             std::to_string(height) + " image it declares");
    }
}

namespace {

// A fresh page costs the system a few microseconds when it is first touched; for a large image
// that is a good part of the time it takes to read, spread here over several threads.
void touchPages(SampleBuffer& samples) {
    constexpr std::int64_t kPage = 4096;
    constexpr std::int64_t kPagesPerBand = 512;
    std::uint8_t* data = samples.data();
    forBands(static_cast<std::int64_t>(samples.size()) / kPage, kPagesPerBand,
             [data](std::int64_t first, std::int64_t end) {
                 for (std::int64_t page = first; page < end; ++page) {
                     data[page * kPage] = 0;
                 }
             });
}

}  // namespace

// Type, sides, channels and depth must be set first: 100 x 50 RGB pixels of 16 bits give rows of
// 600 bytes and a buffer of 30000. The new samples are uninitialised, so the caller has to write
// all of them.
void allocateSamples(ImageFile& image, const std::string& path, bool faultIn) {
    try {
        image.samples.resize(image.rowBytes() * static_cast<std::size_t>(image.height));
    } catch (const std::bad_alloc&) {
        throw ImageFileError(path + ": there is not enough memory for the image (" +
                             std::to_string(image.width) + " x " + std::to_string(image.height) +
                             " pixels of " + std::to_string(image.channels()) + " channels)");
    }
    if (faultIn) {
        touchPages(image.samples);
    }
}

std::optional<FileType> fileTypeOfContents(const ByteSource& source) {
    unsigned char magic[8] = {};
    // Asking for no more than the source holds keeps a short file from failing as unreadable; it
    // simply matches no signature that needs more bytes than it has.
    const std::size_t got = std::min<std::uint64_t>(source.size(), sizeof magic);
    if (!source.readAt(0, magic, got)) {
        throw ImageFileError(source.name() + ": cannot be read");
    }
    // The number 42 is stored in the byte order that the two letters declare. BigTIFF, which has
    // 43 there, is not recognised.
    if (got >= 4 && ((magic[0] == 'I' && magic[1] == 'I' && magic[2] == 42 && magic[3] == 0) ||
                     (magic[0] == 'M' && magic[1] == 'M' && magic[2] == 0 && magic[3] == 42))) {
        return FileType::Tiff;
    }
    static const unsigned char pngMagic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got == 8 && std::memcmp(magic, pngMagic, 8) == 0) {
        return FileType::Png;
    }
    if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        return FileType::Jpeg;
    }
    return std::nullopt;
}

ImageFile decodeImageFile(const ByteSource& source) {
    const std::optional<FileType> type = fileTypeOfContents(source);
    if (!type) {
        throw ImageFileError(source.name() + ": not a TIFF, PNG or JPEG file");
    }
    switch (*type) {
        case FileType::Tiff:
            return readTiff(source);
        case FileType::Png:
            return readPng(source);
        case FileType::Jpeg:
            break;
    }
    // JPEG leaves the switch to be read here, so that every path through the function returns.
    return readJpeg(source);
}

ImageFile readImageFile(const std::string& path) {
    // The temporary InputFile stays open until the decoder has returned.
    return decodeImageFile(InputFile(path));
}

void encodeImageFile(const ImageFile& image, ByteSink& file) {
    // The path's extension plays no part: an image read as PNG is written as PNG under any name.
    switch (image.type) {
        case FileType::Tiff:
            writeTiff(image, file);
            break;
        case FileType::Png:
            writePng(image, file);
            break;
        case FileType::Jpeg:
            writeJpeg(image, file);
            break;
    }
}

void writeImageFile(const ImageFile& image, const std::string& path) {
    PendingFile file(path);
    encodeImageFile(image, file);
    // Reached only when encoding did not throw; otherwise the pending file is destroyed without a
    // commit.
    file.commit();
}

std::optional<FileType> fileTypeOfExtension(const std::string& path) {
    // Searching for the slash as well keeps a dot in a folder name from counting: "a.b/c" stops at
    // the slash and has no extension.
    const auto dot = path.find_last_of("./");
    if (dot == std::string::npos || path[dot] != '.') {
        return std::nullopt;
    }
    std::string extension = path.substr(dot + 1);
    // tolower is undefined for negative values other than EOF, so characters are passed as
    // unsigned.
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
    return "?";
}

}  // namespace orvane::imagefile
