#include "classic/params/PreviewChildObjectParam.h"

int PreviewChildObjectParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    WriteUnstoredEntry(entry);
    return 0;
}

bool PreviewChildObjectParam::Equals(const ParamObject* other) const {
    return other && other->GetType() == GetType() &&
           static_cast<const PreviewChildObjectParam*>(other)->GetValue() == _object;
}
