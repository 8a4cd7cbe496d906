// Blocks that image files embed: Photoshop image resources, IPTC records and XMP packets,
// and the writer that puts properties into the XMP of a file.
#include <algorithm>
#include <vector>

#include "common/libs/stdlib/metadata/ByteOrder.h"
#include "metadata/MetaDataParser.h"
#include "metadata/ParserCodes.h"
#include "metadata/XMPInterface.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;

namespace {

// A resource of this size or larger ends the walk without an error.
constexpr uint32_t kMaxResourceSize = 65536;
constexpr uint16_t kThumbnailResource = 1036;
constexpr uint16_t kIptcResource = 1028;

// The array items of an XMP packet, collected until the next array begins.
struct PendingArray {
    std::string name;
    std::vector<std::string> items;
};

}  // namespace

// Steps from one resource to the next: signature at 0, number at 4, size at 8 and data at 12. Each
// round moves at least 12 bytes on, so the walk ends at the latest with the data.
int32_t MetaDataParser::parsePhotoshopResources(const ByteCursor& data, uint64_t offset) {
    uint64_t p = offset;
    while (true) {
        if (!matchesAt(data, p, "8BIM")) {
            const ByteCursor here = at(data, p);
            if (here.status() != CursorOk) {
                return kReadFailed;
            }
            // The walk has no length of its own: where no further resource fits, the data
            // has ended, and so has the walk.
            if (here.remainingLength() < 5) {
                return 0;
            }
            const ByteCursor next = at(data, p + 1);
            if (next.compareString("8BIM") != 0) {
                return next.status() != CursorOk ? kReadFailed : 0;
            }
            // Data of odd length may be followed by one padding byte. A resource at 100 with 5
            // bytes of data ends at 117, and the next signature may be at 118.
            p += 1;
        }
        int32_t result = 0;
        const uint16_t number = read16(data, p + 4, &result);
        const uint32_t size = read32(data, p + 8, &result);
        if (result != 0) {
            return kReadFailed;
        }
        if (size >= kMaxResourceSize) {
            return 0;
        }
        if (number == kThumbnailResource) {
            const uint64_t q = p + 12;
            const uint64_t start = findJpegStart(data, q);
            setInteger("exif:ThumbnailOffset", int64_t(start));
            // The length shrinks by whatever precedes the JPEG: with q = 1000, size 5000 and a
            // start of 1028 it is 4972.
            setInteger("exif:ThumbnailLength", int64_t(size + q - start));
        } else if (number == kIptcResource) {
            result = parseIptc(data, p + 12);
            if (result != 0) {
                return result;
            }
        }
        p += 12 + size;
    }
}

// Reads datasets laid out as marker 0x1C, record number, dataset number, two-byte big-endian
// length and text. The first position that does not look like this ends the list as a success.
int32_t MetaDataParser::parseIptc(const ByteCursor& data, uint64_t offset) {
    if (data.remainingLength() < offset) {
        return kReadFailed;
    }
    uint64_t p = offset;
    while (true) {
        const ByteCursor record = at(data, p);
        if (record.byteAt(0) != 0x1C || record.byteAt(1) == 0 || record.status() != CursorOk) {
            return 0;
        }
        if (!spendWork(1)) {
            return kNoData;
        }
        int32_t result = 0;
        // Record and dataset number form one key: record 2, dataset 25 gives 0x0219.
        const uint16_t key = readUInt16(at(record, 1), true, &result);
        const uint16_t length = readUInt16(at(record, 3), true, &result);
        if (result != 0) {
            return kReadFailed;
        }
        const std::string& name = rowFor(iptcTable_, key).name;
        // A property that already has a value is left alone, but the dataset is still stepped over
        // below.
        if (!record_.hasProperty(name)) {
            // A dataset is not terminated: its text ends with its length.
            ByteCursor text = at(record, 5);
            text = text.subCursor(0, std::min<uint64_t>(length, text.remainingLength()));
            result = record_.setFromReader(name, text, binary_parse::TiffAscii, length, true, 0);
            if (result != 0) {
                return result;
            }
        }
        p += 5 + uint64_t(length);
    }
}

