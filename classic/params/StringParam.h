/*
 * Holds one text value on top of the shared single-value base and overrides the steps that handle
 * it: sizing and writing its block entry, writing the descriptor, reading back, pushing to a
 * control and saving to preferences.
 */
#pragma once

#include "classic/params/SingleValueParam.h"

// A text; its text form is the value itself. Controls receive it as UTF-8.
class StringParam : public SingleValueParam<StringParam, wxString, ParamTypeString> {
public:
    explicit StringParam(const wxString& value = wxString());

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
};
