#pragma once

#include "classic/params/ParamObject.h"

// A 32-bit signed integer, held widened to 64 bits (what a control receives).
class IntParam : public ParamObject {
public:
    explicit IntParam(long value = 0);
    explicit IntParam(const wxString& text);

    int GetType() const override { return ParamTypeInt; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new IntParam(*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    long GetValue() const { return *_value; }
    // Stores the value cut to 32 bits.
    void SetValue(long value);

private:
    BackedUpValue<long> _value;
};