// Looks for the start of the packet within `length` bytes, parses it and turns each path into a
// property. Array items are gathered first, because setValue needs the total count along with each
// index.
int32_t MetaDataParser::parseXmpPacket(const ByteCursor& data, uint64_t offset, uint64_t length) {
    if (length == 0) {
        return 0;
    }
    ByteCursor packet = at(data, offset);
    while (true) {
        const bool start =
            packet.byteAt(0) == '<' && (packet.byteAt(1) == '?' || packet.byteAt(1) == 'x');
        if (start || packet.status() != CursorOk) {
            break;
        }
        packet.advance(1);
        // `length` always counts the bytes left from the cursor on, so the text taken below ends
        // where the block ends. A block without any start is not an error.
        if (--length == 0) {
            return 0;
        }
    }
    const std::string text = packet.substring(0, length);
    if (packet.status() != CursorOk) {
        return kReadFailed;
    }
    XMPInterface xmp;
    if (int32_t result = xmp.parsePacket(text)) {
        return result;
    }
    const std::unique_ptr<XMPIterator> iterator = xmp.createIterator();
    if (!iterator) {
        return 0;
    }
    PendingArray pending;
    auto flush = [&]() {
        const uint32_t count = uint32_t(std::min<size_t>(pending.items.size(), UINT32_MAX));
        for (uint32_t j = 0; j < count; ++j) {
            if (int32_t result = record_.setValue(pending.name, pending.items[j], j, count, true)) {
                return result;
            }
        }
        pending.items.clear();
        return 0;
    };
    std::string path;
    std::string value;
    while (iterator->next(&path, &value)) {
        if (!spendWork(1)) {
            return kNoData;
        }
        if (path == "exif:Flash") {
            continue;
        }
        if (record_.hasProperty(path)) {
            // Values already recorded under tiff or exif names win over the packet; for other
            // names the packet's value replaces the old one.
            if (path.find("tiff") != std::string::npos || path.find("exif") != std::string::npos) {
                continue;
            }
            record_.removeProperty(path);
        }
        const size_t bracket = path.find('[');
        if (bracket != std::string::npos) {
            // A path that goes on with /? after the index is a qualifier of the item, such as its
            // language, not an item.
            if (path.find("]/?") != std::string::npos) {
                continue;
            }
            // Both "dc:creator[1]" and "dc:creator[2]" give "dc:creator". A change of this name
            // shows that the previous array is complete.
            const std::string array = path.substr(0, bracket);
            if (!pending.items.empty() && pending.name != array) {
                if (int32_t result = flush()) {
                    return result;
                }
            }
            pending.items.push_back(value);
            pending.name = array;
            continue;
        }
        if (int32_t result = record_.setValue(path, value, 0, 1, true)) {
            return result;
        }
    }
    // No further array follows the last one to trigger its flush, so it is written here.
    return pending.items.empty() ? 0 : flush();
}

// Starts with a fresh work budget, so the text is not charged for what an earlier parse used.
int32_t MetaDataParser::parseXmpText(const std::string& text) {
    workDone_ = 0;
    return parseXmpPacket(ByteCursor(text.data(), text.size()), 0, text.size());
}

// The properties are taken into record_ first and stay there even if writing the file fails.
bool MetaDataParser::writePropertiesToFile(const MetaData::PropertyMap& properties,
                                           const std::string& path) {
    record_.assignProperties(properties);
    XMPInterface xmp;
    if (xmp.parsePacket(std::string()) != 0) {
        return false;
    }
    // A file without XMP yet is the usual case for a freshly saved image: what counts is
    // that the properties were written.
    xmp.readFromFile(path);
    const bool set = xmp.setProperties(properties);
    // The file is written even when setting the properties reported a failure; the result is true
    // only if both succeeded.
    return xmp.writeToFile(path) && set;
}

}  // namespace lumo::metadata
