#pragma once

#include <memory>

#include "classic/params/ControlPoint.h"
#include "classic/params/ParamObject.h"

// One on-image control point, always the parameter's own deep copy. It has no
// preference form, never updates a control and keeps no backup. A parameter
// without a point (made empty, or from a text that does not parse) writes no
// entry and no descriptor text.
class ControlPointParam : public ParamObject {
public:
    ControlPointParam() = default;
    explicit ControlPointParam(const ControlPoint* point);
    explicit ControlPointParam(const wxString& text);

    int GetType() const override { return ParamTypeControlPoint; }
    long GetParamEntrySpace(const wxString& name) const override;
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override;
    // Refuses an entry whose control-value count is negative or runs past it.
    int SetValue(const _ParamEntry* entry) override;
    // Refuses a negative count; `update` has no effect.
    int SetValue(const wxString& text, bool update) override;
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override {}
    void BackupVal() override {}
    void RestoreVal() override {}
    ParamObject* Copy() const override;
    // Only the very same parameter: every parameter holds a point of its own.
    bool Equals(const ParamObject* other) const override { return other == this; }
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override {}
    void ReadFromConfig(wxConfigBase* config, const wxString& key) override {}

    ControlPoint* GetValue() const { return _point.get(); }
    // Holds a deep copy of `point`, which must not be null.
    int SetValue(const ControlPoint* point);

private:
    std::unique_ptr<ControlPoint> _point;
};
