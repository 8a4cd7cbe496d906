#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "plugin/pellow/src/app/VUZUzaz.h"
#include "plugin/pellow/src/app/ZUZFilterObject.h"

// What the binding keeps of one filter of the module: its names and indices, and, made on
// first use, its host record, its module instance and its filter object.
struct VUZUzazFilterInstance {
    VUZUzazFilterInstance(const wxString& id, long staticIndex, const wxString& name)
        : id(id), asciiId(id.ToStdString()), name(name), staticIndex(staticIndex) {}
    ~VUZUzazFilterInstance() { Clear(); }
    VUZUzazFilterInstance(const VUZUzazFilterInstance&) = delete;
    VUZUzazFilterInstance& operator=(const VUZUzazFilterInstance&) = delete;

    // Releases the filter object, then the module instance, then the host record.
    void Clear();

    wxString id;
    std::string asciiId;
    wxString name;
    long staticIndex;
    long dynamicIndex = -1;
    std::unique_ptr<VUZUzaz> host;
    _zuzEntryInstance* instance = nullptr;
    wxString uiDescription;
    std::unique_ptr<ZUZFilterObject> filterObject;
    bool usesControlPoints = false;
};
