#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/TestFolder.h"

// Small writers of the binary structures the metadata tests feed the parser: bytes in
// either byte order, TIFF directories with their values, JPEG segments, and a temporary
// folder of the test's own.
namespace lumo::metadata {
class MetaDataParser;
}

namespace lumo::metadata::test {

using Bytes = std::vector<uint8_t>;

int32_t parse(MetaDataParser& parser, const Bytes& bytes);
// The parser's value of a property, empty when it has none.
std::string valueOf(const MetaDataParser& parser, const std::string& name);
bool holds(const MetaDataParser& parser, const std::string& name);

class ByteWriter {
public:
    explicit ByteWriter(bool bigEndian = false) : big_(bigEndian) {}

    ByteWriter& u8(uint32_t v);
    ByteWriter& u16(uint32_t v);
    ByteWriter& u32(uint32_t v);
    ByteWriter& text(const std::string& s);
    ByteWriter& bytes(const Bytes& b);
    void put32(size_t position, uint32_t v);
    size_t size() const { return data_.size(); }
    bool bigEndian() const { return big_; }
    const Bytes& data() const { return data_; }

private:
    bool big_;
    Bytes data_;
};

// One directory entry: the values are numbers of the field type (two per RATIONAL) or
// raw bytes; `count` and `offset` may be forced to craft broken entries.
struct TiffField {
    uint16_t tag = 0;
    uint16_t type = 0;
    std::vector<uint32_t> numbers;
    Bytes raw;
    int64_t count = -1;
    int64_t offset = -1;

    static TiffField ascii(uint16_t tag, const std::string& text);
    static TiffField shorts(uint16_t tag, std::vector<uint32_t> values);
    static TiffField longs(uint16_t tag, std::vector<uint32_t> values);
    static TiffField rationals(uint16_t tag, std::vector<uint32_t> pairs);
    static TiffField bytes(uint16_t tag, uint16_t type, Bytes values);
    TiffField& withCount(int64_t c) {
        count = c;
        return *this;
    }
    TiffField& withOffset(int64_t o) {
        offset = o;
        return *this;
    }
};

// A TIFF stream: the 8-byte header, then directories written one after the other, each
// followed by the values that do not fit into their entries. Offsets are from the
// header's start.
class TiffBuilder {
public:
    explicit TiffBuilder(bool bigEndian = false, uint16_t magic = 42);

    // Writes a directory at the end and returns its offset; the first one written becomes
    // the header's first directory unless `first` is false.
    uint32_t directory(const std::vector<TiffField>& fields, uint32_t next = 0, bool first = true);
    // Sets the next-directory offset of the directory at `directoryOffset`.
    void link(uint32_t directoryOffset, uint32_t next);
    ByteWriter& writer() { return out_; }
    Bytes bytes() const { return out_.data(); }

private:
    ByteWriter out_;
    bool haveFirst_ = false;
};

// A JPEG stream: SOI, a JFIF APP0, the segments, a start of scan and EOI.
struct Segment {
    uint16_t marker;
    Bytes payload;
};
Bytes jpeg(const std::vector<Segment>& segments);
// An APP1 EXIF segment over a TIFF stream.
Segment exifSegment(const Bytes& tiff);
Bytes concat(std::initializer_list<Bytes> parts);
Bytes asBytes(const std::string& s);

// A fresh folder of the test's own, removed with its contents.
class TempFolder {
public:
    std::string path(const std::string& name) const;
    std::string write(const std::string& name, const Bytes& bytes) const;

private:
    orvane_testing::TestFolder folder_{"metadata"};
};

}  // namespace lumo::metadata::test
