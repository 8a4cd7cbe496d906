#pragma once

#include <cstddef>
#include <cstdint>

class wxString;

// The host parameter block: a head, then one entry per parameter, back to back
// and unaligned, little-endian. These records are byte layouts; their fields
// are read and written through the functions below.
//
// _ParamHead: totalSize (8 bytes: the size of the handle or buffer), usedSize
// (8: from the head to the end of the last entry), count (8: entries; readers
// take the low 32 bits, signed).
// _ParamEntry: entrySize (8: the whole entry), nameLength (8: N, the UTF-8 name
// plus its NUL), type (1), 7 reserved bytes, the name with its NUL, the active
// flag (1), then the value of the kind.
struct _ParamHead {
    unsigned char bytes[24];
};
struct _ParamEntry {
    unsigned char bytes[24];
};

constexpr size_t kParamHeadSize = sizeof(_ParamHead);
constexpr size_t kParamEntryHeadSize = sizeof(_ParamEntry);
// A writer leaves this much unused after the last entry.
constexpr size_t kParamBlockSlack = 8;

uint64_t GetEntrySize(const _ParamEntry* entry);
uint64_t GetEntryNameLength(const _ParamEntry* entry);
int GetEntryType(const _ParamEntry* entry);
const char* GetEntryName(const _ParamEntry* entry);
bool GetEntryActive(const _ParamEntry* entry);
// The value bytes after the active flag, or null when the entry holds fewer than
// `size` of them: a kind never reads beyond its entry.
const unsigned char* GetEntryValue(const _ParamEntry* entry, uint64_t size);
// The value bytes there are (the entry's size past name and flag).
uint64_t GetEntryValueSize(const _ParamEntry* entry);

// The readable length of a block of `available` bytes: the smallest of that, its used size and
// its total size (0 when it is shorter than its head).
uint64_t GetBlockLimit(const _ParamHead* block, size_t available);
// The entry at `at` when it frames a NUL-terminated name and its active flag inside `room`
// bytes and its size stays inside them; null otherwise. A reader stops at the first null.
const _ParamEntry* GetFramedEntry(const unsigned char* at, uint64_t room);

// Writes the common part of an entry for a value of `valueSize` bytes and
// returns where the value goes.
unsigned char* WriteEntryHead(_ParamEntry* entry, const wxString& name, int type, bool active,
                              size_t valueSize);
// Marks the place as holding no entry: a zero size lets the next entry take it,
// and the entry is not counted.
void WriteUnstoredEntry(_ParamEntry* entry);
