/*
 * Moves EXIF metadata between TIFF files by way of a small TIFF-structured block held in memory.
 * One direction parses a file's first and EXIF directories and lays them out afresh, the other
 * parses such a block and adds its EXIF directory to the end of an existing file. Both parse
 * through the same range-checked reader and write through the same directory builder, each of
 * which is told the byte order. Offsets are computed before the bytes they point at are written,
 * so the order of the parts is fixed.
 */
#include "host/image/TiffExif.h"

#include "host/image/ImageFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace orvane::host {
namespace {

constexpr std::uint16_t kExifPointer = 34665;
constexpr std::uint16_t kInteroperabilityPointer = 40965;
// Only these tags of the first directory are carried over; others, such as strip offsets, describe
// the pixels of the source file.
constexpr std::uint16_t kFirstDirectoryTags[] = {270, 271, 272, 305, 306, 315, 33432};
constexpr std::uint16_t kMaxEntries = 4096;
// A longer value drops its entry only, while too many entries refuse the whole directory. Both
// bound what a count read from the file can allocate.
constexpr std::uint32_t kMaxValueBytes = 1 << 20;

struct Entry {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::uint32_t count = 0;
    std::string value;  // raw bytes, in the file's byte order
};

// An unknown type gives 0, which makes readDirectory skip the entry.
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
    // The size is taken once, here. A stream that failed to open gets size 0, so its reads fail
    // and callers need no check of their own.
    explicit Reader(std::istream& file) : _file(file) {
        _file.seekg(0, std::ios::end);
        _size = _file ? static_cast<std::uint64_t>(_file.tellg()) : 0;
    }
    bool read(std::uint64_t offset, void* to, std::uint64_t bytes) {
        // Subtracting keeps the test from wrapping as offset + bytes could. With 100 bytes, a read
        // of 8 at 96 fails because 8 > 4, and the stream is left untouched for later reads.
        if (offset > _size || bytes > _size - offset) {
            return false;
        }
        _file.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(
            _file.read(static_cast<char*>(to), static_cast<std::streamsize>(bytes)));
    }
    std::uint16_t u16(const std::uint8_t* p) const {
        return _big ? std::uint16_t(p[0] << 8 | p[1]) : std::uint16_t(p[1] << 8 | p[0]);
    }
    std::uint32_t u32(const std::uint8_t* p) const {
        return _big ? std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                    : std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
    }
    void setBigEndian(bool big) { _big = big; }
    bool bigEndian() const { return _big; }

private:
    std::istream& _file;
    std::uint64_t _size = 0;
    bool _big = false;
};

// Fails only when the count or the table itself cannot be read; an entry with an unusable value is
// skipped and the rest are kept.
bool readDirectory(Reader& reader, std::uint32_t offset, std::vector<Entry>* entries) {
    std::uint8_t count[2];
    if (!reader.read(offset, count, 2)) {
        return false;
    }
    const std::uint16_t n = reader.u16(count);
    if (n > kMaxEntries) {
        return false;
    }
    std::vector<std::uint8_t> raw(std::size_t(n) * 12);
    if (!reader.read(offset + 2, raw.data(), raw.size())) {
        return false;
    }
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::uint8_t* e = &raw[i * 12];
        Entry entry;
        entry.tag = reader.u16(e);
        entry.type = reader.u16(e + 2);
        entry.count = reader.u32(e + 4);
        // Widened to 64 bits first: 536870913 values of 8 bytes would come out as 8 in 32 bits and
        // pass the limit.
        const std::uint64_t bytes = std::uint64_t(typeSize(entry.type)) * entry.count;
        if (bytes == 0 || bytes > kMaxValueBytes) {
            continue;
        }
        entry.value.resize(bytes);
        // Up to four bytes, such as two SHORTs, sit in the entry itself; for longer values, such
        // as one RATIONAL, the field holds their file offset.
        if (bytes <= 4) {
            std::copy(e + 8, e + 8 + bytes, entry.value.begin());
        } else if (!reader.read(reader.u32(e + 8), entry.value.data(), bytes)) {
            continue;
        }
        entries->push_back(std::move(entry));
    }
    return true;
}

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
                // The offset follows from what data already holds, so several directories can
                // share one data string when given the same dataOffset.
                u32(out, dataOffset + static_cast<std::uint32_t>(data.size()));
                data += e.value;
                // Padding keeps the next value on an even offset, as TIFF asks, given that
                // dataOffset is even.
                if (data.size() % 2) {
                    data += '\0';
                }
            }
        }
        // A zero link says that no further directory follows.
        u32(out, 0);
        return out;
    }

