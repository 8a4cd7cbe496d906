/*
 * Serialises small ICC profiles as big-endian bytes. The element builders each return one tag
 * element, opening with a four-character type and four zero bytes, and buildProfile joins header,
 * tag table and elements, filling in the total length last. Arguments are written as given without
 * validation, so tests can ask for bad values or patch single bytes afterwards; the byte offsets
 * used by those tests depend on the layouts here.
 */
#include "icc/tests/ProfileBuilder.h"

#include <cmath>
#include <cstring>

namespace lumo {
namespace icc {
namespace testing {

void put32(Bytes& bytes, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(uint8_t(value >> shift));
    }
}

void put16(Bytes& bytes, uint16_t value) {
    bytes.push_back(uint8_t(value >> 8));
    bytes.push_back(uint8_t(value));
}

void set32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = uint8_t(value >> (24 - 8 * i));
    }
}

// Signed 16.16 fixed point, rounded to the nearest 1/65536. Going through int32_t keeps negative
// values in two's complement: 1.0 gives 0x10000 and -0.5 gives 0xFFFF8000.
uint32_t fixed(double value) {
    return uint32_t(int32_t(std::lround(value * 65536.0)));
}

namespace {

// Copies exactly four characters without a terminator, so shorter names must be padded with
// spaces, as in "XYZ ".
void putText(Bytes& bytes, const char* text) {
    bytes.insert(bytes.end(), text, text + 4);
}

}  // namespace

Bytes buildProfile(const std::vector<Tag>& tags, const char* colorSpace,
                   const char* connectionSpace) {
    Bytes header(128, 0);
    std::memcpy(&header[8], "\x04\x30\x00\x00", 4);
    std::memcpy(&header[12], "mntr", 4);
    std::memcpy(&header[16], colorSpace, 4);
    std::memcpy(&header[20], connectionSpace, 4);
    std::memcpy(&header[36], "acsp", 4);
    Bytes table;
    put32(table, uint32_t(tags.size()));
    Bytes data;
    // Offsets count from the start of the profile: with 7 tags the first element lies at 128 + 4 +
    // 84 = 216.
    const size_t start = 128 + 4 + 12 * tags.size();
    // Declared outside the loop so that a tag with an empty element repeats the previous offset
    // and size. An empty first tag would be written with 0 for both.
    uint32_t offset = 0;
    uint32_t size = 0;
    for (const Tag& tag : tags) {
        if (!tag.element.empty()) {
            offset = uint32_t(start + data.size());
            // The size is taken before padding: a 97-byte element is listed as 97 but occupies
            // 100, which keeps the next one aligned.
            size = uint32_t(tag.element.size());
            data.insert(data.end(), tag.element.begin(), tag.element.end());
            data.resize((data.size() + 3) & ~size_t(3), 0);
        }
        putText(table, tag.signature.c_str());
        put32(table, offset);
        put32(table, size);
    }
    Bytes profile = header;
    profile.insert(profile.end(), table.begin(), table.end());
    profile.insert(profile.end(), data.begin(), data.end());
    set32(profile, 0, uint32_t(profile.size()));
    return profile;
}

Bytes descElement(const std::string& text) {
    Bytes e;
    putText(e, "desc");
    put32(e, 0);
    put32(e, uint32_t(text.size()));
    e.insert(e.end(), text.begin(), text.end());
    // The 12 bytes are the terminator (1), the Unicode language and count (8) and the ScriptCode
    // code and count (3); the 67 are the fixed ScriptCode text field.
    e.resize(e.size() + 12 + 67, 0);  // terminator, Unicode and ScriptCode parts
    return e;
}

Bytes mlucElement(const std::string& text) {
    Bytes e;
    putText(e, "mluc");
    put32(e, 0);
    put32(e, 1);
    put32(e, 12);
    put16(e, uint16_t('e' << 8 | 'n'));
    put16(e, uint16_t('U' << 8 | 'S'));
    put32(e, uint32_t(2 * text.size()));
    // The text starts after 16 bytes of element header and the single 12-byte record.
    put32(e, 28);
    for (char c : text) {
        put16(e, uint16_t(uint8_t(c)));
    }
    return e;
}

Bytes xyzElement(double x, double y, double z) {
    Bytes e;
    putText(e, "XYZ ");
    put32(e, 0);
    put32(e, fixed(x));
    put32(e, fixed(y));
    put32(e, fixed(z));
    return e;
}

