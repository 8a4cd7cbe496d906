// The segment walk of JPEG data: EXIF and XMP in APP1, ICC profile chunks in APP2,
// Photoshop resources in APP13.
#include <vector>

#include "metadata/MetaDataParser.h"
#include "metadata/ParserCodes.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;

// Steps p from marker to marker. The walk succeeds at a start-of-scan marker, or when the next
// position holds no 0xFF or lies past the end. Segment lengths are read in bigEndian_, which parse
// has set to true because FF D8 is not "II".
int32_t MetaDataParser::parseJpegSegments(const ByteCursor& data, uint64_t start) {
    const bool jpegBigEndian = bigEndian_;
    uint64_t p = start;
    while (true) {
        if (!spendWork(1)) {
            return kNoData;
        }
        int32_t result = 0;
        const uint16_t marker = read16(data, p, &result);
        if (result != 0) {
            return kReadFailed;
        }
        if (marker == 0xFFE1) {
            if (matchesAt(data, p + 4, "Exif") || matchesAt(data, p + 4, "exif")) {
                // The TIFF header starts 10 bytes in: marker 2, length 2, "Exif" with two zero
                // bytes 6.
                const ByteCursor header = at(data, p + 10);
                if (header.remainingLength() < 2) {
                    return kNoData;
                }
                const bool tiffBigEndian = !(header.byteAt(0) == 'I' && header.byteAt(1) == 'I');
                const uint16_t length = read16(data, p + 2, &result);
                // The segment length above is in JPEG order, while the directory offset below is
                // in TIFF order, so the switch has to sit between them.
                bigEndian_ = tiffBigEndian;
                const uint32_t first = read32(data, p + 14, &result);
                if (result == 0) {
                    baseOffset_ = p + 10;
                    std::vector<binary_parse::ImageFileDirectory> directories;
                    // The length counts its own 2 bytes and the 6 of the identifier, so a length
                    // of 100 leaves 92 TIFF bytes.
                    result = walkDirectories(data, first, kExifKind, length > 8 ? length - 8 : 0,
                                             directories);
                }
                // Must be undone even after a failed read, since the step to the next segment
                // reads its length in JPEG order.
                bigEndian_ = jpegBigEndian;
            } else {
                const uint16_t length = read16(data, p + 2, &result);
                if (result == 0) {
                    result = parseXmpPacket(data, p + 2, length);
                }
            }
            if (result != 0) {
                return result;
            }
        } else if (marker == 0xFFE2) {
            const ByteCursor identifier = at(data, p + 4);
            if (identifier.status() != CursorOk) {
                return kNoData;
            }
            if (identifier.compareString("ICC_PROFILE") == 0) {
                const uint16_t length = readUInt16(at(data, p + 2), true, &result);
                if (result != 0 || length < 16) {
                    return kNoData;
                }
                const ByteCursor chunk = at(data, p + 18);
                // The 16 bytes are the length field (2), the identifier with its zero (12) and the
                // chunk number and count (2); a length of 1040 yields 1024 profile bytes. Chunks
                // are joined in file order.
                const std::vector<uint8_t> bytes = chunk.extractBytes(0, length - 16);
                if (chunk.status() != CursorOk) {
                    return kNoData;
                }
                segmentProfile_.insert(segmentProfile_.end(), bytes.begin(), bytes.end());
            }
        } else if (marker == 0xFFED) {
            result = parsePhotoshopResources(data, p + 18);
            if (result != 0) {
                return result;
            }
        }
        // The start-of-image marker FF D8 has no length field, so the step over it is just 2
        // bytes.
        uint64_t next = p + 2;
        if (marker != 0xFFD8) {
            const uint16_t length = read16(data, p + 2, &result);
            if (result != 0) {
                return kReadFailed;
            }
            if (marker == 0xFFDA) {
                return 0;
            }
            next = p + 2 + length;
        }
        const ByteCursor following = at(data, next);
        if (following.byteAt(0) != 0xFF || following.status() != CursorOk) {
            return 0;
        }
        p = next;
    }
}

}  // namespace lumo::metadata
