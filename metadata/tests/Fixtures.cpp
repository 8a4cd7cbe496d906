/*
 * Produces the byte streams the tests parse. ByteWriter splits numbers into bytes in its own
 * order, TiffBuilder lays directories out one after another on top of it, and jpeg wraps payloads
 * in segments that are big-endian whatever the payload uses. As streams only grow at the end, a
 * pointer to something later is written as 0 and overwritten afterwards, through put32 or link.
 * Linking this code in also registers the start and stop of the XMP toolkit around all tests.
 */
#include "metadata/tests/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "metadata/MetaDataParser.h"

namespace lumo::metadata::test {

namespace {

// The XMP toolkit stays initialised for the whole test program.
class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(MetaDataParser::initializeToolkit(), 0); }
    void TearDown() override { MetaDataParser::terminateToolkit(); }
};

// Registration runs during static initialisation, before the tests start. The test framework takes
// ownership of the object, so it must not be deleted here.
const ::testing::Environment* const s_toolkit =
    ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

// Gives the width of one written number, not of a whole value. A RATIONAL (5) is two numbers of 4
// bytes, so directory divides by 8 for its count. Unknown types count as single bytes, which lets
// a test store raw data under them.
uint32_t valueSize(uint16_t type) {
    switch (type) {
        case 3:
        case 8:
            return 2;
        case 4:
        case 5:
        case 9:
        case 10:
        case 11:
        case 13:
            return 4;
        default:
            return 1;
    }
}

}  // namespace

int32_t parse(MetaDataParser& parser, const Bytes& bytes) {
    return parser.parseBuffer(bytes.data(), bytes.size());
}

std::string valueOf(const MetaDataParser& parser, const std::string& name) {
    std::string text;
    parser.valueForName(name, text);
    return text;
}

// Tells an absent property from one with an empty value, which valueOf cannot do.
bool holds(const MetaDataParser& parser, const std::string& name) {
    MetaData::PropertyMap properties;
    parser.propertyMap(properties);
    return properties.count(name) != 0;
}

// Keeps only the low 8 bits. The wider writers rely on this and pass shifted values without
// masking.
ByteWriter& ByteWriter::u8(uint32_t v) {
    data_.push_back(uint8_t(v));
    return *this;
}

ByteWriter& ByteWriter::u16(uint32_t v) {
    return big_ ? u8(v >> 8).u8(v) : u8(v).u8(v >> 8);
}

// Built from halves, so the order applies at both levels: 0x01020304 gives 01 02 03 04 in
// big-endian and 04 03 02 01 in little-endian.
ByteWriter& ByteWriter::u32(uint32_t v) {
    return big_ ? u16(v >> 16).u16(v) : u16(v).u16(v >> 16);
}

ByteWriter& ByteWriter::text(const std::string& s) {
    data_.insert(data_.end(), s.begin(), s.end());
    return *this;
}

ByteWriter& ByteWriter::bytes(const Bytes& b) {
    data_.insert(data_.end(), b.begin(), b.end());
    return *this;
}

// Overwrites four bytes in place without growing the data or checking the range, so position + 4
// must not exceed size().
void ByteWriter::put32(size_t position, uint32_t v) {
    ByteWriter word(big_);
    word.u32(v);
    std::copy(word.data_.begin(), word.data_.end(), data_.begin() + position);
}

TiffField TiffField::ascii(uint16_t tag, const std::string& text) {
    TiffField f;
    f.tag = tag;
    f.type = 2;
    f.raw.assign(text.begin(), text.end());
    // The terminator is part of the value and its count: "Canon" is stored as 6 bytes, and an
    // empty text as 1.
    f.raw.push_back(0);
    return f;
}

namespace {

TiffField numberField(uint16_t tag, uint16_t type, std::vector<uint32_t> values) {
    TiffField f;
    f.tag = tag;
    f.type = type;
    f.numbers = std::move(values);
    return f;
}

}  // namespace

TiffField TiffField::shorts(uint16_t tag, std::vector<uint32_t> values) {
    return numberField(tag, 3, std::move(values));
}

TiffField TiffField::longs(uint16_t tag, std::vector<uint32_t> values) {
    return numberField(tag, 4, std::move(values));
}

// Takes a flat list of numerator and denominator in turn: {300, 1} is one value of 8 bytes, so its
// count becomes 1.
TiffField TiffField::rationals(uint16_t tag, std::vector<uint32_t> pairs) {
    return numberField(tag, 5, std::move(pairs));
}

