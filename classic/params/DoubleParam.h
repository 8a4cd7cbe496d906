#pragma once

#include "classic/params/SingleValueParam.h"

// A double. Its text form is read in the C locale, whatever the user's.
class DoubleParam : public SingleValueParam<DoubleParam, double, ParamTypeDouble> {
public:
    explicit DoubleParam(double value = 0.0);
    explicit DoubleParam(const wxString& text);

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;

    void SetValue(double value) { *_value = value; }
};