Bytes curvElement(const std::vector<uint16_t>& entries) {
    Bytes e;
    putText(e, "curv");
    put32(e, 0);
    put32(e, uint32_t(entries.size()));
    for (uint16_t v : entries) {
        put16(e, v);
    }
    return e;
}

Bytes paraElement(uint16_t type, const std::vector<double>& parameters) {
    Bytes e;
    putText(e, "para");
    put32(e, 0);
    put16(e, type);
    put16(e, 0);
    for (double p : parameters) {
        put32(e, fixed(p));
    }
    return e;
}

// The layout is 12 bytes of header, a 36-byte matrix, two table lengths at offsets 48 and 50, then
// input tables, grid and output tables.
Bytes mft2Element(uint8_t grid) {
    Bytes e;
    putText(e, "mft2");
    put32(e, 0);
    e.push_back(3);
    e.push_back(3);
    e.push_back(grid);
    e.push_back(0);
    for (int i = 0; i < 9; ++i) {
        put32(e, i % 4 == 0 ? 0x10000 : 0);
    }
    put16(e, 2);
    put16(e, 2);
    for (int c = 0; c < 3; ++c) {
        put16(e, 0);
        put16(e, 0xFFFF);
    }
    for (int i = 0; i < grid; ++i) {
        for (int j = 0; j < grid; ++j) {
            for (int k = 0; k < grid; ++k) {
                for (int n : {i, j, k}) {
                    // The first channel varies slowest. A grid of 1 writes zeros instead of
                    // dividing by zero, and a grid of 0 writes no nodes.
                    put16(e, uint16_t(grid > 1 ? n * 65535 / (grid - 1) : 0));
                }
            }
        }
    }
    for (int c = 0; c < 3; ++c) {
        put16(e, 0);
        put16(e, 0xFFFF);
    }
    return e;
}

Bytes abElement(const char* type, uint8_t grid, uint8_t precision, bool withGrid) {
    Bytes e;
    putText(e, type);
    put32(e, 0);
    e.push_back(3);
    e.push_back(3);
    put16(e, 0);
    const uint32_t curves = 32;
    // Each identity curve is a 12-byte element with no entries, so the grid starts at 32 + 36 =
    // 68.
    const uint32_t gridOffset = curves + 3 * 12;
    put32(e, curves);                     // B curves
    put32(e, 0);                          // matrix
    put32(e, 0);                          // M curves
    // Without a grid only this offset becomes 0; the grid bytes are still appended.
    put32(e, withGrid ? gridOffset : 0);  // grid
    put32(e, curves);                     // A curves: the same identity curves
    for (int c = 0; c < 3; ++c) {
        const Bytes identity = curvElement({});
        e.insert(e.end(), identity.begin(), identity.end());
    }
    for (int i = 0; i < 16; ++i) {
        e.push_back(i < 3 ? grid : 0);
    }
    e.push_back(precision);
    e.resize(e.size() + 3, 0);
    const int points = grid;
    for (int i = 0; i < points; ++i) {
        for (int j = 0; j < points; ++j) {
            for (int k = 0; k < points; ++k) {
                for (int n : {i, j, k}) {
                    const double v = points > 1 ? double(n) / (points - 1) : 0.0;
                    // Other precisions than 1 store 16-bit values, so an invalid one is declared
                    // over well-formed data.
                    if (precision == 1) {
                        e.push_back(uint8_t(std::lround(v * 255)));
                    } else {
                        put16(e, uint16_t(std::lround(v * 65535)));
                    }
                }
            }
        }
    }
    return e;
}

std::vector<Tag> matrixProfileTags(const std::string& description) {
    // Tests address these tags by index, so their order matters. The green and blue curves are
    // empty and share the red one: replacing rTRC changes all three.
    return {
        {"desc", descElement(description)},
        {"rXYZ", xyzElement(0.4361, 0.2225, 0.0139)},
        {"gXYZ", xyzElement(0.3851, 0.7169, 0.0971)},
        {"bXYZ", xyzElement(0.1431, 0.0606, 0.7141)},
        {"rTRC", paraElement(0, {2.2})},
        {"gTRC", {}},
        {"bTRC", {}},
    };
}

}  // namespace testing
}  // namespace icc
}  // namespace lumo
