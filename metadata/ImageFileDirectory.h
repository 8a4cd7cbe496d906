#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/metadata/ByteOrder.h"

namespace lumo::binary_parse {

// TIFF field type codes.
enum TiffType : uint32_t {
    TiffByte = 1,
    TiffAscii = 2,
    TiffShort = 3,
    TiffLong = 4,
    TiffRational = 5,
    TiffSByte = 6,
    TiffUndefined = 7,
    TiffSShort = 8,
    TiffSLong = 9,
    TiffSRational = 10,
    TiffFloat = 11,
    TiffDouble = 12,
    TiffIfd = 13,
};

// Bytes of one value of a field type; 0 for an unknown type, which also clears `*ok`
// when given (it is never set to true).
uint32_t sizeOfType(uint32_t type, bool* ok = nullptr);

// One TIFF Image File Directory in memory: its entries with their raw value bytes (in the
// file's byte order), the directories below it and the byte order (1: big-endian). The
// typed getters decode the bytes and leave their output untouched when they answer false.
class ImageFileDirectory {
public:
    struct Entry {
        uint32_t type = 0;
        uint32_t count = 0;
        uint32_t offset = 0;
        std::vector<uint8_t> value;
    };

    explicit ImageFileDirectory(int32_t byteOrder = 0) : byteOrder_(byteOrder) {}

    void addEntry(uint32_t tag, uint32_t type, uint32_t count, uint32_t offset,
                  std::vector<uint8_t> bytes);
    void addSubDirectory(const ImageFileDirectory& directory);

    const std::vector<ImageFileDirectory>& subDirectories() const { return subDirectories_; }
    const std::vector<uint32_t>& tagOrder() const { return tagOrder_; }
    const std::map<uint32_t, Entry>& entries() const { return entries_; }
    int32_t byteOrder() const { return byteOrder_; }

    bool has(uint32_t tag) const;
    const Entry* find(uint32_t tag) const;
    bool offsetAndLength(uint32_t tag, uint32_t type, uint32_t* offset, uint32_t* length) const;

    bool getBytes(uint32_t tag, std::vector<uint8_t>* out) const;
    bool getString(uint32_t tag, std::string* out) const;
    bool getUnsignedVector(uint32_t tag, std::vector<uint32_t>* out) const;
    bool getUnsigned(uint32_t tag, uint32_t* out) const;
    bool getRationalVector(uint32_t tag, std::vector<metadata::Rational>* out) const;
    bool getRational(uint32_t tag, metadata::Rational* out) const;
    bool getSignedRationalVector(uint32_t tag, std::vector<metadata::SignedRational>* out) const;
    bool getSignedRational(uint32_t tag, metadata::SignedRational* out) const;

private:
    std::map<uint32_t, Entry> entries_;
    std::vector<uint32_t> tagOrder_;
    std::vector<ImageFileDirectory> subDirectories_;
    int32_t byteOrder_;
};

}  // namespace lumo::binary_parse
