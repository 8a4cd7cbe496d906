/*
 * Lifts the EXIF of a TIFF file into a small standalone TIFF block, and grafts the EXIF directory
 * of such a block onto another TIFF file. Both directions parse alike: a Reader takes its byte
 * order from the header, readDirectory collects entries with their raw value bytes, and
 * BlockWriter lays them out again under new offsets. Values are copied as they lie, and swapValues
 * turns them only when block and target file differ in byte order. Appending writes the new data
 * first and the header's pointer last, so the old directory stays in force until then.
 */
#include "platform/imagefile/TiffExif.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/imagefile/ByteStream.h"
#include "platform/imagefile/FileError.h"

namespace orvane::imagefile {
namespace {

constexpr std::uint16_t kExifPointer = 34665;
constexpr std::uint16_t kInteroperabilityPointer = 40965;
// Only tags that describe the picture as a whole are taken. Others, such as strip offsets or the
// image size, would speak of pixels that the block does not hold.
constexpr std::uint16_t kFirstDirectoryTags[] = {270, 271, 272, 305, 306, 315, 33432};
// Checked before the table is allocated, so that readDirectory takes at most 4096 * 12 = 49152
// bytes for it.
constexpr std::uint16_t kMaxEntries = 4096;
constexpr std::uint32_t kMaxValueBytes = 1 << 20;
// All values together: more than a camera ever writes, and a bound on what entries that share
// one value can make of a small file.
constexpr std::uint64_t kMaxExifBytes = 16 << 20;

struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::string value;  // raw bytes, in the file's byte order
};

// Zero for an unknown type makes the byte count in readDirectory zero, and the entry is dropped,
// since the length of its value cannot be told.
std::uint32_t typeSize(std::uint16_t type) {
    switch (type) {
        case 1:
        case 2:
        case 6:
        case 7:
            return 1;  // BYTE, ASCII, SBYTE, UNDEFINED
        case 3:
        case 8:
            return 2;  // SHORT, SSHORT
        case 4:
        case 9:
        case 11:
            return 4;  // LONG, SLONG, FLOAT
        case 5:
        case 10:
        case 12:
            return 8;  // RATIONAL, SRATIONAL, DOUBLE
        default:
            return 0;
    }
}

// Range-checked reads of a file in its byte order.
class Reader {
public:
    using ReadAt = std::function<bool(std::uint64_t offset, void* to, std::size_t bytes)>;
    Reader(std::uint64_t size, ReadAt readAt) : _size(size), _readAt(std::move(readAt)) {}

