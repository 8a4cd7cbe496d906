// The camera raw containers that are not TIFF: CIFF heaps, RAF headers and MRW files.
#include <vector>

#include "metadata/MetaDataParser.h"
#include "metadata/MetaDataText.h"
#include "metadata/ParserCodes.h"
#include "metadata/StringConverter.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;

namespace {

constexpr uint32_t kMaxCiffEntries = 100;
constexpr uint32_t kNestedHeap = 13;

// The field type that bits 11 to 13 of a CIFF tag give.
uint32_t ciffValueType(uint16_t tag) {
    // The mask keeps bits 11 to 13 only: 0x0810 leaves 0x0800, which is ASCII, and 0x1810 leaves
    // 0x1800, which is LONG. Both 0x2800 and 0x3000 mark an entry whose value is another heap.
    switch (tag & 0x3800) {
        case 0x0000:
            return binary_parse::TiffByte;
        case 0x0800:
            return binary_parse::TiffAscii;
        case 0x1000:
            return binary_parse::TiffShort;
        case 0x1800:
            return binary_parse::TiffLong;
        case 0x2800:
        case 0x3000:
            return kNestedHeap;
        default:
            return 0;
    }
}

}  // namespace

// Reads one heap of `length` bytes that begins at `start` within `data`. The end of the heap
// points to its directory, a 16-bit count followed by 10-byte entries; known tags go to the record
// or the image records, and nested heaps are handled by recursion. The first failure ends the
// walk, also in the enclosing heaps, while values stored before it stay.
int32_t MetaDataParser::parseCiffHeap(const ByteCursor& data, uint64_t length, uint64_t start) {
    if (nesting_ >= kMaxNesting) {
        return kRevisited;
    }
    int32_t result = 0;
    // The last four bytes of a heap hold its directory offset. A heap of 2 bytes at 100 would make
    // the read below begin at 98, before the heap itself.
    if (length < 4) {
        return kReadFailed;
    }
    const uint32_t directoryOffset = read32(data, start + length - 4, &result);
    if (result != 0) {
        return kReadFailed;
    }
    const uint64_t directory = start + directoryOffset;
    if (directory >= data.remainingLength()) {
        return kReadFailed;
    }
    // The key adds the cursor's own position, because nested calls pass a cursor that has been
    // moved. The same directory is thus recognised from whichever heap leads to it, and heaps that
    // point at each other cannot loop.
    if (!visited_.insert(data.position() + directory).second) {
        return kRevisited;
    }
    const uint16_t count = read16(data, directory, &result);
    if (result != 0) {
        return kReadFailed;
    }
    if (count > kMaxCiffEntries) {
        return kBadValue;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Each entry costs one unit of the parser's work budget, which bounds the total over all
        // nested heaps and not just over this one.
        if (!spendWork(1)) {
            return kNoData;
        }
        // Two bytes of count come first, so entry 3 lies 32 bytes into the directory. Within an
        // entry the tag is at 0, the size at 2 and the offset at 6.
        const uint64_t entry = directory + 2 + 10 * uint64_t(i);
        const uint16_t tag = read16(data, entry, &result);
        const uint32_t size = read32(data, entry + 2, &result);
        const uint32_t offset = read32(data, entry + 6, &result);
        if (result != 0) {
            return kReadFailed;
        }
        const uint32_t type = ciffValueType(tag);
        ByteCursor value = at(data, start + offset);
        // The cursor is narrowed to the entry's bytes only when they are all there; otherwise it
        // keeps whatever remains of the data.
        if (value.remainingLength() >= size) {
            value = value.subCursor(0, size);
        }
        const bool isText = tag == 0x080A || tag == 0x0810;
        // Text is charged by its size as well, since its length has to be found by scanning the
        // bytes.
        if (isText && !spendWork(size)) {
            return kNoData;
        }
        switch (tag) {
            case 0x080A: {
                // This value holds two zero-terminated strings in a row. A make of 5 characters
                // ends at offset 5, so the model starts at offset 6.
                const uint64_t makeLength = value.stringLength();
                result = record_.setFromReader("tiff:Make", value, type, uint32_t(makeLength),
                                               bigEndian_, 0);
                if (result == 0) {
                    const ByteCursor model = at(value, makeLength + 1);
                    result = record_.setFromReader("tiff:Model", model, type,
                                                   uint32_t(model.stringLength()), bigEndian_, 0);
                }
                break;
            }
            case 0x0810:
                result = record_.setFromReader("dc:creator", value, type,
                                               uint32_t(value.stringLength()), bigEndian_, 0);
                break;
            case 0x1810: {
                // The value is a row of 32-bit numbers, and these are the byte offsets of the ones
                // that are kept; the number at offset 8 is passed over.
                static const std::pair<uint64_t, const char*> s_fields[] = {
                    {0, "tiff:ImageWidth"},
                    {4, "tiff:ImageLength"},
                    {12, "tiff:Orientation"},
                    {16, "tiff:BitsPerSample"}};
                for (const auto& [fieldOffset, name] : s_fields) {
                    result =
                        record_.setFromReader(name, at(value, fieldOffset), type, 1, bigEndian_, 0);
                    if (result != 0) {
                        // This leaves only the field loop; the check after the switch then returns
                        // the code.
                        break;
                    }
                }
                break;
            }
            case 0x2005:
                imageRecords_[2].offset = offset + start;
                imageRecords_[2].length = size;
                imageRecords_[2].bitsPerSample = 12;
                break;
            case 0x2007:
                imageRecords_[0].offset = offset + start;
                imageRecords_[0].length = size;
                imageRecords_[0].compression = 6;
                break;
            default:
                break;
        }
        if (result != 0) {
            return result;
        }
        if (type == kNestedHeap) {
            ++nesting_;
            // A nested heap's offset counts from the start of its parent, so the cursor moves to
            // the parent's start and `offset` becomes the new `start`. The entry's size serves as
            // the length that locates the nested directory offset.
            result = parseCiffHeap(at(data, start), size, offset);
            // The depth is restored before the result is looked at, so a failing heap leaves the
            // counter balanced.
            --nesting_;
            if (result != 0) {
                return result;
            }
        }
    }
    return 0;
}

