#include "classic/params/DynamicParametersCommon.h"

#include <cstdlib>
#include <cstring>

#include "classic/params/BoolParam.h"
#include "classic/params/ColorExtParam.h"
#include "classic/params/ColorParam.h"
#include "classic/params/ControlPointParam.h"
#include "classic/params/DoubleParam.h"
#include "classic/params/IntParam.h"
#include "classic/params/ParamWriter.h"
#include "classic/params/PointParam.h"
#include "classic/params/RectParam.h"
#include "classic/params/StringParam.h"

wxIMPLEMENT_DYNAMIC_CLASS(DynamicParametersCommon, DynamicParameters);

namespace {

void Push(const ParamObject* param, const wxString& name, int type, const void* value,
          bool update) {
    if (update && param->IsActive() && param->GetControl()) {
        param->GetControl()->SetDynamicValue(name, type, value);
    }
}

// The number at the start of an "int:" value, as sscanf's %d reads it: the
// digits that are there, 0 without any.
long ParseInteger(const char* text) {
    return static_cast<long>(std::strtoll(text, nullptr, 10));
}

}  // namespace

DynamicParametersCommon::DynamicParametersCommon(char*** handle, HandleProcs* procs, long size)
    : DynamicParameters() {
    Init(handle, procs, size);
}

bool DynamicParametersCommon::GetIntParam(const wxString& name, long* out) const {
    return GetValueOf<IntParam>(name, out);
}

bool DynamicParametersCommon::GetBoolParam(const wxString& name, bool* out) const {
    return GetValueOf<BoolParam>(name, out);
}

bool DynamicParametersCommon::GetDoubleParam(const wxString& name, double* out) const {
    return GetValueOf<DoubleParam>(name, out);
}

bool DynamicParametersCommon::GetColorParam(const wxString& name, wxColour* out) const {
    return GetValueOf<ColorParam>(name, out);
}

bool DynamicParametersCommon::GetColorExtParam(const wxString& name, stExtColourInfo* out) const {
    return GetValueOf<ColorExtParam>(name, out);
}

bool DynamicParametersCommon::GetPointParam(const wxString& name, wxPoint* out) const {
    return GetValueOf<PointParam>(name, out);
}

bool DynamicParametersCommon::GetSizeParam(const wxString& name, wxSize* out) const {
    return GetValueOf<SizeParam>(name, out);
}

bool DynamicParametersCommon::GetRectParam(const wxString& name, wxRect* out) const {
    return GetValueOf<RectParam>(name, out);
}

bool DynamicParametersCommon::GetStringParam(const wxString& name, wxString* out) const {
    return GetValueOf<StringParam>(name, out);
}

bool DynamicParametersCommon::GetControlPointParam(const wxString& name, ControlPoint** out) const {
    const ControlPointParam* held = FindKind<ControlPointParam>(name);
    if (!held || !held->GetValue()) {
        return false;
    }
    if (out) {
        *out = held->GetValue();
    }
    return true;
}

long DynamicParametersCommon::GetIntParam(const wxString& name) const {
    long value = 0;
    GetIntParam(name, &value);
    return value;
}

bool DynamicParametersCommon::GetBoolParam(const wxString& name) const {
    bool value = false;
    GetBoolParam(name, &value);
    return value;
}

double DynamicParametersCommon::GetDoubleParam(const wxString& name) const {
    double value = 0.0;
    GetDoubleParam(name, &value);
    return value;
}

wxColour DynamicParametersCommon::GetColorParam(const wxString& name) const {
    wxColour value(0, 0, 0, wxALPHA_OPAQUE);
    GetColorParam(name, &value);
    return value;
}

wxPoint DynamicParametersCommon::GetPointParam(const wxString& name) const {
    wxPoint value(0, 0);
    GetPointParam(name, &value);
    return value;
}

wxSize DynamicParametersCommon::GetSizeParam(const wxString& name) const {
    wxSize value(0, 0);
    GetSizeParam(name, &value);
    return value;
}

wxRect DynamicParametersCommon::GetRectParam(const wxString& name) const {
    wxRect value(0, 0, 0, 0);
    GetRectParam(name, &value);
    return value;
}

