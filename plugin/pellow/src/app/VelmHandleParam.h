#pragma once

#include "classic/params/ParamObject.h"
#include "plugin/pellow/src/filtermodule/LumoHost.h"

// The control-point handle of a filter: one `lumoVelmHandle`, of which only the fields its
// kind carries are stored, read and backed up.
//   kinds 1 to 4: every field; kind 5: x, y and size; kinds 6 to 8: x, y, brightness, red,
//   green, blue, extra and inking; any other kind: kind and active alone.
// Text: "(kind,active,...)" with, for kinds 1 to 4, x, y, size, brightness, contrast,
// saturation, red, green, blue, hue, warmth, extra, inking; for kind 5 x, y, size; for kinds
// 6 to 8 x, y, brightness, red, green, blue, extra, inking. Handles are never kept in the
// preferences.
class VelmHandleParam : public ParamObject {
public:
    static constexpr int kType = 21;

    // An all-zero handle (kind 0) when `handle` is null.
    explicit VelmHandleParam(const lumoVelmHandle* handle = nullptr);
    explicit VelmHandleParam(const wxString& text);

    int GetType() const override { return kType; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    // Handles have no scripting text.
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    int SetValue(const _ParamEntry* entry) override;
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override;
    void BackupVal() override;
    void RestoreVal() override;
    ParamObject* Copy() const override;
    // The handles are equal (HandleEquality.h).
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override {}

    // Copies the whole record; tells no control.
    int SetValue(const lumoVelmHandle* handle);
    // The held record itself, valid while the parameter lives.
    lumoVelmHandle* GetValue() { return &_value; }
    const lumoVelmHandle* GetValue() const { return &_value; }

    // Kind and active, then the fields the source's kind carries; nothing for a null pointer.
    static void CopyValue(const lumoVelmHandle* source, lumoVelmHandle* destination);
    static bool Same(const lumoVelmHandle& a, const lumoVelmHandle& b);

private:
    lumoVelmHandle _value{};
    lumoVelmHandle _backup{};
    bool _hasBackup = false;
};
