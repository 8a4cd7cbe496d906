#include "classic/params/StringParam.h"

#include <cstring>

#include <wx/config.h>

#include "classic/params/ParamWriter.h"

StringParam::StringParam(const wxString& value) : SingleValueParam(value) {}

long StringParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, _value->utf8_str().length() + 1);
}

int StringParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    const wxScopedCharBuffer utf8 = _value->utf8_str();
    unsigned char* at = WriteEntryHead(entry, name, GetType(), IsActive(), utf8.length() + 1);
    std::memcpy(at, utf8.data(), utf8.length());
    at[utf8.length()] = 0;
    return 0;
}

int StringParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    writer->writeStringParam(name, *_value);
    return 0;
}

int StringParam::SetValue(const _ParamEntry* entry) {
    const uint64_t size = GetEntryValueSize(entry);
    const unsigned char* at = GetEntryValue(entry, size);
    // The value must end with its NUL inside the entry.
    if (size == 0 || !std::memchr(at, 0, size)) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    return SetValue(wxString::FromUTF8(reinterpret_cast<const char*>(at)), false);
}

int StringParam::SetValue(const wxString& text, bool update) {
    *_value = text;
    if (update && IsActive() && GetControl()) {
        UpdateControl(wxString(), GetControl());
    }
    return 0;
}

void StringParam::UpdateControl(const wxString& name, DynamicControlInterface* control) const {
    if (control) {
        const wxScopedCharBuffer utf8 = _value->utf8_str();
        control->SetDynamicValue(wxString(), GetType(), utf8.data());
    }
}

void StringParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    config->Write(key, *_value);
}
