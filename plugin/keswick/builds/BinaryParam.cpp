#include "plugin/keswick/builds/BinaryParam.h"

#include <cstring>

#include "classic/params/ParamEntry.h"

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
    return EntrySpace(name, _value->size());
}

int MyBinaryParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), _value->size());
    if (!_value->empty()) {
        std::memcpy(at, _value->data(), _value->size());
    }
    return 0;
}

int MyBinaryParam::SetValue(const _ParamEntry* entry) {
    const uint64_t size = GetEntryValueSize(entry);
    const unsigned char* at = GetEntryValue(entry, size);
    if (size > 0 && !at) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    SetValue(at, size);
    return 0;
}
