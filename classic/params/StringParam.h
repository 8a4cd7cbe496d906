#pragma once

#include "classic/params/ParamObject.h"

// A text; its text form is the value itself. Controls receive it as UTF-8.
class StringParam : public ParamObject {
public:
    explicit StringParam(const wxString& value = wxString());

    int GetType() const override { return ParamTypeString; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new StringParam(*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    const wxString& GetValue() const { return *_value; }

private:
    BackedUpValue<wxString> _value;
};
