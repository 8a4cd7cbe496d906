#pragma once

#include "classic/host/ExtColourInfo.h"
#include "classic/params/SingleValueParam.h"

// An extended colour: display RGB and the components in its own colour mode.
// Text "r,g,b,MODE,components" with the mode words "RGB", "CMYK", "Gray", "LAB".
class ColorExtParam : public SingleValueParam<ColorExtParam, stExtColourInfo, ParamTypeColorExt> {
public:
    // A null record gives the all-zero record (RGB black).
    explicit ColorExtParam(const stExtColourInfo* info = nullptr);
    explicit ColorExtParam(const stExtColourInfo& info) : SingleValueParam(info) {}
    explicit ColorExtParam(const wxString& text);

    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;

    // Copies the record (all zero for null); tells no control.
    int SetValue(const stExtColourInfo* info);

    // The same mode, display RGB and the components the mode uses.
    static bool Same(const stExtColourInfo& a, const stExtColourInfo& b);
};
