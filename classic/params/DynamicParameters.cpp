#include "classic/params/DynamicParameters.h"

#include "classic/params/IntParam.h"
#include "classic/params/ParamObject.h"

wxIMPLEMENT_ABSTRACT_CLASS(DynamicParameters, wxObject);

DynamicParameters::DynamicParameters() = default;

DynamicParameters::DynamicParameters(char*** handle, HandleProcs* procs, long size) {
    Init(handle, procs, size);
}

DynamicParameters::~DynamicParameters() {
    WriteBack();
    Clear();
}

void DynamicParameters::Init(char*** handle, HandleProcs* procs, long size) {
    _handle = handle;
    _handleProcs = procs;
    _result = 0;
    if (!handle || !procs) {
        _result = filterBadParameters;
        return;
    }
    if (!*handle) {
        *handle = procs->newProc(static_cast<int32>(size));
        if (!*handle) {
            _result = memFullErr;
        }
        return;
    }
    Load(handle, procs);
}

void DynamicParameters::Load(char*** handle, HandleProcs* procs) {
    if (!handle || !procs || !*handle) {
        return;
    }
    const int32 size = procs->getSizeProc(*handle);
    Ptr block = procs->lockProc(*handle, true);
    if (!block) {
        return;
    }
    ReadParameters(reinterpret_cast<const _ParamHead*>(block), size > 0 ? size : 0, false);
    procs->unlockProc(*handle);
}

void DynamicParameters::Clear() {
    for (auto& entry : _params) {
        delete entry.second;
    }
    _params.clear();
}

ParamObject* DynamicParameters::Find(const wxString& name) const {
    const auto found = _params.find(name);
    return found == _params.end() ? nullptr : found->second;
}

void DynamicParameters::Store(const wxString& name, ParamObject* param) {
    ParamObject*& slot = _params[name];
    if (slot != param) {
        delete slot;
    }
    slot = param;
}

bool DynamicParameters::Delete(const wxString& name) {
    const auto found = _params.find(name);
    if (found == _params.end()) {
        return false;
    }
    delete found->second;
    _params.erase(found);
    return true;
}

void DynamicParameters::Copy(const wxString& name, const ParamObject* param) {
    if (!param) {
        return;
    }
    ParamObject* copy = param->Copy();
    if (copy) {
        Store(name, copy);
    }
}

bool DynamicParameters::Equals(const wxString& name, const ParamObject* param) const {
    const ParamObject* held = Find(name);
    return param && held && held->Equals(param);
}

bool DynamicParameters::Rename(const wxString& oldName, const wxString& newName) {
    const auto found = _params.find(oldName);
    if (found == _params.end()) {
        return false;
    }
    if (oldName == newName) {
        return true;
    }
    ParamObject* param = found->second;
    _params.erase(found);
    Store(newName, param);
    return true;
}

bool DynamicParameters::SetParamControl(const wxString& name, DynamicControlInterface* control,
                                        bool temporary) {
    ParamObject* param = Find(name);
    if (!param) {
        param = new IntParam(0L);
        Store(name, param);
    }
    param->SetControl(control, temporary);
    return true;
}

bool DynamicParameters::SetParamControl(const wxString& name,
                                        const DynamicControlInterface::Handle& control,
                                        bool temporary) {
    ParamObject* param = Find(name);
    if (!param || !control) {
        return false;
    }
    param->SetControl(control, temporary);
    return true;
}

bool DynamicParameters::ResetParamControl(const wxString& name) {
    if (ParamObject* param = Find(name)) {
        param->ResetControl(false);
    }
    return true;
}

DynamicControlInterface* DynamicParameters::GetParamControl(const wxString& name) const {
    const ParamObject* param = Find(name);
    return param ? param->GetControl() : nullptr;
}

void DynamicParameters::EnableParamControl(const wxString& name, bool enable) {
    const ParamObject* param = Find(name);
    if (param && param->GetControl()) {
        param->GetControl()->DynamicControlEnable(enable);
    }
}

bool DynamicParameters::SetParamValue(const wxString& name, const wxString& text,
                                      bool updateControl, bool propagate) {
    ParamObject* param = Find(name);
    if (!param) {
        return false;
    }
    param->SetValue(text, updateControl && !propagate);
    if (updateControl && propagate) {
        UpdateAncestorControl(name, param, name);
    }
    return true;
}

void DynamicParameters::UpdateAncestorControl(const wxString& name, const ParamObject* param,
                                              const wxString& start) const {
    wxString candidate = start;
    while (true) {
        const ParamObject* holder = Find(candidate);
        if (holder && holder->IsActive() && holder->GetControl()) {
            param->UpdateControl(name, holder->GetControl());
            return;
        }
        candidate = candidate.BeforeLast('.');
        if (!candidate.Contains(".")) {
            return;
        }
    }
}

void DynamicParameters::EndDialog(bool keep) {
    for (auto& entry : _params) {
        if (entry.second->IsActive()) {
            entry.second->ResetControl(!keep);
        }
    }
}

void DynamicParameters::BeginIgnore() {
    for (auto& entry : _params) {
        entry.second->BackupVal();
    }
}

void DynamicParameters::EndIgnore() {
    for (auto& entry : _params) {
        entry.second->RestoreVal();
    }
}

int DynamicParameters::WriteParamsToDescriptor(ParamWriter* writer, bool all) {
    for (auto& entry : _params) {
        if (all || entry.second->IsActive()) {
            entry.second->WriteParamToDescriptor(writer, entry.first);
        }
    }
    return 0;
}

void DynamicParameters::ReadDescriptor(PIDescriptorParameters* params) {
    if (!params || !params->descriptor || !params->readDescriptorProcs) {
        return;
    }
    ReadDescriptorProcs* procs = params->readDescriptorProcs;
    PIReadDescriptor token = procs->openReadDescriptorProc(params->descriptor, nullptr);
    if (token) {
        DescriptorKeyID key = 0;
        DescType type = 0;
        int32 flags = 0;
        while (procs->getKeyProc(token, &key, &type, &flags)) {
            HandleDescriptor(procs, token, key, type, flags);
        }
    }
    procs->closeReadDescriptorProc(token);
}

_DynamicParameters_iterator::_DynamicParameters_iterator(ParamHash* map, const wxString& prefix,
                                                         int mode)
    : _it(map->begin()), _map(map), _prefix(prefix), _mode(mode) {
    if (_it != _map->end() && !Qualifies()) {
        ++*this;
    }
}

bool _DynamicParameters_iterator::Qualifies() const {
    if (!_prefix.empty()) {
        return _it->first.StartsWith(_prefix);
    }
    return _mode == -1 || _it->second->IsActive() == (_mode == 1);
}

_DynamicParameters_iterator& _DynamicParameters_iterator::operator++() {
    while (_it != _map->end()) {
        ++_it;
        if (_it == _map->end() || Qualifies()) {
            break;
        }
    }
    return *this;
}

_DynamicParameters_iterator& _DynamicParameters_iterator::operator++(int) {
    return ++*this;
}

_DynamicParameters_iterator DynamicParameters::begin() {
    return _DynamicParameters_iterator(&_params, wxString(), -1);
}

_DynamicParameters_iterator DynamicParameters::begin(const wxString& prefix) {
    return _DynamicParameters_iterator(&_params, prefix, -1);
}

_DynamicParameters_iterator DynamicParameters::begin(bool active) {
    return _DynamicParameters_iterator(&_params, wxString(), active ? 1 : 0);
}

_DynamicParameters_iterator DynamicParameters::end() {
    _DynamicParameters_iterator end(&_params, wxString(), -1);
    end._it = _params.end();
    return end;
}