wxString DynamicParametersCommon::GetStringParam(const wxString& name) const {
    wxString value;
    GetStringParam(name, &value);
    return value;
}

ControlPoint* DynamicParametersCommon::GetControlPointParam(const wxString& name) const {
    ControlPoint* value = nullptr;
    GetControlPointParam(name, &value);
    return value;
}

void DynamicParametersCommon::SetIntParam(const wxString& name, long value, bool update) {
    SetValueOf<IntParam>(name, value, &value, update);
}

void DynamicParametersCommon::SetBoolParam(const wxString& name, bool value, bool update) {
    SetValueOf<BoolParam>(name, value, &value, update);
}

void DynamicParametersCommon::SetDoubleParam(const wxString& name, double value, bool update) {
    SetValueOf<DoubleParam>(name, value, &value, update);
}

void DynamicParametersCommon::SetColorParam(const wxString& name, const wxColour& value,
                                            bool update) {
    SetValueOf<ColorParam>(name, value, &value, update);
}

void DynamicParametersCommon::SetColorExtParam(const wxString& name, const stExtColourInfo* value,
                                               bool update) {
    if (ColorExtParam* held = FindKind<ColorExtParam>(name)) {
        held->SetValue(value);
        Push(held, name, ParamTypeColorExt, &held->GetValue(), update);
    } else if (!Find(name)) {
        Store(name, new ColorExtParam(value));
    }
}

void DynamicParametersCommon::SetPointParam(const wxString& name, const wxPoint& value,
                                            bool update) {
    PointParam* held = FindKind<PointParam>(name);
    if (!held) {
        if (!Find(name)) {
            Store(name, new PointParam(value));
        }
        return;
    }
    held->SetValue(value);
    if (!update) {
        return;
    }
    if (held->IsActive()) {
        Push(held, name, ParamTypePoint, &value, true);
    } else {
        UpdateAncestorControl(name, held, name);
    }
}

void DynamicParametersCommon::SetSizeParam(const wxString& name, const wxSize& value) {
    SetValueOf<SizeParam>(name, value, nullptr, false);
}

void DynamicParametersCommon::SetRectParam(const wxString& name, const wxRect& value) {
    SetValueOf<RectParam>(name, value, nullptr, false);
}

void DynamicParametersCommon::SetStringParam(const wxString& name, const wxString& value,
                                             bool update) {
    if (StringParam* held = FindKind<StringParam>(name)) {
        held->SetValue(value, false);
        const wxScopedCharBuffer utf8 = value.utf8_str();
        Push(held, name, ParamTypeString, utf8.data(), update);
    } else if (!Find(name)) {
        Store(name, new StringParam(value));
    }
}

void DynamicParametersCommon::SetControlPointParam(const wxString& name,
                                                   const ControlPoint* value) {
    if (!value) {
        return;
    }
    if (ControlPointParam* held = FindKind<ControlPointParam>(name)) {
        held->SetValue(value);
    } else if (!Find(name)) {
        Store(name, new ControlPointParam(value));
    }
}

void DynamicParametersCommon::SetIntParam(const wxString& name, const wxString& text) {
    SetFromText<IntParam>(name, text);
}

void DynamicParametersCommon::SetBoolParam(const wxString& name, const wxString& text) {
    SetFromText<BoolParam>(name, text);
}

void DynamicParametersCommon::SetDoubleParam(const wxString& name, const wxString& text) {
    SetFromText<DoubleParam>(name, text);
}

void DynamicParametersCommon::SetColorParam(const wxString& name, const wxString& text) {
    SetFromText<ColorParam>(name, text);
}

void DynamicParametersCommon::SetColorExtParam(const wxString& name, const wxString& text) {
    SetFromText<ColorExtParam>(name, text);
}

void DynamicParametersCommon::SetPointParam(const wxString& name, const wxString& text) {
    SetFromText<PointParam>(name, text);
}

void DynamicParametersCommon::SetSizeParam(const wxString& name, const wxString& text) {
    SetFromText<SizeParam>(name, text);
}