    // Nothing to read (a directory of no entries) asks the source nothing: its buffer may be
    // null, which no copy may be handed.
    bool read(std::uint64_t offset, void* to, std::uint64_t bytes) const {
        // The offset is compared first so that the subtraction cannot wrap, as a sum of offset and
        // bytes could. With a size of 100, 8 bytes at offset 96 are refused because only 4 remain.
        return offset <= _size && bytes <= _size - offset &&
               (bytes == 0 || _readAt(offset, to, static_cast<std::size_t>(bytes)));
    }
    std::uint16_t u16(const std::uint8_t* p) const {
        return _big ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
    }
    std::uint32_t u32(const std::uint8_t* p) const {
        // The top byte is widened before its shift, since 0x80 or more shifted by 24 does not fit
        // a signed int.
        return _big ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                    : std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    // Has to be set before the first u16 or u32 of a file; until then numbers are read as
    // little-endian.
    void setBigEndian(bool big) { _big = big; }
    bool bigEndian() const { return _big; }

private:
    std::uint64_t _size;
    ReadAt _readAt;
    bool _big = false;
};

// The entries of the directory at `offset`, their values counted against `budget`: entries
// that cannot be read whole, or that the budget no longer covers, are left out.
std::optional<std::vector<Entry>> readDirectory(const Reader& reader, std::uint32_t offset,
                                                std::uint64_t& budget) {
    std::uint8_t count[2];
    if (!reader.read(offset, count, 2)) {
        return std::nullopt;
    }
    const std::uint16_t n = reader.u16(count);
    if (n > kMaxEntries) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> raw(std::size_t(n) * 12);
    // The sum is made in 64 bits so that an offset near 4 GiB does not wrap to the file's start. A
    // table cut short fails the whole directory, whereas a bad value costs only its own entry.
    if (!reader.read(std::uint64_t(offset) + 2, raw.data(), raw.size())) {
        return std::nullopt;
    }
    std::vector<Entry> entries;
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint8_t* e = &raw[i * 12];
        Entry entry;
        entry.tag = reader.u16(e);
        entry.type = reader.u16(e + 2);
        entry.count = reader.u32(e + 4);
        // In 32 bits, 0x20000001 rationals of 8 bytes would wrap to 8 and pass the limits below.
        const std::uint64_t bytes = std::uint64_t(typeSize(entry.type)) * entry.count;
        if (bytes == 0 || bytes > kMaxValueBytes || bytes > budget) {
            continue;
        }
        entry.value.resize(bytes);
        // A value of up to four bytes lies in the entry itself, from its first byte on in either
        // byte order; for a longer one the same field holds its offset in the file.
        if (bytes <= 4) {
            std::copy(e + 8, e + 8 + bytes, entry.value.begin());
        } else if (!reader.read(reader.u32(e + 8), entry.value.data(), bytes)) {
            continue;
        }
        // Charged only once the value is held, so skipped entries cost nothing, while entries that
        // point at the same bytes each pay for their copy.
        budget -= bytes;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Writes numbers in the chosen byte order, but appends entry values untouched: they must already
// be in that order.
class BlockWriter {
public:
    explicit BlockWriter(bool big) : _big(big) {}
    void u16(std::string& to, std::uint16_t v) const {
        const char b[2] = {char(v & 0xFF), char(v >> 8)};
        to += _big ? std::string{b[1], b[0]} : std::string{b[0], b[1]};
    }
    void u32(std::string& to, std::uint32_t v) const {
        for (int i = 0; i < 4; ++i) {
            to += char(v >> (_big ? 24 - 8 * i : 8 * i));
        }
    }
    // A directory at `offset` whose long values go to `data`, which starts at `dataOffset`.
    std::string directory(const std::vector<Entry>& entries, std::uint32_t dataOffset,
                          std::string& data) const {
        std::string out;
        u16(out, static_cast<std::uint16_t>(entries.size()));
        for (const Entry& e : entries) {
            u16(out, e.tag);
            u16(out, e.type);
            u32(out, e.count);
            if (e.value.size() <= 4) {
                std::string inline_ = e.value;
                inline_.resize(4, '\0');
                out += inline_;
            } else {
                // Counted from the start of `data`, which may already hold the values of an
                // earlier directory: with dataOffset 176 and 6 bytes in `data`, this value lies at
                // 182.
                u32(out, dataOffset + static_cast<std::uint32_t>(data.size()));
                data += e.value;
                // Padding to an even length keeps the next value on an even offset, as TIFF asks,
                // given an even dataOffset.
                if (data.size() % 2) {
                    data += '\0';
                }
            }
        }
        // A next-directory offset of zero ends the chain.
        u32(out, 0);
        return out;
    }

private:
    bool _big;
};

// The entry count, 12 bytes an entry and the next-directory offset: 3 entries take 42 bytes.
// Offsets are worked out from this before anything is written, so it must agree with
// BlockWriter::directory.
std::uint32_t directoryBytes(std::size_t entries) {
    return static_cast<std::uint32_t>(2 + 12 * entries + 4);
}

struct ExifDirectories {
    std::uint8_t header[8];
    std::vector<Entry> first;
    std::vector<Entry> exif;  // without links to further directories
};

// Reads the header and the first and EXIF directories of a TIFF structure, their values
// within kMaxExifBytes together.
std::optional<ExifDirectories> readExifDirectories(Reader& reader) {
    ExifDirectories d;
    std::uint8_t* header = d.header;
    if (!reader.read(0, header, 8) || header[0] != header[1] ||
        (header[0] != 'I' && header[0] != 'M')) {
        return std::nullopt;
    }
    // The number 42 is itself stored in the file's byte order, so the order is set before it is
    // read.
    reader.setBigEndian(header[0] == 'M');
    if (reader.u16(header + 2) != 42) {
        return std::nullopt;  // BigTIFF and others carry no classic EXIF pointer
    }
    // One budget serves both calls: what the first directory uses is no longer there for the EXIF
    // directory.
    std::uint64_t budget = kMaxExifBytes;
    std::optional<std::vector<Entry>> first = readDirectory(reader, reader.u32(header + 4), budget);
    if (!first) {
        return std::nullopt;
    }
    // The size test ensures the four bytes that u32 reads below; a pointer entry of another size
    // is passed over.
    const auto pointer = std::find_if(first->begin(), first->end(), [](const Entry& e) {
        return e.tag == kExifPointer && e.value.size() == 4;
    });
    if (pointer == first->end()) {
        return std::nullopt;
    }
    std::optional<std::vector<Entry>> exif = readDirectory(
        reader, reader.u32(reinterpret_cast<const std::uint8_t*>(pointer->value.data())), budget);
    if (!exif) {
        return std::nullopt;
    }
    // Both tags hold offsets into the source file, which mean nothing once the entries are moved
    // elsewhere.
    exif->erase(std::remove_if(exif->begin(), exif->end(),
                               [](const Entry& e) {
                                   return e.tag == kInteroperabilityPointer ||
                                          e.tag == kExifPointer;
                               }),
                exif->end());
    d.first = std::move(*first);
    d.exif = std::move(*exif);
    return d;
}

// Reverses the byte order of each value of an entry.
void swapValues(Entry& e) {
    std::size_t unit = typeSize(e.type);
    // Turning all 8 bytes would exchange numerator and denominator. By halves, 00 00 00 01 00 00
    // 00 02 becomes 01 00 00 00 02 00 00 00, still 1/2.
    if (e.type == 5 || e.type == 10) {
        unit = 4;  // a rational is two longs
    }
    if (unit < 2) {
        return;
    }
    for (std::size_t i = 0; i + unit <= e.value.size(); i += unit) {
        std::reverse(e.value.begin() + i, e.value.begin() + i + unit);
    }
}

}  // namespace

std::vector<std::uint8_t> readTiffExif(const ByteSource& file) {
    Reader reader(file.size(), [&file](std::uint64_t offset, void* to, std::size_t bytes) {
        return file.readAt(offset, to, bytes);
    });
    const std::optional<ExifDirectories> directories = readExifDirectories(reader);
    if (!directories) {
        return {};
    }
    const std::vector<Entry>& exif = directories->exif;
    std::vector<Entry> kept;
    for (const Entry& e : directories->first) {
        if (std::find(std::begin(kFirstDirectoryTags), std::end(kFirstDirectoryTags), e.tag) !=
            std::end(kFirstDirectoryTags)) {
            kept.push_back(e);
        }
    }
    // The link joins before sorting and sizing so that it is counted in the offsets; its value has
    // to wait until exifOffset is known.
    Entry link;
    link.tag = kExifPointer;
    link.type = 4;
    link.count = 1;
    kept.push_back(link);
    // TIFF wants the entries of a directory in ascending order of tag.
    std::sort(kept.begin(), kept.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });

