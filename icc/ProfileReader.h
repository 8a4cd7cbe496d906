#pragma once

#include <cstdint>
#include <memory>

#include "icc/ParsedProfile.h"

namespace lumo {
namespace icc {

// The bounded source while a profile is parsed. Every read is checked against `length`, the
// length the header declares (never more than the buffer); a read outside it yields 0 and
// marks the profile invalid, so parsing can go on and later checks may name the problem.
struct ProfileReader {
    const uint8_t* data = nullptr;
    uint64_t length = 0;
    bool valid = true;
    const char* message = nullptr;

    void fail(const char* why) {
        valid = false;
        message = why;
    }
    // True when `bytes` bytes from `offset` lie inside the profile; no message.
    bool fits(uint64_t offset, uint64_t bytes) const {
        return offset <= length && bytes <= length - offset;
    }
    uint32_t read32(uint64_t offset) {
        if (!fits(offset, 4)) {
            fail("Invalid offset");
            return 0;
        }
        const uint8_t* p = data + offset;
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
    uint16_t read16(uint64_t offset) {
        if (!fits(offset, 2)) {
            fail("Invalid offset");
            return 0;
        }
        return uint16_t(data[offset] << 8 | data[offset + 1]);
    }
    uint8_t read8(uint64_t offset) {
        if (!fits(offset, 1)) {
            fail("Invalid offset");
            return 0;
        }
        return data[offset];
    }
    int32_t readS15Fixed16(uint64_t offset) { return int32_t(read32(offset)); }
};

// One entry of the tag table.
struct TagEntry {
    uint32_t signature;
    uint32_t offset;
    uint32_t size;
};

// Largest profile the reader accepts, in bytes.
constexpr uint32_t kMaxProfileLength = 0x3FFFFF;

// Parses an ICC profile of `size` bytes; null when it is refused. The result owns every curve,
// lookup element and table, and frees them with itself. Reads nothing beyond `size`
// bytes. When `message` is given it receives the reason of a refusal (null for the silent ones).
std::unique_ptr<ParsedProfile> parseProfile(const uint8_t* bytes, uint64_t size,
                                            const char** message = nullptr);

// Lets RGB profiles that carry only lookup elements through without colorants and tone curves.
// Starts off for the process; nothing switches it off again.
void enableLutProfiles();
bool lutProfilesEnabled();

}  // namespace icc
}  // namespace lumo
