#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Lays out TIFF-structured EXIF blocks for the reader's tests.
class ExifBlock {
public:
    struct Entry {
        uint16_t tag;
        uint16_t type;
        uint32_t count;
        uint32_t value;  // the value field as a number in the block's byte order
    };

    explicit ExifBlock(bool bigEndian = false, size_t size = 256, uint32_t firstIfd = 8)
        : _big(bigEndian), _bytes(size, 0) {
        _bytes[0] = _bytes[1] = bigEndian ? 'M' : 'I';
        Put16(2, 42);
        Put32(4, firstIfd);
    }

    // An IFD at `offset` with its entries and the next-IFD offset after them.
    ExifBlock& Ifd(uint32_t offset, const std::vector<Entry>& entries, uint32_t next = 0) {
        Put16(offset, static_cast<uint16_t>(entries.size()));
        uint32_t at = offset + 2;
        for (const Entry& entry : entries) {
            Put16(at, entry.tag);
            Put16(at + 2, entry.type);
            Put32(at + 4, entry.count);
            Put32(at + 8, entry.value);
            at += 12;
        }
        Put32(at, next);
        return *this;
    }

    // An entry whose value bytes lie inside the field, in block order as given.
    static Entry Inline(uint16_t tag, uint16_t type, uint32_t count, const std::string& bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes.size() && i < 4; ++i) {
            value |= uint32_t(uint8_t(bytes[i])) << (8 * i);
        }
        return {tag, type, count, value};
    }

    ExifBlock& Bytes(uint32_t offset, const std::string& bytes) {
        for (size_t i = 0; i < bytes.size(); ++i) {
            _bytes.at(offset + i) = static_cast<unsigned char>(bytes[i]);
        }
        return *this;
    }
    void Put16(size_t at, uint16_t value) {
        _bytes.at(at + (_big ? 0 : 1)) = value >> 8;
        _bytes.at(at + (_big ? 1 : 0)) = value & 0xff;
    }
    void Put32(size_t at, uint32_t value) {
        Put16(at + (_big ? 0 : 2), value >> 16);
        Put16(at + (_big ? 2 : 0), value & 0xffff);
    }

    std::vector<unsigned char>& Data() { return _bytes; }
    std::string Text() const { return std::string(_bytes.begin(), _bytes.end()); }

private:
    bool _big;
    std::vector<unsigned char> _bytes;
};
