#include "metadata/DirectoryEntry.h"

#include <algorithm>

#include "common/libs/stdlib/metadata/ByteOrder.h"
#include "metadata/ImageFileDirectory.h"

namespace lumo::metadata {

uint16_t entryTag(const uint8_t* entry, bool bigEndian) {
    return readUInt16(entry, bigEndian);
}

uint16_t entryType(const uint8_t* entry, bool bigEndian) {
    return readUInt16(entry + 2, bigEndian);
}

uint32_t entryCount(const uint8_t* entry, bool bigEndian) {
    return readUInt32(entry + 4, bigEndian);
}

uint32_t entryValue(const uint8_t* entry, bool bigEndian) {
    return readUInt32(entry + 8, bigEndian);
}

uint32_t typeSize(uint32_t type, int32_t* result) {
    bool ok = true;
    const uint32_t size = binary_parse::sizeOfType(type, &ok);
    if (!ok && result && *result == 0) {
        *result = 6;
    }
    return size;
}

bool readRaw(const binary_parse::ByteCursor& cursor, uint8_t* out, uint32_t n) {
    for (uint32_t k = 0; k < n; ++k) {
        out[k] = cursor.byteAt(k);
    }
    return cursor.status() == binary_parse::CursorOk;
}

bool readEntry(const binary_parse::ByteCursor& cursor, uint32_t index, RawEntry& entry) {
    const std::vector<uint8_t> bytes = cursor.extractBytes(uint64_t(index) * 12, 12);
    if (cursor.status() != binary_parse::CursorOk) {
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), entry);
    return true;
}

}  // namespace lumo::metadata
