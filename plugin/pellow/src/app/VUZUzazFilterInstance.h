#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "plugin/keswick/sharpening_ui/definitions/ControlPointDefinition.h"
#include "plugin/pellow/src/app/VUZUzaz.h"
#include "plugin/pellow/src/app/ZUZFilterObject.h"

// What the binding keeps of one filter of the module: its names and indices, and, made on
// first use, its host record, its module instance and its filter object; and its kinds of
// control point by type name. The record owns those kinds except the shared ones (the
// colour-range "selection" kind and the adjustment point's kinds, whose type names begin
// like the adjustment point's), which their builders own.
struct VUZUzazFilterInstance {
    VUZUzazFilterInstance(const wxString& id, long staticIndex, const wxString& name)
        : id(id), asciiId(id.ToStdString()), name(name), staticIndex(staticIndex) {}
    ~VUZUzazFilterInstance() { Clear(); }
    VUZUzazFilterInstance(const VUZUzazFilterInstance&) = delete;
    VUZUzazFilterInstance& operator=(const VUZUzazFilterInstance&) = delete;

    // Releases the filter object, then the module instance, then the host record; empties
    // the names and the description and drops the kinds, deleting those it owns. The
    // indices and the control-point flag stay.
    void Clear();

    // The identifier for the module, null once cleared.
    const char* GetAsciiID() const { return asciiId.empty() ? nullptr : asciiId.c_str(); }
    ControlPointDefinitionHash* GetControlPointDefinitions() { return &cpDefinitions; }
    // Whether a kind of this type name is shared rather than the record's own.
    static bool IsSharedDefinition(const wxString& typeName);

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
    ControlPointDefinitionHash cpDefinitions;
};
