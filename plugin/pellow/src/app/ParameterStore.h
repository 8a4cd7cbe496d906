#pragma once

#include <mutex>

#include "plugin/keswick/builds/KeswickParameterStore.h"
#include "plugin/pellow/src/app/HistogramParam.h"
#include "plugin/pellow/src/app/VelmHandleParam.h"

namespace pellow {

// A writable view of a handle parameter's record; for a name that holds no handle, of a
// default record (kind 0) of the view's own, so that no caller writes into another's.
class VelmHandleRef {
public:
    VelmHandleRef() = default;
    explicit VelmHandleRef(lumoVelmHandle* held) : _held(held) {}
    VelmHandleRef(const VelmHandleRef& other) : _held(other._held), _default(other._default) {}
    VelmHandleRef& operator=(const VelmHandleRef& other) {
        _held = other._held;
        _default = other._default;
        return *this;
    }

    lumoVelmHandle* get() { return _held ? _held : &_default; }
    lumoVelmHandle* operator->() { return get(); }
    lumoVelmHandle& operator*() { return *get(); }
    // Whether the view is of a stored parameter.
    bool held() const { return _held != nullptr; }

private:
    lumoVelmHandle* _held = nullptr;
    lumoVelmHandle _default{};
};

// Pellow's parameter store: the stand-alone applications' store with the control-point
// handles (type 21), read from parameter blocks like every other kind, and Pellow's
// parameter sets, which keep every parameter of a filter but its control points, and whose
// deletion spares the names holding "SliderBaseEffect".
//
// The filter's host calls reach the store from the preview threads while the main thread
// edits it: every use from more than one thread holds `Lock()` for the whole operation. The
// handle operations below take it themselves.
class ParameterStore : public DynamicParametersHostZUZ {
public:
    ParameterStore() = default;

    std::unique_lock<std::recursive_mutex> Lock() const {
        return std::unique_lock<std::recursive_mutex>(_mutex);
    }

    // A held handle takes the record (bound first to `control` when one is given, whatever
    // its kind; a binding takes a backup) and, with `notify`, shows it on its bound control
    // under the full name. A missing name gets a new handle, bound when a control is given,
    // that tells nobody. A name of another kind keeps its value.
    void SetVelmHandleParam(const wxString& name, const lumoVelmHandle* handle, bool notify,
                            DynamicControlInterface* control = nullptr,
                            bool releaseOnReset = false);
    // From the text form; a new handle from text that does not parse is of kind 0.
    void SetVelmHandleParam(const wxString& name, const wxString& text);
    // The held record, writable while the parameter is stored; a fresh default otherwise.
    VelmHandleRef GetVelmHandleParamPtr(const wxString& name);
    // A copy of the held record, or an all-zero one.
    lumoVelmHandle GetVelmHandleParam(const wxString& name) const;
    // True with the whole record copied; false leaving `handle` untouched.
    bool GetVelmHandleParam(const wxString& name, lumoVelmHandle* handle) const;

    // A held histogram takes a copy and shows it on its bound control; a missing name gets
    // a new one; a name of another kind keeps its value.
    void SetHistogramParam(const wxString& name, const _lumoHistogram* histogram);
    // True with a copy of every channel's bins; false leaving `channels` untouched.
    bool GetHistogramParam(const wxString& name, std::vector<std::vector<double>>* channels) const;

    using DynamicParametersHostZUZ::DeleteParams;
    using DynamicParametersHostZUZ::LoadParams;
    using DynamicParametersHostZUZ::StoreParams;

protected:
    ParamObject* NewParameter(const _ParamEntry* entry) override;
    const ParameterSetForm& SetForm() const override;

private:
    mutable std::recursive_mutex _mutex;
};

}  // namespace pellow