    const BlockWriter writer(reader.bigEndian());
    // The block is header, first directory, EXIF directory, values. With 3 entries kept and 10 in
    // the EXIF directory, the latter starts at 8 + 42 = 50 and the values at 50 + 126 = 176.
    const std::uint32_t exifOffset = 8 + directoryBytes(kept.size());
    const std::uint32_t dataOffset = exifOffset + directoryBytes(exif.size());
    for (Entry& e : kept) {
        if (e.tag == kExifPointer) {
            e.value.clear();
            writer.u32(e.value, exifOffset);
        }
    }
    std::string data;
    std::string block(reinterpret_cast<const char*>(directories->header), 4);
    writer.u32(block, 8);
    // Both calls add to the same `data`, which must follow the two directories directly for the
    // offsets to hold.
    block += writer.directory(kept, dataOffset, data);
    block += writer.directory(exif, dataOffset, data);
    block += data;
    return std::vector<std::uint8_t>(block.begin(), block.end());
}

bool appendTiffExif(ByteSink& file, const std::vector<std::uint8_t>& block) {
    Reader blockReader(block.size(), [&block](std::uint64_t offset, void* to, std::size_t bytes) {
        std::memcpy(to, block.data() + offset, bytes);
        return true;
    });
    std::optional<ExifDirectories> directories = readExifDirectories(blockReader);
    if (!directories || directories->exif.empty()) {
        return false;
    }
    std::vector<Entry>& exif = directories->exif;

    Reader reader(file.size(), [&file](std::uint64_t offset, void* to, std::size_t bytes) {
        return file.readAt(offset, to, bytes);
    });
    std::uint8_t header[8], count[2];
    auto unreadable = [&] { return file.failure("the EXIF directory cannot be added"); };
    if (!reader.read(0, header, 8) || header[0] != header[1]) {
        throw unreadable();
    }
    reader.setBigEndian(header[0] == 'M');
    const std::uint32_t firstOffset = reader.u32(header + 4);
    if (!reader.read(firstOffset, count, 2)) {
        throw unreadable();
    }
    const std::uint16_t n = reader.u16(count);
    std::vector<std::uint8_t> raw(std::size_t(n) * 12 + 4);
    if (!reader.read(std::uint64_t(firstOffset) + 2, raw.data(), raw.size())) {
        throw unreadable();
    }
    // BlockWriter puts tags, types and counts in the file's order by itself; only the raw values
    // need turning.
    if (reader.bigEndian() != blockReader.bigEndian()) {
        for (Entry& e : exif) {
            swapValues(e);
        }
    }

    // The EXIF directory and its values go at the end, then a copy of the first directory
    // with the link to it, which the header then names; the old first directory stays unused.
    const std::uint64_t end = (file.size() + 1) / 2 * 2;
    const BlockWriter writer(reader.bigEndian());
    const auto exifOffset = static_cast<std::uint32_t>(end);
    std::string data;
    std::string tail = writer.directory(exif, exifOffset + directoryBytes(exif.size()), data);
    tail += data;
    // Even as well, since `end`, the directory's size and the padded values all are.
    const auto firstCopy = static_cast<std::uint32_t>(exifOffset + tail.size());
    std::string directory;
    writer.u16(directory, static_cast<std::uint16_t>(n + 1));
    bool linked = false;
    // One pass more than there are entries: the last, with no entry, places the link when no tag
    // is greater. Otherwise it goes before the first greater tag, which keeps the order ascending.
    for (std::uint16_t i = 0; i <= n; ++i) {
        const std::uint8_t* e = i < n ? &raw[i * 12] : nullptr;
        if (!linked && (!e || reader.u16(e) > kExifPointer)) {
            writer.u16(directory, kExifPointer);
            writer.u16(directory, 4);
            writer.u32(directory, 1);
            writer.u32(directory, exifOffset);
            linked = true;
        }
        if (e) {
            // Copied as it lies: the entry is in the file's own byte order, and its offsets still
            // point at data that has not moved.
            directory.append(reinterpret_cast<const char*>(e), 12);
        }
    }
    // The old next-directory offset is kept, so that further pages stay reachable.
    directory.append(reinterpret_cast<const char*>(&raw[std::size_t(n) * 12]), 4);
    tail += directory;
    // Offsets are 32 bits: what would end past 4 GiB cannot be linked.
    if (end + tail.size() > UINT32_MAX) {
        throw file.failure("with its EXIF directory the TIFF file would exceed 4 GiB");
    }
    std::string pointer;
    writer.u32(pointer, firstCopy);
    // The header is changed only after the tail is written; if that fails, it still names the old
    // first directory.
    if (!file.writeAt(end, tail.data(), tail.size()) || !file.writeAt(4, pointer.data(), 4)) {
        throw file.failure();
    }
    return true;
}

}  // namespace orvane::imagefile
