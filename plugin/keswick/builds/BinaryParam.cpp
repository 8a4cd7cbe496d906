/*
 * Moves a block of bytes into and out of a parameter entry as an 8-byte count followed by the
 * bytes. Sizing and writing both use 8 plus the block's length, 13 for five bytes, and must stay
 * in step, or the write would overrun the space reserved. Reading checks the count before it
 * changes the flag or the value.
 */
#include "plugin/keswick/builds/BinaryParam.h"

#include <cstring>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamEntry.h"

namespace {

constexpr size_t kLengthBytes = 8;

}  // namespace

MyBinaryParam::MyBinaryParam(const std::vector<unsigned char>& value) : SingleValueParam(value) {}

void MyBinaryParam::SetValue(const void* data, size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (bytes && length > 0) {
        _value->assign(bytes, bytes + length);
    } else {
        _value->clear();
    }
}

long MyBinaryParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kLengthBytes + _value->size());
}

int MyBinaryParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    unsigned char* at =
        WriteEntryHead(entry, name, GetType(), IsActive(), kLengthBytes + _value->size());
    PutLE(at, _value->size(), kLengthBytes);
    at += kLengthBytes;
    if (!_value->empty()) {
        std::memcpy(at, _value->data(), _value->size());
    }
    return 0;
}

int MyBinaryParam::SetValue(const _ParamEntry* entry) {
    // L is trusted only as far as the entry's own size reaches.
    const uint64_t room = GetEntryValueSize(entry);
    const unsigned char* at = GetEntryValue(entry, room);
    if (room < kLengthBytes || !at) {
        return -1;
    }
    const uint64_t length = GetLE(at, kLengthBytes);
    // The check above makes this subtraction safe from wrapping below zero. Adding 8 to `length`
    // instead could overflow for a huge count and let it pass. With 20 bytes of room, up to 12 are
    // accepted.
    if (length > room - kLengthBytes) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    SetValue(at + kLengthBytes, length);
    return 0;
}
