#pragma once

#include <wx/colour.h>

#include "classic/params/SingleValueParam.h"

// A colour of 8-bit red, green and blue; every colour it builds has alpha 255.
// Made from a text that does not parse, it holds an unset colour, stored as black.
class ColorParam : public SingleValueParam<ColorParam, wxColour, ParamTypeColor> {
public:
    explicit ColorParam(const wxColour& colour = wxColour());
    explicit ColorParam(const wxString& text);

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;

    // Replaces the colour; tells no control.
    int SetValue(const wxColour& colour);

    // Both unset, or both set with the same channels and alpha.
    static bool Same(const wxColour& a, const wxColour& b);

private:
    // The channels as numbers, black for an unset colour.
    void Channels(unsigned long rgb[3]) const;
};
