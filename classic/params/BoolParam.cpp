/*
 * Converts a yes-or-no value between memory, a one-byte parameter entry, descriptor output, config
 * and text. Both text routes go through IsTrueText, and the entry routes share kValueSize, so the
 * space asked for, the byte written and the byte read agree. Of the setters here, the text one
 * alone calls PushToControl, and only on request.
 */
#include "classic/params/BoolParam.h"

#include <wx/config.h>

#include "classic/params/ParamWriter.h"

namespace {

constexpr size_t kValueSize = 1;

// Case counts and spaces are not trimmed: "True" and " 1" are false.
bool IsTrueText(const wxString& text) {
    return text == "1" || text == "true" || text == "yes";
}

}  // namespace

BoolParam::BoolParam(bool value) : SingleValueParam(value) {}

BoolParam::BoolParam(const wxString& text) : SingleValueParam(IsTrueText(text)) {}

long BoolParam::GetParamEntrySpace(const wxString& name) const {
    return EntrySpace(name, kValueSize);
}

int BoolParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    *WriteEntryHead(entry, name, GetType(), IsActive(), kValueSize) = *_value ? 1 : 0;
    return 0;
}

int BoolParam::WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const {
    writer->writeBoolParam(name, *_value);
    return 0;
}

int BoolParam::SetValue(const _ParamEntry* entry) {
    // A null result leaves both the active flag and the value as they were.
    const unsigned char* value = GetEntryValue(entry, kValueSize);
    if (!value) {
        return -1;
    }
    SetActive(GetEntryActive(entry));
    *_value = *value != 0;
    return 0;
}

int BoolParam::SetValue(const wxString& text, bool update) {
    *_value = IsTrueText(text);
    if (update) {
        PushToControl(wxString(), GetType(), &*_value);
    }
    return 0;
}

void BoolParam::WriteToConfig(wxConfigBase* config, const wxString& key) const {
    config->Write(key, *_value);
}
