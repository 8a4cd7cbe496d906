#include "classic/params/ParamObject.h"

#include <wx/config.h>

void ParamObject::SetControl(DynamicControlInterface* control, bool temporary) {
    _control = control;
    _handle.reset();
    _active = true;
    _temporary = temporary;
    BackupVal();
}

void ParamObject::SetControl(const DynamicControlInterface::Handle& handle, bool temporary) {
    SetControl(nullptr, temporary);
    _handle = handle;
}

void ParamObject::ResetControl(bool restore) {
    _control = nullptr;
    _handle.reset();
    if (restore) {
        RestoreVal();
    }
    if (_temporary) {
        _active = false;
    }
}

long ParamObject::GetNameLength(const wxString& name) {
    return static_cast<long>(name.utf8_str().length() + 1);
}

void ParamObject::PushToControl(const wxString& name, int type, const void* value) const {
    if (DynamicControlInterface* control = GetControl(); _active && control) {
        control->SetDynamicValue(name, type, value);
    }
}

wxString ParamObject::ReadConfigText(wxConfigBase* config, const wxString& key) {
    wxString text;
    config->Read(key, &text);
    return text;
}
