#pragma once

#include <wx/colour.h>

#include "classic/params/ParamObject.h"

// A colour of 8-bit red, green and blue; every colour it builds has alpha 255.
// Made from a text that does not parse, it holds an unset colour, stored as black.
class ColorParam : public ParamObject {
public:
    explicit ColorParam(const wxColour& colour = wxColour());
    explicit ColorParam(const wxString& text);

    int GetType() const override { return ParamTypeColor; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new ColorParam(*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    const wxColour& GetValue() const { return *_value; }
    // Replaces the colour; tells no control.
    int SetValue(const wxColour& colour);

private:
    // The channels as numbers, black for an unset colour.
    void Channels(unsigned long rgb[3]) const;

    BackedUpValue<wxColour> _value;
};
