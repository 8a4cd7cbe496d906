#include "plugin/pellow/ipmmodule/ModuleEntry.h"

#include <cstring>

#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// The module's exports: its function table, its info record with the list of the
// filters it offers, and the instance factory the host creates filters with. Static
// data touched from the host's main thread only.

namespace {

_zuzModuleInfo* GetInfo();
_zuzEntryInstance* CreateInstance(_lumoHost* host, const char* id);

_zuzFunctions modFunctions = {1, &GetInfo, &CreateInstance, nullptr};
_zuzModuleInfo moduleInfo = {1, "Lumo Software, Inc.", nullptr, nullptr};

_zuzModuleInfo* GetInfo() {
    return &moduleInfo;
}

_zuzEntryInstance* CreateInstance(_lumoHost* host, const char* id) {
    if (id == nullptr) {
        return nullptr;
    }
    for (_zuzEntryInfo* entry = moduleInfo.entries; entry != nullptr; entry = entry->next) {
        if (std::strcmp(entry->id, id) == 0) {
            zuzFilter* filter = entry->factory(host);
            return filter != nullptr ? filter->entry() : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

const _zuzEntryInfo zuzTolvar::ENTRYINFO = {
    nullptr, "lumo::Velm", "Tolvar-Plugin", "Lumo Software, Inc.", 2, nullptr};

zuzFilter* CreateFilterInstance(_lumoHost* host) {
    return new zuzTolvar(host);
}

extern "C" {

int zuzOpen() {
    auto* entry = new _zuzEntryInfo(zuzTolvar::ENTRYINFO);
    entry->factory = &CreateFilterInstance;
    entry->next = moduleInfo.entries;
    moduleInfo.entries = entry;
    return 0;
}

void zuzClose() {
    while (moduleInfo.entries != nullptr) {
        _zuzEntryInfo* next = moduleInfo.entries->next;
        delete moduleInfo.entries;
        moduleInfo.entries = next;
    }
}

_zuzFunctions* IPMGETFUNCTIONS() {
    return &modFunctions;
}

_zuzFunctions* zuzGetFunctions() {
    return &modFunctions;
}
}
