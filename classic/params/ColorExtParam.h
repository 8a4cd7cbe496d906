#pragma once

#include "classic/host/ExtColourInfo.h"
#include "classic/params/ParamObject.h"

// An extended colour: display RGB and the components in its own colour mode.
// Text "r,g,b,MODE,components" with the mode words "RGB", "CMYK", "Gray", "LAB".
class ColorExtParam : public ParamObject {
public:
    // A null record gives the all-zero record (RGB black).
    explicit ColorExtParam(const stExtColourInfo* info = nullptr);
    explicit ColorExtParam(const wxString& text);

    int GetType() const override { return ParamTypeColorExt; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override { _value.Backup(); }
    void RestoreVal() override { _value.Restore(); }
    ParamObject* Copy() const override { return new ColorExtParam(&*_value); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override;
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override;

    const stExtColourInfo& GetValue() const { return *_value; }
    // Copies the record (all zero for null); tells no control.
    int SetValue(const stExtColourInfo* info);

private:
    BackedUpValue<stExtColourInfo> _value;
};
