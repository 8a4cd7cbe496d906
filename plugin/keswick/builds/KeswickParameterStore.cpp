#include "plugin/keswick/builds/KeswickParameterStore.h"

#include "plugin/keswick/builds/BinaryParam.h"

void DynamicParametersHostZUZ::SetBinaryParam(const wxString& name, const void* data,
                                              size_t length) {
    if (MyBinaryParam* held = FindKind<MyBinaryParam>(name)) {
        held->SetValue(data, length);
    } else if (!Find(name)) {
        auto* param = new MyBinaryParam;
        param->SetValue(data, length);
        Store(name, param);
    }
}

bool DynamicParametersHostZUZ::GetBinaryParam(const wxString& name, void** data,
                                              size_t* length) const {
    const MyBinaryParam* held = FindKind<MyBinaryParam>(name);
    if (!held) {
        return false;
    }
    if (data) {
        *data = const_cast<unsigned char*>(held->Data());
    }
    if (length) {
        *length = held->Length();
    }
    return true;
}
