#pragma once

#include "classic/params/ParamObject.h"

// A double. Its text form is read in the C locale, whatever the user's.
class DoubleParam : public ParamObject {
public:
    explicit DoubleParam(double value = 0.0);
    explicit DoubleParam(const wxString& text);

    int GetType() const override { return ParamTypeDouble; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new DoubleParam(*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    double GetValue() const { return *_value; }
    void SetValue(double value) { *_value = value; }

private:
    BackedUpValue<double> _value;
};
