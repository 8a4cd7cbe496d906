#pragma once

#include "classic/params/ParamObject.h"

// A Boolean; the texts "1", "true" and "yes" (exactly) are true, any other false.
class BoolParam : public ParamObject {
public:
    explicit BoolParam(bool value = false);
    explicit BoolParam(const wxString& text);

    int GetType() const override { return ParamTypeBool; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new BoolParam(*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    bool GetValue() const { return *_value; }
    void SetValue(bool value) { *_value = value; }

private:
    BackedUpValue<bool> _value;
};
