#pragma once

#include <vector>

#include "classic/params/SingleValueParam.h"

// The applications' byte-block parameter (type 9): data the host dialog computes once per
// image and the sharpening engine reads back. Its entry in a parameter block holds, after
// the name and the active flag, the byte count L (8 bytes) and the bytes as they are; it
// has no text form, no control, no backup, and writes nothing to the preferences. Two
// byte blocks never compare equal, and a copy owns bytes of its own.
class MyBinaryParam : public SingleValueParam<MyBinaryParam, std::vector<unsigned char>, 9> {
public:
    explicit MyBinaryParam(const std::vector<unsigned char>& value = {});

    // A copy of `length` bytes; a null block or 0 makes it empty.
    void SetValue(const void* data, size_t length);
    const unsigned char* Data() const { return _value->data(); }
    size_t Length() const { return _value->size(); }

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter*, const wxString&) const override { return 0; }
    // Takes the flag and the bytes from an entry; -1, changing nothing, when L does not fit
    // inside the entry.
    int SetValue(const _ParamEntry* entry) override;
    void BackupVal() override {}
    void RestoreVal() override {}
    ParamObject* Copy() const override { return new MyBinaryParam(*_value); }
    bool Equals(const ParamObject*) const override { return false; }
    // No text form: -1, changing nothing.
    int SetValue(const wxString&, bool) override { return -1; }
    void UpdateControl(const wxString&, DynamicControlInterface*) const override {}
    void WriteToConfig(wxConfigBase*, const wxString&) const override {}
    void ReadFromConfig(wxConfigBase*, const wxString&) override {}
};