private:
    bool _big;
};

std::uint32_t directoryBytes(std::size_t entries) {
    return static_cast<std::uint32_t>(2 + 12 * entries + 4);
}

// Reads the header and the first and EXIF directories of a TIFF structure.
bool readExifDirectories(Reader& reader, std::uint8_t header[8], std::vector<Entry>* first,
                         std::vector<Entry>* exif) {
    if (!reader.read(0, header, 8) || header[0] != header[1] ||
        (header[0] != 'I' && header[0] != 'M')) {
        return false;
    }
    // The byte order must be set before the first u16 or u32, since the check for 42 already
    // depends on it.
    reader.setBigEndian(header[0] == 'M');
    if (reader.u16(header + 2) != 42) {
        return false;  // BigTIFF and others carry no classic EXIF pointer
    }
    if (!readDirectory(reader, reader.u32(header + 4), first)) {
        return false;
    }
    const auto pointer = std::find_if(first->begin(), first->end(), [](const Entry& e) {
        return e.tag == kExifPointer && e.value.size() == 4;
    });
    if (pointer == first->end() ||
        !readDirectory(reader,
                       reader.u32(reinterpret_cast<const std::uint8_t*>(pointer->value.data())),
                       exif)) {
        return false;
    }
    // These values are offsets into the source file and would point at unrelated bytes once the
    // directory is moved.
    exif->erase(std::remove_if(exif->begin(), exif->end(),
                               [](const Entry& e) {
                                   return e.tag == kInteroperabilityPointer ||
                                          e.tag == kExifPointer;
                               }),
                exif->end());
    return true;
}

