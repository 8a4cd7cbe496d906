#pragma once

#include "classic/params/ParamObject.h"

class PreviewChildObject;

// A pointer to an overlay object of the preview, not owned. It lives only for
// one call: it is never stored in the block (its entry size is 0), never written
// to a descriptor and has no text form.
class PreviewChildObjectParam : public ParamObject {
public:
    explicit PreviewChildObjectParam(PreviewChildObject* object = nullptr) : _object(object) {}

    int GetType() const override { return ParamTypePreviewChildObject; }
    long GetParamEntrySpace(const wxString& name) const override { return 0; }
    int WriteParamEntry(_ParamEntry* entry, const wxString& name) const override;
    int WriteParamToDescriptor(ParamWriter* writer, const wxString& name) const override {
        return 0;
    }
    int SetValue(const _ParamEntry* entry) override { return -1; }
    int SetValue(const wxString& text, bool update) override { return -1; }
    void UpdateControl(const wxString& name, DynamicControlInterface* control) const override {}
    void BackupVal() override {}
    void RestoreVal() override {}
    ParamObject* Copy() const override { return new PreviewChildObjectParam(_object); }
    bool Equals(const ParamObject* other) const override;
    void WriteToConfig(wxConfigBase* config, const wxString& key) const override {}

    PreviewChildObject* GetValue() const { return _object; }
    void SetValue(PreviewChildObject* object) { _object = object; }

private:
    PreviewChildObject* _object;
};
