#include "plugin/pellow/src/app/VUZUzazFilterInstance.h"

#include "plugin/pellow/src/app/ParameterNames.h"

bool VUZUzazFilterInstance::IsSharedDefinition(const wxString& typeName) {
    const wxString adjustmentKinds = NAME_TOLVAR_CP_TYPE.BeforeFirst('.') + ".";
    return typeName == NAME_SELECTION_CP_TYPE || typeName.StartsWith(adjustmentKinds);
}

void VUZUzazFilterInstance::Clear() {
    asciiId.clear();
    filterObject.reset();
    if (instance) {
        instance->releaseInstance(instance);
        instance = nullptr;
    }
    host.reset();
    uiDescription.clear();
    id.clear();
    name.clear();
    for (auto& entry : cpDefinitions) {
        if (entry.second && !IsSharedDefinition(entry.second->GetTypeName())) {
            delete entry.second;
            entry.second = nullptr;
        }
    }
    cpDefinitions.clear();
}
