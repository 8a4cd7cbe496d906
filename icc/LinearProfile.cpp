/*
 * Copies a profile's bytes, walks its tag table and overwrites tone curves in place with linear
 * ones, then parses the edited copy. No element changes size or position, so the table needs no
 * update, and the source profile stays untouched. Tags that share one element are harmless, since
 * a second rewrite yields the same bytes.
 */
#include "icc/LinearProfile.h"

#include <cstdint>
#include <vector>

namespace lumo {
namespace icc {
namespace {

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 |
           uint32_t(bytes[at + 2]) << 8 | uint32_t(bytes[at + 3]);
}

void write16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    bytes[at] = static_cast<uint8_t>(value >> 8);
    bytes[at + 1] = static_cast<uint8_t>(value);
}

void write32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    write16(bytes, at, value >> 16);
    write16(bytes, at + 2, value);
}

// Makes the curve of the tag at [offset, offset + size) linear.
void linearise(std::vector<uint8_t>& bytes, size_t offset, size_t size) {
    if (size < 12) {
        return;
    }
    const uint32_t type = read32(bytes, offset);
    if (type == 0x70617261 && size >= 16) {  // 'para'
        // Type 0 takes one parameter, so just the first is set, to 1.0 in s15Fixed16; any later
        // ones stay in the file unused.
        write16(bytes, offset + 8, 0);
        write32(bytes, offset + 12, 0x00010000);
    } else if (type == 0x63757276) {  // 'curv'
        const uint64_t count = read32(bytes, offset + 8);
        if (count == 0 || 12 + 2 * count > size) {
            return;
        }
        // A lone entry is a u8Fixed8 gamma, and returning here keeps count - 1 below from being
        // zero.
        if (count == 1) {
            write16(bytes, offset + 12, 0x0100);
            return;
        }
        for (uint64_t j = 0; j < count; ++j) {
            // Three entries become 0, 32767 and 65535.
            write16(bytes, offset + 12 + 2 * j, static_cast<uint32_t>(j * 65535 / (count - 1)));
        }
    }
}

}  // namespace

ColorProfile::Ptr makeLinearProfile(const ColorProfile::Ptr& profile) {
    if (!profile) {
        return {};
    }
    std::vector<uint8_t> bytes = profile->data();
    if (bytes.size() < 132) {
        return {};
    }
    const uint64_t tags = read32(bytes, 128);
    for (uint64_t i = 0; i < tags && 132 + 12 * (i + 1) <= bytes.size(); ++i) {
        const size_t entry = static_cast<size_t>(132 + 12 * i);
        const uint64_t offset = read32(bytes, entry + 4);
        const uint64_t size = read32(bytes, entry + 8);
        // Both values are 32-bit, so their 64-bit sum cannot wrap.
        if (offset + size <= bytes.size()) {
            linearise(bytes, static_cast<size_t>(offset), static_cast<size_t>(size));
        }
    }
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

}  // namespace icc
}  // namespace lumo
