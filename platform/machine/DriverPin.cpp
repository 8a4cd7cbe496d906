#include "platform/machine/DriverPin.h"

#include <dlfcn.h>
#include <link.h>

namespace orvane::machine {

namespace {

std::set<std::string> loadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] == '/') {
                static_cast<std::set<std::string>*>(data)->insert(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

}  // namespace

DriverPin::DriverPin() : _loaded(loadedLibraries()) {}

int DriverPin::keepNewLibraries() const {
    int kept = 0;
    for (const std::string& name : loadedLibraries()) {
        // RTLD_NOLOAD only finds the loaded object, and the handle is never
        // closed: the object stays, whoever closes it later.
        if (_loaded.count(name) == 0 &&
            dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE) != nullptr) {
            ++kept;
        }
    }
    return kept;
}

}  // namespace orvane::machine
