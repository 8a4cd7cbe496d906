/*
 * Recognises TIFF, JPEG and PNG, by extension for file names and by leading bytes for open files.
 * The name tests share one comparison against two spellings, and the content tests share one
 * reader that takes the patterns and their length.
 */
#include "imgio/FileTypes.h"

#include <cstdint>
#include <cstring>

#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/text/UniCase.h"

namespace lumo {
namespace imgio {
namespace {

using lumo::filesystem::RandomAccessFile;
using lumo::text::FastString;

// The extension is upper-cased before comparing, so both spellings must be passed in capitals and
// with the dot: "photo.Tif" is compared as ".TIF".
bool extensionIs(const FastString<char>& fileName, const char* first, const char* second) {
    const FastString<char> extension = lumo::text::upcase(lumo::filesystem::extension(fileName));
    return extension == first || extension == second;
}

// Whether the file holds at least `count` bytes and starts with one of the two patterns.
bool startsWith(RandomAccessFile& file, std::size_t count, const unsigned char* first,
                const unsigned char* second) {
    int64_t size = 0;
    if (!file.Size(&size) || size < static_cast<int64_t>(count) ||
        !file.Seek(0, RandomAccessFile::OriginBegin)) {
        return false;
    }
    // Sized for the longest pattern in use, 8 bytes; a larger `count` would overrun it.
    unsigned char bytes[8] = {};
    if (file.Read(count, bytes) != count) {
        return false;
    }
    // `second` may be null, for a format with a single pattern; `first` may not.
    return std::memcmp(bytes, first, count) == 0 ||
           (second && std::memcmp(bytes, second, count) == 0);
}

}  // namespace

bool IsTiff(const FastString<char>& fileName) {
    return extensionIs(fileName, ".TIFF", ".TIF");
}

bool IsJpeg(const FastString<char>& fileName) {
    return extensionIs(fileName, ".JPG", ".JPEG");
}

bool isTiffFile(RandomAccessFile& file) {
    static const unsigned char little[4] = {0x49, 0x49, 0x2A, 0x00};
    static const unsigned char big[4] = {0x4D, 0x4D, 0x00, 0x2A};
    return startsWith(file, 4, little, big);
}

bool isJpegFile(RandomAccessFile& file) {
    static const unsigned char start[3] = {0xFF, 0xD8, 0xFF};
    return startsWith(file, 3, start, nullptr);
}

bool isPngFile(RandomAccessFile& file) {
    static const unsigned char signature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    return startsWith(file, 8, signature, nullptr);
}

}  // namespace imgio
}  // namespace lumo
