#include "platform/updateagent/Dwadmin.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/updateagent/Registry.h"

namespace orvane::updateagent {

int dwadmin(const std::vector<std::string>& arguments, const std::string& registryFile,
            std::ostream& out, std::ostream& err) {
    bool system = false, add = false, remove = false;
    std::map<char, std::string> values;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "-S") {
            system = true;
        } else if (a == "-r") {
            add = true;
        } else if (a == "-d") {
            remove = true;
        } else if ((a == "-P" || a == "-v" || a == "-x" || a == "-u" || a == "-g") &&
                   i + 1 < arguments.size()) {
            values[a[1]] = arguments[++i];
        } else {
            err << "dwadmin: unexpected argument \"" << a << "\"\n";
            return 2;
        }
    }
    const std::string id = values['P'];
    if (!system || id.empty() || (add && remove) ||
        (add && (values['v'].empty() || values['x'].empty() || values['u'].empty())) ||
        (!add && !remove && values['v'].empty())) {
        err << "usage: dwadmin -S -r -P ID -v VERSION -x FOLDER -u URL [-g GROUP] | -S -P ID -v "
               "VERSION | -S -d -P ID\n";
        return 2;
    }
    Registry registry(registryFile);
    if (!registry.load()) {
        err << "dwadmin: cannot read " << registryFile << "\n";
        return 1;
    }
    auto& entries = registry.registrations();
    if (add) {
        entries[id] = {values['v'], values['x'], values['u']};
    } else if (entries.count(id) == 0) {
        err << "dwadmin: " << id << " is not registered\n";
        return 1;
    } else if (remove) {
        entries.erase(id);
    } else {
        entries[id].version = values['v'];
    }
    if (!registry.save()) {
        err << "dwadmin: cannot write " << registryFile << "\n";
        return 1;
    }
    out << id << (remove ? " removed" : " registered") << "\n";
    return 0;
}

std::string registryFileFor(const std::string& program) {
    if (const char* file = std::getenv("DWADMIN_REGISTRY"); file && *file) {
        return file;
    }
    const std::filesystem::path tool(program);
    return (tool.parent_path().parent_path().parent_path().parent_path() / "Registrations.txt")
        .string();
}

}  // namespace orvane::updateagent
