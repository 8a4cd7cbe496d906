#include "classic/params/DoubleParam.h"

#include <cstring>

#include <wx/config.h>

#include "classic/params/ByteOrder.h"
#include "classic/params/ParamWriter.h"

namespace {

constexpr size_t kValueSize = 8;

}  // namespace

DoubleParam::DoubleParam(double value) : SingleValueParam(value) {}

DoubleParam::DoubleParam(const wxString& text) : SingleValueParam(0.0) {
    SetValue(text, false);
}

long DoubleParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kValueSize);
}

int DoubleParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    uint64_t bits;
    std::memcpy(&bits, &*_value, sizeof bits);
    PutLE(WriteEntryHead(entry, name, GetType(), IsActive(), kValueSize), bits, kValueSize);
    return 0;
}

int DoubleParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    writer->writeDoubleParam(name, *_value);
    return 0;
}

int DoubleParam::SetValue(const _ParamEntry* entry) {
    const unsigned char* value = GetEntryValue(entry, kValueSize);
    if (!value) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    const uint64_t bits = GetLE(value, kValueSize);
    std::memcpy(&*_value, &bits, sizeof bits);
    return 0;
}

int DoubleParam::SetValue(const wxString& text, bool update) {
    double number = 0.0;
    if (!text.ToCDouble(&number)) {
        return -1;
    }
    *_value = number;
    if (update) {
        PushToControl(wxString(), GetType(), &*_value);
    }
    return 0;
}

void DoubleParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    config->Write(key, *_value);
}
