#include "classic/params/IntParam.h"

#include <cstdint>

#include <wx/config.h>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamWriter.h"

namespace {

constexpr size_t kValueSize = 8;

long CutTo32Bits(long value) {
    return static_cast<int32_t>(value);
}

}  // namespace

IntParam::IntParam(long value) : SingleValueParam(CutTo32Bits(value)) {}

IntParam::IntParam(const wxString& text) : SingleValueParam(0) {
    SetValue(text, false);
}

void IntParam::SetValue(long value) {
    *_value = CutTo32Bits(value);
}

long IntParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kValueSize);
}

int IntParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    PutLE(WriteEntryHead(entry, name, GetType(), IsActive(), kValueSize),
          static_cast<uint64_t>(*_value), kValueSize);
    return 0;
}

int IntParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    writer->writeIntParam(name, static_cast<int>(*_value));
    return 0;
}

int IntParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* value = GetEntryValue(entry, kValueSize);
    if (!value) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    *_value = GetLE32(value);
    return 0;
}

int IntParam::SetValue(const wxString& text, bool update) {
    long number = 0;
    if (!text.ToLong(&number, 10)) {
        return -1;
    }
    SetValue(number);
    if (update) {
        PushToControl(wxString(), GetType(), &*_value);
    }
    return 0;
}

void IntParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    config->Write(key, *_value);
}
