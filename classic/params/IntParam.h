#pragma once

#include "classic/params/SingleValueParam.h"

// A 32-bit signed integer, held widened to 64 bits (what a control receives).
class IntParam : public SingleValueParam<IntParam, long, ParamTypeInt> {
public:
    explicit IntParam(long value = 0);
    explicit IntParam(const wxString& text);

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;

    // Stores the value cut to 32 bits.
    void SetValue(long value);
};
