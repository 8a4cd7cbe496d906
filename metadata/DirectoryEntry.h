#pragma once

#include <cstdint>

#include "metadata/ByteCursor.h"

// Raw 12-byte TIFF directory entries (16-bit tag, 16-bit field type, 32-bit count,
// 32-bit value or offset, all in the file's byte order) and raw byte reads through a cursor.
namespace lumo::metadata {

using RawEntry = uint8_t[12];

uint16_t entryTag(const uint8_t* entry, bool bigEndian);
uint16_t entryType(const uint8_t* entry, bool bigEndian);
uint32_t entryCount(const uint8_t* entry, bool bigEndian);
uint32_t entryValue(const uint8_t* entry, bool bigEndian);

// The size of a field type; 0 for an unknown one, which also sets `*result` to 6 when it
// is given and still 0.
uint32_t typeSize(uint32_t type, int32_t* result);

// Copies entry number `index` (12 bytes each from the cursor's position) without moving
// the cursor; false, and the cursor at CursorOverflow, when it does not lie in the range.
bool readEntry(const binary_parse::ByteCursor& cursor, uint32_t index, RawEntry& entry);

// `n` bytes at the cursor's position, byte by byte; false when one lies outside the range.
bool readRaw(const binary_parse::ByteCursor& cursor, uint8_t* out, uint32_t n);

}  // namespace lumo::metadata