void DynamicParametersCommon::SetRectParam(const wxString& name, const wxString& text) {
    SetFromText<RectParam>(name, text);
}

void DynamicParametersCommon::SetControlPointParam(const wxString& name, const wxString& text) {
    SetFromText<ControlPointParam>(name, text);
}

void DynamicParametersCommon::SetCtrlIntParam(const wxString& name, long value) {
    IntParam* held = FindKind<IntParam>(name);
    if (!held || !held->IsActive() || !held->GetControl()) {
        return;
    }
    DynamicControlInterface* control = held->GetControl();
    control->SetDynamicValue(name, ParamTypeInt, &value);
    long reported = 0;
    if (control->GetDynamicValue(name, ParamTypeInt, &reported)) {
        held->SetValue(reported);
    }
}

ParamObject* DynamicParametersCommon::NewParameter(const _ParamEntry* entry) {
    switch (GetEntryType(entry)) {
        case ParamTypeInt:
            return FromEntry<IntParam>(entry);
        case ParamTypeBool:
            return FromEntry<BoolParam>(entry);
        case ParamTypeDouble:
            return FromEntry<DoubleParam>(entry);
        case ParamTypePoint:
            return FromEntry<PointParam>(entry);
        case ParamTypeSize:
            return FromEntry<SizeParam>(entry);
        case ParamTypeRect:
            return FromEntry<RectParam>(entry);
        case ParamTypeColor:
            return FromEntry<ColorParam>(entry);
        case ParamTypeString:
            return FromEntry<StringParam>(entry);
        case ParamTypeControlPoint:
            return FromEntry<ControlPointParam>(entry);
        case ParamTypeColorExt:
            return FromEntry<ColorExtParam>(entry);
        default:
            return DynamicParameters::NewParameter(entry);
    }
}

void DynamicParametersCommon::HandleDescriptor(ReadDescriptorProcs* procs, PIReadDescriptor token,
                                               DescriptorKeyID key, DescType type, int32 flags) {
    if (type != typeChar || ((key >> 24) & ~0x20u) != 'P') {
        DynamicParameters::HandleDescriptor(procs, token, key, type, flags);
        return;
    }
    Str255 pascal;
    std::memset(pascal, 0, sizeof pascal);
    if (procs->getStringProc(token, &pascal) != noErr) {
        return;
    }
    // Up to 255 characters and the NUL after them.
    char text[sizeof pascal + 1];
    std::memcpy(text, pascal + 1, pascal[0]);
    text[pascal[0]] = 0;
    char* equals = std::strchr(text, '=');
    if (!equals) {
        return;
    }
    *equals = 0;
    char* value = equals + 1;
    const auto starts = [&](const char* prefix) {
        return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
    };
    if (starts("int:")) {
        SetIntParam(wxString::FromUTF8(text + 4), ParseInteger(value), false);
        return;
    }
    if (starts("dbl:")) {
        FixParamStringFloat(value, false, -1);
        SetDoubleParam(wxString::FromUTF8(text + 4), ParseParamStringFloat(value), false);
        return;
    }
    if (starts("str:")) {
        SetStringParam(wxString::FromUTF8(text + 4), wxString::FromUTF8(value), false);
        return;
    }
    using TextSetter = void (DynamicParametersCommon::*)(const wxString&, const wxString&);
    static const struct {
        const char* prefix;
        TextSetter set;
    } kTextKinds[] = {{"col:", &DynamicParametersCommon::SetColorParam},
                      {"colx:", &DynamicParametersCommon::SetColorExtParam},
                      {"rect:", &DynamicParametersCommon::SetRectParam},
                      {"bool:", &DynamicParametersCommon::SetBoolParam},
                      {"pt:", &DynamicParametersCommon::SetPointParam},
                      {"sz:", &DynamicParametersCommon::SetSizeParam},
                      {"cp:", &DynamicParametersCommon::SetControlPointParam}};
    for (const auto& kind : kTextKinds) {
        if (starts(kind.prefix)) {
            (this->*kind.set)(wxString::FromUTF8(text + std::strlen(kind.prefix)),
                              wxString::FromUTF8(value));
            return;
        }
    }
}
