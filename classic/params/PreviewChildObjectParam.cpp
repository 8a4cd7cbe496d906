#include "classic/params/PreviewChildObjectParam.h"

#include "classic/params/ByteOrder.h"

int PreviewChildObjectParam::WriteParamEntry(_ParamEntry* entry, const wxString& name) const {
    if (!entry) {
        return -50;
    }
    // A zero size: the next entry takes this place and the entry is not counted.
    PutLE(entry->bytes, 0, 8);
    return 0;
}

bool PreviewChildObjectParam::Equals(const ParamObject* other) const {
    return other && other->GetType() == GetType() &&
           static_cast<const PreviewChildObjectParam*>(other)->GetValue() == _object;
}