// Reverses the byte order of each value of an entry.
void swapValues(Entry& e) {
    std::size_t unit = typeSize(e.type);
    // Reversing all eight bytes at once would also swap numerator and denominator.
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

std::vector<std::uint8_t> readTiffExif(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    Reader reader(file);
    std::uint8_t header[8];
    std::vector<Entry> first, exif;
    if (!readExifDirectories(reader, header, &first, &exif)) {
        return {};
    }
    std::vector<Entry> kept;
    for (const Entry& e : first) {
        if (std::find(std::begin(kFirstDirectoryTags), std::end(kFirstDirectoryTags), e.tag) !=
            std::end(kFirstDirectoryTags)) {
            kept.push_back(e);
        }
    }
    // The link goes in without a value, because the EXIF offset depends on how many entries are
    // kept, this one included.
    Entry link;
    link.tag = kExifPointer;
    link.type = 4;
    link.count = 1;
    kept.push_back(link);
    std::sort(kept.begin(), kept.end(),
              [](const Entry& a, const Entry& b) { return a.tag < b.tag; });

    const BlockWriter writer(reader.bigEndian());
    // The layout is header, first directory, EXIF directory, values. With 3 kept and 10 EXIF
    // entries, the EXIF directory starts at 8 + 42 = 50 and the values at 50 + 126 = 176.
    const std::uint32_t exifOffset = 8 + directoryBytes(kept.size());
    const std::uint32_t dataOffset = exifOffset + directoryBytes(exif.size());
    for (Entry& e : kept) {
        if (e.tag == kExifPointer) {
            e.value.clear();
            writer.u32(e.value, exifOffset);
        }
    }
    std::string data;
    // The byte-order mark and the 42 are taken over from the source; the first directory then
    // follows the header directly, at 8.
    std::string block(reinterpret_cast<const char*>(header), 4);
    writer.u32(block, 8);
    block += writer.directory(kept, dataOffset, data);
    block += writer.directory(exif, dataOffset, data);
    block += data;
    return std::vector<std::uint8_t>(block.begin(), block.end());
}

bool appendTiffExif(const std::string& path, const std::vector<std::uint8_t>& block) {
    std::istringstream blockStream(std::string(block.begin(), block.end()));
    Reader blockReader(blockStream);
    std::uint8_t blockHeader[8];
    std::vector<Entry> blockFirst, exif;
    if (!readExifDirectories(blockReader, blockHeader, &blockFirst, &exif) || exif.empty()) {
        return false;
    }

    // This mode neither creates nor truncates; a missing file shows up as the failed header read
    // below.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    Reader reader(file);
    std::uint8_t header[8], count[2];
    auto unreadable = [&] { return ImageFileError(path + ": cannot add the EXIF directory"); };
    if (!reader.read(0, header, 8) || header[0] != header[1]) {
        throw unreadable();
    }
    reader.setBigEndian(header[0] == 'M');
    const std::uint32_t firstOffset = reader.u32(header + 4);
    if (!reader.read(firstOffset, count, 2)) {
        throw unreadable();
    }
    const std::uint16_t n = reader.u16(count);
    // The four extra bytes are the link to the next directory, copied along so that further pages
    // stay reachable.
    std::vector<std::uint8_t> raw(std::size_t(n) * 12 + 4);
    if (!reader.read(firstOffset + 2, raw.data(), raw.size())) {
        throw unreadable();
    }
    // Only the EXIF values need swapping: the writer puts out tags, types and counts in the file's
    // order, and the raw first directory is in it already.
    if (reader.bigEndian() != blockReader.bigEndian()) {
        for (Entry& e : exif) {
            swapValues(e);
        }
    }

    // The EXIF directory and its values go at the end, then a copy of the first directory
    // with the link to it, which the header then names; the old first directory stays unused.
    file.seekp(0, std::ios::end);
    std::uint64_t end = static_cast<std::uint64_t>(file.tellp());
    // Directories start on an even offset: a file of 1001 bytes gets one zero, and the EXIF
    // directory begins at 1002.
    if (end % 2) {
        file.put('\0'), ++end;
    }
    const BlockWriter writer(reader.bigEndian());
    const auto exifOffset = static_cast<std::uint32_t>(end);
    std::string data;
    std::string tail = writer.directory(exif, exifOffset + directoryBytes(exif.size()), data);
    tail += data;
    // With two EXIF entries, one of them holding 8 bytes outside its entry, the copy starts at
    // 1002 + 30 + 8 = 1040.
    const auto firstCopy = static_cast<std::uint32_t>(exifOffset + tail.size());
    std::string directory;
    writer.u16(directory, static_cast<std::uint16_t>(n + 1));
    bool linked = false;
    // Runs one step past the last entry so that the link is still written when no tag is greater.
    // Among 256, 33432 and 34853 it goes before 34853, which keeps the tags ascending.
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
            directory.append(reinterpret_cast<const char*>(e), 12);
        }
    }
    directory.append(reinterpret_cast<const char*>(&raw[std::size_t(n) * 12]), 4);
    tail += directory;
    file.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    std::string pointer;
    writer.u32(pointer, firstCopy);
    // The header is changed last, so until then the file is still read through its old first
    // directory.
    file.seekp(4);
    file.write(pointer.data(), 4);
    // A stream keeps its failed state, so this one check also covers the writes before it.
    if (!file.flush()) {
        throw unreadable();
    }
    return true;
}

}  // namespace orvane::host
