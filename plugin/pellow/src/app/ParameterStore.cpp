/*
 * Extends the inherited parameter store with control-point handles and histograms. Each operation
 * holds the store's recursive mutex while it looks a name up and reads or changes the parameter,
 * so a caller that already holds `Lock()` can call in without blocking itself. Values go in and
 * out as whole records, except through the pointer view, which reaches into the stored one.
 * Entries of parameter blocks become parameter objects here too, with the base class making the
 * kinds not handled.
 */
#include "plugin/pellow/src/app/ParameterStore.h"

#include "classic/params/ParamEntry.h"
#include "plugin/keswick/builds/BinaryParam.h"

namespace pellow {

void ParameterStore::SetVelmHandleParam(const wxString& name, const lumoVelmHandle* handle,
                                        bool notify, DynamicControlInterface* control,
                                        bool releaseOnReset) {
    const auto lock = Lock();
    // The lookup ignores the kind, so that a parameter of another kind under this name is found
    // and not replaced by a new handle.
    ParamObject* held = Find(name);
    if (!held) {
        auto* made = new VelmHandleParam(handle);
        if (control) {
            made->SetControl(control, releaseOnReset);
        }
        Store(name, made);
        return;
    }
    if (control) {
        held->SetControl(control, releaseOnReset);
    }
    auto* velm = dynamic_cast<VelmHandleParam*>(held);
    if (!velm) {
        return;
    }
    velm->SetValue(handle);
    // The control may be the one bound a few lines above, so a first binding with `notify` already
    // shows the new record.
    if (notify && velm->IsActive() && velm->GetControl()) {
        velm->GetControl()->SetDynamicValue(name, VelmHandleParam::kType, velm->GetValue());
    }
}

void ParameterStore::SetVelmHandleParam(const wxString& name, const wxString& text) {
    const auto lock = Lock();
    SetFromText<VelmHandleParam>(name, text);
}

VelmHandleRef ParameterStore::GetVelmHandleParamPtr(const wxString& name) {
    const auto lock = Lock();
    if (VelmHandleParam* held = FindKind<VelmHandleParam>(name)) {
        // The view points into the stored parameter and the lock ends at this return, so a caller
        // that shares the store between threads holds `Lock()` for as long as it uses the view.
        return VelmHandleRef(held->GetValue());
    }
    return VelmHandleRef();
}

lumoVelmHandle ParameterStore::GetVelmHandleParam(const wxString& name) const {
    // Zeroed first because the other overload writes nothing when the name holds no handle.
    lumoVelmHandle handle{};
    GetVelmHandleParam(name, &handle);
    return handle;
}

bool ParameterStore::GetVelmHandleParam(const wxString& name, lumoVelmHandle* handle) const {
    const auto lock = Lock();
    const VelmHandleParam* held = FindKind<VelmHandleParam>(name);
    // With a null `handle` the call only tests whether the name holds a handle.
    if (held && handle) {
        *handle = *held->GetValue();
    }
    return held != nullptr;
}

void ParameterStore::SetHistogramParam(const wxString& name, const _lumoHistogram* histogram) {
    const auto lock = Lock();
    if (HistogramParam* held = FindKind<HistogramParam>(name)) {
        // `FindKind` gives null for a name of another kind as well as for an unknown one; the
        // plain lookup tells them apart, and only the unknown name gets a new parameter.
        held->SetValue(histogram);
    } else if (!Find(name)) {
        Store(name, new HistogramParam(histogram));
    }
}

bool ParameterStore::GetHistogramParam(const wxString& name,
                                       std::vector<std::vector<double>>* channels) const {
    const auto lock = Lock();
    const HistogramParam* held = FindKind<HistogramParam>(name);
    if (held && channels) {
        channels->clear();
        for (int c = 0; c < held->ChannelCount(); ++c) {
            channels->push_back(held->Channel(c));
        }
    }
    return held != nullptr;
}

ParamObject* ParameterStore::NewParameter(const _ParamEntry* entry) {
    switch (GetEntryType(entry)) {
        case VelmHandleParam::kType:
            return FromEntry<VelmHandleParam>(entry);
        case 9:
            return FromEntry<MyBinaryParam>(entry);
        default:
            return DynamicParametersHostZUZ::NewParameter(entry);
    }
}

const ParameterSetForm& ParameterStore::SetForm() const {
    static const ParameterSetForm form{{"Handle"}, {}, {}, {"SliderBaseEffect"}, nullptr};
    return form;
}

}  // namespace pellow
