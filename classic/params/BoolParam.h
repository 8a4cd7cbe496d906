/*
 * Declares the Boolean parameter, which holds its value through SingleValueParam and overrides how
 * it is sized, stored in entries, described, parsed and saved to config.
 */
#pragma once

#include "classic/params/SingleValueParam.h"

// A Boolean; the texts "1", "true" and "yes" (exactly) are true, any other false.
class BoolParam : public SingleValueParam<BoolParam, bool, ParamTypeBool> {
public:
    explicit BoolParam(bool value = false);
    explicit BoolParam(const wxString& text);

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;

    // Changes the value alone; the active flag and the control are not told.
    void SetValue(bool value) { *_value = value; }
};
