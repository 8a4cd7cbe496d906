// The walk over chains of TIFF directories and everything they point to: EXIF, GPS and
// interoperability directories, sub-directories, embedded blocks, the ICC profile, the
// maker note, thumbnails and the geometry of the embedded images.
#include <algorithm>
#include <vector>

#include "common/libs/stdlib/metadata/ByteOrder.h"
#include "metadata/DirectoryEntry.h"
#include "metadata/MetaDataParser.h"
#include "metadata/ParserCodes.h"

namespace lumo::metadata {

using binary_parse::ByteCursor;
using binary_parse::CursorOk;
using binary_parse::ImageFileDirectory;

namespace {

// Bounds the tile offsets and the tile byte counts of one image record, each list on its own and
// summed over all entries that append to it.
constexpr size_t kMaxTileEntries = 100000;
// Caps what one conversion is charged: an entry that claims 5,000,000 values costs 100,000 units
// of work.
constexpr uint32_t kMaxMappedCount = 100000;

// Counts the nesting of directory walks for as long as it lives.
class NestingGuard {
public:
    // Raises the caller's counter through the reference; the destructor lowers it again on
    // whichever return path leaves the walk.
    explicit NestingGuard(uint32_t& nesting) : nesting_(nesting) { ++nesting_; }
    ~NestingGuard() { --nesting_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    uint32_t& nesting_;
};

}  // namespace

// One directory entry on its way through the walk. walkDirectories fills index, directory, kind
// and raw; processEntry decodes the rest from raw into its own copy.
struct MetaDataParser::Entry {
    uint32_t index = 0;
    // Position of the directory's entry count within the data, with baseOffset_ already added.
    uint64_t directory = 0;
    // Kind of the directory that holds the entry. It selects the ImageRecord and stays the same
    // while the walk's running number k may rise.
    uint32_t kind = 0;
    RawEntry raw = {};
    uint16_t tag = 0;
    uint16_t type = 0;
    uint32_t count = 0;
    uint32_t value = 0;
    // Kept in 64 bits because a 32-bit count times an element size of up to 8 does not fit in 32.
    uint64_t byteCount = 0;
    // The value's bytes, limited to them when they all lie in the data.
    ByteCursor valueCursor;
};

namespace {

// A record field of SHORT or LONG type.
uint32_t readShortOrLong(const ByteCursor& cursor, uint32_t type, bool bigEndian, int32_t* result) {
    // Whatever is not SHORT takes the four-byte path, so callers must have the type decoded before
    // they get here.
    return type == binary_parse::TiffShort ? readUInt16(cursor, bigEndian, result)
                                           : readUInt32(cursor, bigEndian, result);
}

}  // namespace

// Follows a chain of directories from `offset` until a next-offset of 0, adding one
// ImageFileDirectory to `list` for each. Entries may call back into this method for nested
// directories, with nesting_, visited_ and the work budget shared by all levels. A `limit` of 0
// means no limit. On an error the list keeps what was gathered so far.
int32_t MetaDataParser::walkDirectories(const ByteCursor& data, uint64_t offset, uint32_t kind,
                                        uint64_t limit, std::vector<ImageFileDirectory>& list) {
    list.clear();
    if (nesting_ >= kMaxNesting) {
        return kRevisited;
    }
    // Created after the depth check, so a refused walk never touches the counter.
    const NestingGuard guard(nesting_);
    uint32_t k = kind;
    while (offset != 0) {
        list.emplace_back(bigEndian_ ? 1 : 0);
        const uint64_t p = baseOffset_ + offset;
        if (p > data.remainingLength()) {
            return kReadFailed;
        }
        // The key is the position in the underlying data, not the offset within this cursor. A
        // chain that loops back, or a nested pointer to a directory already walked, ends here
        // instead of recursing again.
        if (!visited_.insert(data.position() + p).second) {
            return kRevisited;
        }
        int32_t result = 0;
        const uint16_t n = read16(data, p, &result);
        if (result != 0) {
            return kReadFailed;
        }
        const ByteCursor entries = at(data, p + 2);
        Entry entry;
        entry.directory = p;
        entry.kind = k;
        // In a JPEG, a directory that contains tag 513 describes a thumbnail. The kind has to be
        // known before the first entry is processed, because entries ahead of 513 already use it
        // to pick their image record, hence a separate pass.
        if (formatCode_ == kFormatJpeg) {
            for (uint32_t i = 0; i < n; ++i) {
                if (!spendWork(1)) {
                    return kNoData;
                }
                if (!readEntry(entries, i, entry.raw)) {
                    return kReadFailed;
                }
                if (entryTag(entry.raw, bigEndian_) == 513) {
                    entry.kind = kThumbnailKind;
                }
            }
        }
        for (uint32_t i = 0; i < n; ++i) {
            if (!spendWork(1)) {
                return kNoData;
            }
            if (!readEntry(entries, i, entry.raw)) {
                return kReadFailed;
            }
            entry.index = i;
            // k goes in by reference: an entry that opens sub-directories raises it, which also
            // shifts the number of the next directory in this chain. Nested walks fill lists of
            // their own, so the reference to list.back() stays valid.
            result = processEntry(data, entry, k, limit, list.back());
            if (result != 0) {
                return result;
            }
        }
        // The first four bytes of the last entry are its tag and type. If both are zero, the chain
        // ends without the next-offset being read. With p = 8 and n = 3 that entry starts at 8 + 2
        // + 24 = 34.
        if (n == 0 || read32(data, p + 2 + 12 * uint64_t(n - 1), &result) == 0) {
            return 0;
        }
        // The next-offset follows the last entry: with p = 8 and n = 3 it is at 8 + 2 + 36 = 46.
        const uint32_t next = read32(data, p + 2 + 12 * uint64_t(n), &result);
        if (result != 0) {
            return kReadFailed;
        }
        // A next directory beyond the limit ends the chain as a success, keeping the directories
        // read so far.
        if (limit != 0 && next > limit) {
            return 0;
        }
        // Following directories count up from the current number: after 0 come 1, 2 and so on, and
        // the one after 9 gets kLateKind.
        k = next != 0 && k <= 8 ? k + 1 : kLateKind;
        offset = next;
    }
    return 0;
}

// Decodes one entry, stores its bytes in `directory`, then offers it in turn to the profile and
// maker note collectors, to recordImageTag and finally to mapEntry. A nonzero result ends the
// whole walk, while an entry of unknown type is skipped with 0.
int32_t MetaDataParser::processEntry(const ByteCursor& data, const Entry& raw, uint32_t& k,
                                     uint64_t limit, ImageFileDirectory& directory) {
    Entry entry = raw;
    entry.tag = entryTag(raw.raw, bigEndian_);
    entry.type = entryType(raw.raw, bigEndian_);
    entry.count = entryCount(raw.raw, bigEndian_);
    entry.value = entryValue(raw.raw, bigEndian_);
    if (entry.type == binary_parse::TiffIfd && entry.tag != 61440) {
        return 0;
    }
    const uint32_t size = typeSize(entry.type, nullptr);
    if (size == 0) {
        return 0;
    }
    entry.byteCount = uint64_t(size) * entry.count;
    // Values of up to four bytes sit in the entry itself, 8 bytes in: for a directory at 8 and
    // index 1 that is 8 + 2 + 12 + 8 = 30. Longer ones are found through the offset.
    const uint64_t position = entry.byteCount <= 4
                                  ? entry.directory + 2 + 12 * uint64_t(entry.index) + 8
                                  : entry.value + baseOffset_;
    entry.valueCursor = at(data, position);
    // A value that runs past the data is neither narrowed nor stored, but the entry still goes on
    // to the steps below, whose own reads report the failure.
    if (entry.valueCursor.remainingLength() >= entry.byteCount) {
        entry.valueCursor = entry.valueCursor.subCursor(0, entry.byteCount);
        // The budget covers stored copies only. Once it is used up, entries are still interpreted
        // through valueCursor but no longer added to the directory.
        if (directoryValueBytes_ + entry.byteCount <= kDirectoryValueBudget) {
            directoryValueBytes_ += entry.byteCount;
            directory.addEntry(entry.tag, entry.type, entry.count, uint32_t(position),
                               entry.valueCursor.extractBytes(0, entry.byteCount));
        }
    }

    switch (entry.tag) {
        case 273:
        case 29184:
            setInteger("exif:ThumbnailOffset", entry.value);
            break;
        case 279:
        case 514:
        case 29185:
            setInteger("exif:ThumbnailLength", entry.value);
            break;
        case 513:
            // The property gets the position findJpegStart returns, while recordImageTag keeps the
            // entry's plain value for the same tag.
            setInteger("exif:ThumbnailOffset", int64_t(findJpegStart(data, entry.value)));
            break;
        default:
            break;
    }

    int32_t result = 0;
    // The collectors return true when the tag is theirs, whether or not reading worked; success or
    // failure is in `result`.
    if (collectIccProfile(data, entry, &result) || collectMakerNote(data, entry, &result)) {
        return result;
    }
    bool mapAfter = false;
    // Tag 259, for example, ends here once recorded, while 256 is recorded and then also mapped to
    // a property. A failure ends the entry in both cases.
    if (recordImageTag(data, entry, &mapAfter, &result) && (result != 0 || !mapAfter)) {
        return result;
    }
    return mapEntry(data, entry, k, limit, directory);
}

// Handles the tags that lead to other structures or need a conversion of their own, then filters
// by directory kind, and looks up what is left in exifTable_ by tag. `k` is the running number of
// the calling walk, `d` the kind of the entry's own directory.
int32_t MetaDataParser::mapEntry(const ByteCursor& data, const Entry& entry, uint32_t& k,
                                 uint64_t limit, ImageFileDirectory& directory) {
    const uint32_t d = entry.kind;
    const ByteCursor& value = entry.valueCursor;
    std::vector<ImageFileDirectory> nested;
    int32_t result = 0;
    // Converting values is what crafted entries could repeat without end.
    auto convert = [&](const std::string& name, uint32_t index) -> int32_t {
        if (!spendWork(std::min(entry.count, kMaxMappedCount))) {
            return kNoData;
        }
        return record_.setFromReader(name, value, entry.type, entry.count, bigEndian_, index);
    };
    switch (entry.tag) {
        case 700: {
            // The offset is tried as big-endian whatever the file's order, then as little-endian
            // if it exceeds the data. In 50,000 bytes of data, 00 10 00 00 gives 1,048,576 first
            // and then 4096.
            uint32_t offset = readUInt32(entry.raw + 8, true);
            if (offset > totalSize_) {
                offset = readUInt32(entry.raw + 8, false);
            }
            // Charged by size, since the packet is scanned and parsed as text: 6400 bytes cost 100
            // units.
            if (!spendWork(std::min<uint64_t>(entry.byteCount, totalSize_) / 64)) {
                return kNoData;
            }
            return parseXmpPacket(data, offset, entry.byteCount);
        }
        case 29249:
            return walkDirectories(data, entry.value, d, limit, nested);
        case 33421:
            result = record_.setFromReader("exif:CFAPattern/exif:Columns", value, entry.type, 1,
                                           bigEndian_, 0);
            if (result == 0) {
                // The rows are the second value, two bytes after the columns.
                result = record_.setFromReader("exif:CFAPattern/exif:Rows", at(value, 2),
                                               entry.type, 1, bigEndian_, 0);
            }
            return result;
        case 33422:
            return convert("exif:CFAPattern/exif:Values", 0);
        case 33723:
            return parseIptc(data, entry.value);
        case 34377:
            return parsePhotoshopResources(data, entry.value);
        case 34665:
            result = walkDirectories(data, entry.value, kExifKind, limit, nested);
            if (result != 0) {
                return result;
            }
            // Tested after the nested walk, so a second EXIF directory has already been walked,
            // with its properties recorded, before it is refused; the first list is kept.
            if (!exifDirectories_.empty()) {
                return kRevisited;
            }
            exifDirectories_ = nested;
            return 0;
        case 34853:
            return walkDirectories(data, entry.value, kGpsKind, limit, nested);
        case 37724:
            return 0;
        case 40965:
            if (limit == 0 || entry.value <= limit) {
                return walkDirectories(data, entry.value, kInteroperabilityKind, limit, nested);
            }
            return 0;
        case 42036:
            return record_.setValue("aux:Lens", value.substring(0, value.stringLength()), 0, 1,
                                    true);
        case 50740:
            // Four BYTE values are taken together as one offset. The nested walk gets a new
            // number, which the calling walk then continues from.
            if (entry.type == binary_parse::TiffByte && entry.byteCount == 4 && entry.value != 0 &&
                k <= 8) {
                ++k;
                return walkDirectories(data, entry.value, k, limit, nested);
            }
            return 0;
        case 61440: {
            const uint32_t offset = readUInt32(value, bigEndian_, &result);
            if (result != 0) {
                return result;
            }
            // The nested directory keeps the kind of the one that points to it, so its tags go to
            // the same image record.
            return offset != 0 ? walkDirectories(data, offset, d, limit, nested) : 0;
        }
        case 61454:
            return convert("fuji:WB", 0);
        default:
            break;
    }

    // Comes after the switch, so the tags handled there are acted on even with an empty value.
    if ((formatCode_ == kFormatTiffVariant && d == 0 && entry.tag < 271) || entry.byteCount == 0) {
        return 0;
    }
    if (entry.tag == 330) {
        // Four bytes per offset; further sub-directories are ignored once k has passed 8.
        for (uint64_t j = 0; j < entry.byteCount / 4 && k <= 8; ++j) {
            const uint32_t offset = readUInt32(at(value, 4 * j), bigEndian_, &result);
            if (result != 0) {
                return result;
            }
            if (offset == 0) {
                continue;
            }
            // Each sub-directory gets its own number and with it its own image record. Starting
            // from k = 0, two of them become 1 and 2, and the next directory of the chain becomes
            // 3.
            ++k;
            result = walkDirectories(data, offset, k, limit, nested);
            if (result != 0) {
                return result;
            }
            // A successful walk from a nonzero offset leaves at least one directory in the list,
            // so front() exists. Further directories chained to it are not attached.
            directory.addSubDirectory(nested.front());
        }
        return 0;
    }
    if (d == kGpsKind && (entry.tag == 1 || entry.tag == 3)) {
        return convert(rowFor(exifTable_, entry.tag).name, 3);
    }
    // Has to come before the table lookup, which goes by tag number alone and does not know the
    // directory's kind.
    if (d == kInteroperabilityKind) {
        if (entry.tag == 1) {
            return record_.setValue("exif:InteroperabilityIndex",
                                    value.substring(0, value.stringLength()), 0, 1, true);
        }
        return 0;
    }
    // A thumbnail's size and similar values reach its image record but stop short of the named
    // properties, where they would mix with those of the main image.
    if (d == kThumbnailKind) {
        return 0;
    }
    const std::string& name = rowFor(exifTable_, entry.tag).name;
    return name.empty() ? 0 : convert(name, 0);
}

// Returns whether the tag is the ICC profile's. A later profile replaces an earlier one.
bool MetaDataParser::collectIccProfile(const ByteCursor& data, const Entry& entry,
                                       int32_t* result) {
    if (entry.tag != 34675) {
        return false;
    }
    if (entry.count != 0) {
        const ByteCursor profile = at(data, entry.value + baseOffset_);
        std::vector<uint8_t> bytes = profile.extractBytes(0, entry.count);
        // The status is tested after the extraction and before the move, so a profile that cannot
        // be read leaves the previous one in place.
        if (profile.status() != CursorOk) {
            *result = kNoData;
        } else {
            directoryProfile_ = std::move(bytes);
        }
    }
    return true;
}

// Works like collectIccProfile, but also keeps the position of the note; bytes and position are
// replaced together or not at all.
bool MetaDataParser::collectMakerNote(const ByteCursor& data, const Entry& entry, int32_t* result) {
    if (entry.tag != 37500) {
        return false;
    }
    if (entry.count != 0) {
        const uint64_t offset = entry.value + baseOffset_;
        const ByteCursor note = at(data, offset);
        std::vector<uint8_t> bytes = note.extractBytes(0, entry.count);
        if (note.status() != CursorOk) {
            *result = kNoData;
        } else {
            makerNote_ = std::move(bytes);
            makerNoteOffset_ = offset;
        }
    }
    return true;
}

// Puts image geometry into the record for the entry's directory kind. Returns false for tags it
// does not handle; otherwise `mapAfter` says whether the entry should also become a property.
bool MetaDataParser::recordImageTag(const ByteCursor& data, const Entry& entry, bool* mapAfter,
                                    int32_t* result) {
    ImageRecord& record = imageRecords_.at(entry.kind);
    const ByteCursor& value = entry.valueCursor;
    int32_t status = 0;
    auto field = [&]() { return readShortOrLong(value, entry.type, bigEndian_, &status); };
    // A strip or thumbnail position or size: the entry's value, or the first of its values.
    auto firstOf = [&]() {
        return entry.byteCount > 4 ? readUInt32(at(data, entry.value), bigEndian_, &status)
                                   : entry.value;
    };
    auto appendValues = [&](std::vector<uint32_t>& values) {
        // Refuses the whole entry rather than taking part of it: with 60,000 values present,
        // another 50,000 add nothing and give kNoData.
        if (values.size() + entry.count > kMaxTileEntries) {
            *result = kNoData;
            return;
        }
        const uint32_t size = entry.type == binary_parse::TiffShort ? 2 : 4;
        for (uint32_t i = 0; i < entry.count && status == 0; ++i) {
            values.push_back(
                readShortOrLong(at(value, uint64_t(size) * i), entry.type, bigEndian_, &status));
        }
    };
    *mapAfter = false;
    switch (entry.tag) {
        case 254:
            record.subfileTypes.push_back(field());
            *mapAfter = true;
            break;
        case 256:
        // The tags from 61441 to 61443 fill the same fields as 256 to 258 but are not mapped to
        // properties.
        case 61441:
            record.width = field();
            *mapAfter = entry.tag == 256;
            break;
        case 257:
        case 61442:
            record.height = field();
            *mapAfter = entry.tag == 257;
            break;
        case 258:
        case 61443:
            record.bitsPerSample = int32_t(field());
            *mapAfter = entry.tag == 258;
            break;
        case 259:
            record.compression = int32_t(field());
            break;
        case 262:
            record.photometricInterpretation = int32_t(field());
            *mapAfter = true;
            break;
        case 273:
        case 29184:
            record.offset = firstOf();
            break;
        case 274:
            record.orientation = int32_t(field());
            *mapAfter = true;
            break;
        case 279:
        case 514:
        case 29185:
            record.length = firstOf();
            break;
        case 322:
            record.tileWidth = int32_t(field());
            *mapAfter = true;
            break;
        case 323:
            record.tileLength = int32_t(field());
            *mapAfter = true;
            break;
        case 324:
            appendValues(record.tileOffsets);
            *mapAfter = true;
            break;
        case 325:
            appendValues(record.tileByteCounts);
            *mapAfter = true;
            break;
        case 513:
            record.offset = entry.value;
            break;
        case 29217:
            record.tag29217 = int32_t(readUInt32(value, bigEndian_, &status));
            break;
        // Moves the start forward and shortens the length by the same amount: offset 1000 and
        // length 500 with a skip of 20 become 1020 and 480. It builds on values from earlier
        // entries, because the offset and length tags assign and would overwrite the adjustment if
        // they came later.
        case 61447: {
            const uint32_t skip = readUInt32(value, bigEndian_, &status);
            record.offset += skip;
            record.length -= skip;
            break;
        }
        default:
            return false;
    }
    // Keeps a kNoData already set by appendValues instead of replacing it with kReadFailed.
    if (*result == 0 && status != 0) {
        *result = kReadFailed;
    }
    return true;
}

}  // namespace lumo::metadata
