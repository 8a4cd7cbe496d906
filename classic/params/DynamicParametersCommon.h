#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include "classic/host/ExtColourInfo.h"
#include "classic/params/DynamicParameters.h"

class ControlPoint;

// The store's typed face: a getter and setter pair per kind, by dotted name.
// A name held with another kind is left alone by every setter and read as
// missing by every getter. Also makes the objects for block entries and reads
// the parameter texts of a played scripting descriptor.
class DynamicParametersCommon : public DynamicParameters {
public:
    DynamicParametersCommon() = default;
    DynamicParametersCommon(char*** handle, HandleProcs* procs, long size);

    bool GetIntParam(const wxString& name, long* out) const;
    bool GetBoolParam(const wxString& name, bool* out) const;
    bool GetDoubleParam(const wxString& name, double* out) const;
    bool GetColorParam(const wxString& name, wxColour* out) const;
    bool GetColorExtParam(const wxString& name, stExtColourInfo* out) const;
    bool GetPointParam(const wxString& name, wxPoint* out) const;
    bool GetSizeParam(const wxString& name, wxSize* out) const;
    bool GetRectParam(const wxString& name, wxRect* out) const;
    bool GetStringParam(const wxString& name, wxString* out) const;
    // The point stays owned by the parameter.
    bool GetControlPointParam(const wxString& name, ControlPoint** out) const;

    long GetIntParam(const wxString& name) const;
    bool GetBoolParam(const wxString& name) const;
    double GetDoubleParam(const wxString& name) const;
    wxColour GetColorParam(const wxString& name) const;
    wxPoint GetPointParam(const wxString& name) const;
    wxSize GetSizeParam(const wxString& name) const;
    wxRect GetRectParam(const wxString& name) const;
    wxString GetStringParam(const wxString& name) const;
    ControlPoint* GetControlPointParam(const wxString& name) const;

    // A missing name gets a new, inactive object; with `update` an active bound
    // object shows the new value.
    void SetIntParam(const wxString& name, long value, bool update);
    void SetBoolParam(const wxString& name, bool value, bool update);
    void SetDoubleParam(const wxString& name, double value, bool update);
    void SetColorParam(const wxString& name, const wxColour& value, bool update);
    void SetColorExtParam(const wxString& name, const stExtColourInfo* value, bool update);
    // An inactive point is shown through the nearest bound ancestor.
    void SetPointParam(const wxString& name, const wxPoint& value, bool update);
    void SetSizeParam(const wxString& name, const wxSize& value);
    void SetRectParam(const wxString& name, const wxRect& value);
    void SetStringParam(const wxString& name, const wxString& value, bool update);
    void SetControlPointParam(const wxString& name, const ControlPoint* value);

    // From text forms; a text that does not parse leaves a held value.
    void SetIntParam(const wxString& name, const wxString& text);
    void SetBoolParam(const wxString& name, const wxString& text);
    void SetDoubleParam(const wxString& name, const wxString& text);
    void SetColorParam(const wxString& name, const wxString& text);
    void SetColorExtParam(const wxString& name, const wxString& text);
    void SetPointParam(const wxString& name, const wxString& text);
    void SetSizeParam(const wxString& name, const wxString& text);
    void SetRectParam(const wxString& name, const wxString& text);
    void SetControlPointParam(const wxString& name, const wxString& text);

    // Lets the bound control of an active integer take the value and stores
    // what the control reports back (it may clamp it).
    void SetCtrlIntParam(const wxString& name, long value);

protected:
    ParamObject* NewParameter(const _ParamEntry* entry) override;
    void HandleDescriptor(ReadDescriptorProcs* procs, PIReadDescriptor token, DescriptorKeyID key,
                          DescType type, int32 flags) override;

    // The held object of that name when it is of the kind.
    template <class Kind>
    Kind* FindKind(const wxString& name) const;
    // Sets a held object of the kind from text, or stores a new one made from it.
    template <class Kind>
    void SetFromText(const wxString& name, const wxString& text);
    // Copies the value of a held object of the kind into `out` (when given).
    template <class Kind, class Out>
    bool GetValueOf(const wxString& name, Out* out) const;
    // Sets a held object of the kind, showing `shown` on its control with
    // `update`, or stores a new object of the value under a missing name.
    template <class Kind, class Value>
    void SetValueOf(const wxString& name, const Value& value, const void* shown, bool update);
    // The kind's object for an entry, or null when the entry does not hold one.
    template <class Kind>
    static ParamObject* FromEntry(const _ParamEntry* entry);

private:
    wxDECLARE_DYNAMIC_CLASS(DynamicParametersCommon);
};

template <class Kind>
Kind* DynamicParametersCommon::FindKind(const wxString& name) const {
    return dynamic_cast<Kind*>(Find(name));
}

template <class Kind>
void DynamicParametersCommon::SetFromText(const wxString& name, const wxString& text) {
    if (Kind* held = FindKind<Kind>(name)) {
        held->SetValue(text, false);
    } else if (!Find(name)) {
        Store(name, new Kind(text));
    }
}

template <class Kind, class Out>
bool DynamicParametersCommon::GetValueOf(const wxString& name, Out* out) const {
    const Kind* held = FindKind<Kind>(name);
    if (held && out) {
        *out = held->GetValue();
    }
    return held != nullptr;
}

template <class Kind, class Value>
void DynamicParametersCommon::SetValueOf(const wxString& name, const Value& value,
                                         const void* shown, bool update) {
    if (Kind* held = FindKind<Kind>(name)) {
        held->SetValue(value);
        if (update && held->IsActive() && held->GetControl()) {
            held->GetControl()->SetDynamicValue(name, held->GetType(), shown);
        }
    } else if (!Find(name)) {
        Store(name, new Kind(value));
    }
}

template <class Kind>
ParamObject* DynamicParametersCommon::FromEntry(const _ParamEntry* entry) {
    Kind* made = new Kind();
    if (made->SetValue(entry) != 0) {
        delete made;
        return nullptr;
    }
    return made;
}