// Locates the embedded JPEG and the sensor data through fixed big-endian header fields. The JPEG
// segments have to be parsed first, because the image sizes and the thumbnail position are then
// read back from the record. The sensor data is walked last, as TIFF directories.
int32_t MetaDataParser::parseRaf(const ByteCursor& data) {
    int32_t result = 0;
    ImageRecord& jpeg = imageRecords_[1];
    jpeg.offset = readUInt32(at(data, 84), true, &result);
    jpeg.length = readUInt32(at(data, 88), true, &result);
    if (result != 0) {
        return kReadFailed;
    }
    result = parseJpegSegments(data, jpeg.offset);
    if (result != 0) {
        return result;
    }
    std::string text;
    auto integer = [&](const char* name) {
        record_.getValue(name, text);
        return leadingInteger(text);
    };
    jpeg.width = uint32_t(integer("exif:PixelXDimension"));
    jpeg.height = uint32_t(integer("exif:PixelYDimension"));
    jpeg.orientation = integer("tiff:Orientation");
    imageRecords_[0].offset = uint32_t(integer("exif:ThumbnailOffset"));
    imageRecords_[0].length = uint32_t(integer("exif:ThumbnailLength"));
    ImageRecord& cfa = imageRecords_[2];
    cfa.offset = readUInt32(at(data, 100), true, &result);
    cfa.length = readUInt32(at(data, 104), true, &result);
    if (result != 0) {
        return kReadFailed;
    }
    const ByteCursor container = at(data, cfa.offset);
    // The byte order of the container is settled here, separately from the header fields, which
    // are big-endian in any case.
    if (readByteOrder(formatCode_, container) != 0) {
        return kNoData;
    }
    baseOffset_ = 0;
    std::vector<binary_parse::ImageFileDirectory> directories;
    return walkDirectories(container, 8, 2, cfa.length, directories);
}

int32_t MetaDataParser::parseMrw(const ByteCursor& data) {
    if (data.status() != CursorOk) {
        return kReadFailed;
    }
    int32_t result = record_.setValue("aux:Firmware", at(data, 16).substring(0, 8), 0, 1, true);
    if (result != 0) {
        return result;
    }
    // The copy is what moves, so the caller's cursor keeps its place.
    ByteCursor scan(data);
    uint64_t i = 0;
    while (true) {
        // Two bytes are compared at every single-byte step, so the marker is found at odd offsets
        // too. A failed read at the end of the data also ends the loop, and its code is what the
        // function returns.
        const uint16_t value = readUInt16(scan, bigEndian_, &result);
        if (result != 0 || value == 0xFFDB) {
            break;
        }
        scan.advance(1);
        ++i;
    }
    setInteger("exif:ThumbnailOffset", int64_t(i));
    return result;
}

}  // namespace lumo::metadata