// The values go out as they are, with no byte swapping and no terminator added.
TiffField TiffField::bytes(uint16_t tag, uint16_t type, Bytes values) {
    TiffField f;
    f.tag = tag;
    f.type = type;
    f.raw = std::move(values);
    return f;
}

TiffBuilder::TiffBuilder(bool bigEndian, uint16_t magic) : out_(bigEndian) {
    // The first-directory offset at position 4 stays 0 until directory fills it in.
    out_.text(bigEndian ? "MM" : "II").u16(magic).u32(0);
}

uint32_t TiffBuilder::directory(const std::vector<TiffField>& fields, uint32_t next, bool first) {
    const uint32_t start = uint32_t(out_.size());
    if (first && !haveFirst_) {
        out_.put32(4, start);
        haveFirst_ = true;
    }
    // The values are encoded before any entry is written, because an entry needs their size to
    // choose between holding them and pointing to them.
    std::vector<ByteWriter> values;
    for (const TiffField& f : fields) {
        ByteWriter value(out_.bigEndian());
        if (f.numbers.empty()) {
            value.bytes(f.raw);
        }
        for (uint32_t n : f.numbers) {
            if (valueSize(f.type) == 2) {
                value.u16(n);
            } else {
                value.u32(n);
            }
        }
        values.push_back(value);
    }
    out_.u16(uint32_t(fields.size()));
    // The first spilled value goes right behind the entry count, the entries and the next offset.
    // Two entries at 8 give 8 + 2 + 24 + 4 = 38.
    uint32_t spill = start + 2 + 12 * uint32_t(fields.size()) + 4;
    std::vector<size_t> spilled;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TiffField& f = fields[i];
        const uint32_t size = uint32_t(values[i].size());
        const uint32_t count =
            f.count >= 0 ? uint32_t(f.count) : size / (f.type == 5 ? 8 : valueSize(f.type));
        out_.u16(f.tag).u16(f.type).u32(count);
        // A forced offset replaces the value altogether: the value is neither put into the entry
        // nor appended.
        if (f.offset >= 0) {
            out_.u32(uint32_t(f.offset));
        } else if (size <= 4) {
            Bytes inline_ = values[i].data();
            // Short values are left-aligned and zero-filled in either byte order, so a big-endian
            // SHORT 6 becomes 00 06 00 00.
            inline_.resize(4, 0);
            out_.bytes(inline_);
        } else {
            out_.u32(spill);
            spilled.push_back(i);
            spill += size;
        }
    }
    out_.u32(next);
    // Must follow the order in which the offsets were handed out above. No alignment is added, so
    // the next directory may start at an odd offset.
    for (size_t i : spilled) {
        out_.bytes(values[i].data());
    }
    return start;
}

// Reads the entry count back from the stream to find the field behind the entries. For a directory
// at 8 with one entry that is 8 + 2 + 12 = 22.
void TiffBuilder::link(uint32_t directoryOffset, uint32_t next) {
    const Bytes& data = out_.data();
    const uint32_t n = out_.bigEndian() ? (data[directoryOffset] << 8) | data[directoryOffset + 1]
                                        : (data[directoryOffset + 1] << 8) | data[directoryOffset];
    out_.put32(directoryOffset + 2 + 12 * n, next);
}

Bytes jpeg(const std::vector<Segment>& segments) {
    ByteWriter out(true);
    out.u16(0xFFD8);
    out.u16(0xFFE0).u16(16).text(std::string("JFIF\0", 5)).bytes({1, 1, 0, 0, 1, 0, 1, 0, 0});
    for (const Segment& s : segments) {
        // A segment's length includes its own two bytes but not the marker. It is a 16-bit field,
        // so a payload may have at most 65533 bytes.
        out.u16(s.marker).u16(uint32_t(s.payload.size() + 2)).bytes(s.payload);
    }
    out.u16(0xFFDA).u16(8).bytes({3, 1, 0, 0, 0x3F, 0}).u16(0xFFD9);
    return out.data();
}

Segment exifSegment(const Bytes& tiff) {
    // TIFF offsets count from behind these six bytes. As the first segment, the TIFF stream starts
    // at file position 30.
    return {0xFFE1, concat({asBytes(std::string("Exif\0\0", 6)), tiff})};
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes asBytes(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

std::string TempFolder::path(const std::string& name) const {
    return folder_.file(name);
}

std::string TempFolder::write(const std::string& name, const Bytes& bytes) const {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream is closed on return, so the data has been flushed by the time the caller opens
    // the file.
    return file;
}

}  // namespace lumo::metadata::test
