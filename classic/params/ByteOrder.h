/*
 * Converts integers to and from bytes with shifts, so the result does not depend on the machine's
 * own byte order; the fixed-width helpers wrap GetLE and PutLE.
 */
#pragma once

#include <cstdint>

// Little-endian integers at any address: the host parameter block is unaligned.

inline uint64_t GetLE(const unsigned char* at, int bytes) {
    uint64_t value = 0;
    // Starts at the last byte: 34 12 (hex) gives 0x12, then 0x1234.
    for (int i = bytes - 1; i >= 0; --i) {
        value = value << 8 | at[i];
    }
    return value;
}

inline void PutLE(unsigned char* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        at[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

inline int32_t GetLE32(const unsigned char* at) {
    return static_cast<int32_t>(GetLE(at, 4));
}
inline void PutLE32(unsigned char* at, int32_t value) {
    PutLE(at, static_cast<uint32_t>(value), 4);
}
inline int16_t GetLE16(const unsigned char* at) {
    return static_cast<int16_t>(GetLE(at, 2));
}
inline void PutLE16(unsigned char* at, int16_t value) {
    PutLE(at, static_cast<uint16_t>(value), 2);
}
