#include "classic/params/PrefixedParams.h"

#include <vector>

#include "classic/params/DynamicParameters.h"

namespace {

// The names below `prefix`, taken before any of them changes: a change moves entries of the
// map being walked, and a new name may start with the prefix again.
std::vector<wxString> NamesBelow(DynamicParameters* store, const wxString& prefix) {
    std::vector<wxString> names;
    for (auto it = store->begin(prefix); it != store->end(); ++it) {
        names.push_back(it.GetName());
    }
    return names;
}

}  // namespace

void DeleteParamsBelow(DynamicParameters* store, const wxString& prefix) {
    for (const wxString& name : NamesBelow(store, prefix)) {
        store->Delete(name);
    }
}

void RenameParamsBelow(DynamicParameters* store, const wxString& before, const wxString& after) {
    if (before == after) {
        return;
    }
    for (const wxString& name : NamesBelow(store, before)) {
        wxString renamed = name;
        renamed.Replace(before, after, false);
        store->Rename(name, renamed);
    }
}
