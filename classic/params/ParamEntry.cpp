#include "classic/params/ParamEntry.h"

#include <cstring>

#include <wx/string.h>

#include "classic/params/ByteOrder.h"

namespace {

constexpr size_t kEntrySizeAt = 0;
constexpr size_t kNameLengthAt = 8;
constexpr size_t kTypeAt = 16;

}  // namespace

uint64_t GetEntrySize(const _ParamEntry* entry) {
    return GetLE(entry->bytes + kEntrySizeAt, 8);
}

uint64_t GetEntryNameLength(const _ParamEntry* entry) {
    return GetLE(entry->bytes + kNameLengthAt, 8);
}

int GetEntryType(const _ParamEntry* entry) {
    return entry->bytes[kTypeAt];
}

const char* GetEntryName(const _ParamEntry* entry) {
    return reinterpret_cast<const char*>(entry) + kParamEntryHeadSize;
}

bool GetEntryActive(const _ParamEntry* entry) {
    return GetEntryName(entry)[GetEntryNameLength(entry)] != 0;
}

uint64_t GetEntryValueSize(const _ParamEntry* entry) {
    const uint64_t used = kParamEntryHeadSize + GetEntryNameLength(entry) + 1;
    const uint64_t size = GetEntrySize(entry);
    return size > used ? size - used : 0;
}

const unsigned char* GetEntryValue(const _ParamEntry* entry, uint64_t size) {
    if (GetEntryValueSize(entry) < size) {
        return nullptr;
    }
    return reinterpret_cast<const unsigned char*>(GetEntryName(entry)) + GetEntryNameLength(entry) +
           1;
}

unsigned char* WriteEntryHead(_ParamEntry* entry, const wxString& name, int type, bool active,
                              size_t valueSize) {
    const wxScopedCharBuffer utf8 = name.utf8_str();
    const size_t nameLength = utf8.length() + 1;
    unsigned char* at = entry->bytes;
    PutLE(at + kEntrySizeAt, kParamEntryHeadSize + nameLength + 1 + valueSize, 8);
    PutLE(at + kNameLengthAt, nameLength, 8);
    std::memset(at + kTypeAt, 0, kParamEntryHeadSize - kTypeAt);
    at[kTypeAt] = static_cast<unsigned char>(type);
    at += kParamEntryHeadSize;
    std::memcpy(at, utf8.data(), nameLength - 1);
    at[nameLength - 1] = 0;
    at[nameLength] = active ? 1 : 0;
    return at + nameLength + 1;
}

void WriteUnstoredEntry(_ParamEntry* entry) {
    PutLE(entry->bytes + kEntrySizeAt, 0, 8);
}
