#include "installer/hosts/Host.h"
#include "installer/plist/SuitePreferenceList.h"

namespace orvane::installer {

namespace {

std::string applicationName(const std::string& name) {
    if (contains(name, "CS2")) {
        return "Bridge.app";
    }
    if (contains(name, "CS3")) {
        return "Bridge CS3.app";
    }
    return name + ".app";
}

}  // namespace

void HostBridge::findHosts() {
    startDiscovery("HostBridge");
    for (const std::string& entry :
         getFileSystem(places.preferences()).value_or(std::vector<std::string>())) {
        if (!contains(entry, "com.adobe.bridge") || contains(entry, ".lockfile")) {
            continue;
        }
        std::string name, scripts;
        if (entry == "com.adobe.bridge4.1.plist") {
            name = "Adobe Bridge CS5.1";
            scripts = "Bridge CS5.1/Startup Scripts";
            version = 5;
        } else {
            const std::string c = characterAt(entry, 16);
            if (c.empty()) {
                continue;
            }
            if (c == ".") {
                name = "Adobe Bridge CS2";
                scripts = "Bridge/Startup Scripts";
                version = 2;
            } else if (const int d = integerValue(c); d <= 5) {
                version = d + 1;
                name = "Adobe Bridge CS" + std::to_string(version);
                scripts = "Bridge CS" + std::to_string(version) + "/Startup Scripts";
            } else if (d == 6) {
                version = 6;
                name = "Adobe Bridge CC";
                scripts = "Bridge CC/Startup Scripts";
            } else {
                version = d - 5;
                name = "Adobe Bridge CC" + std::to_string(version);
                scripts = "Bridge CC" + std::to_string(version) + "/Startup Scripts";
            }
        }
        if (version < photoshopMin) {
            continue;
        }
        if (findApplication(applicationName(name))) {
            addHostToList(places.home + "/Library/Application Support/Adobe/" + scripts, name);
        }
    }
}

std::vector<std::string> HostBridge::getAppProperties(const std::string& folder,
                                                      const std::string& name) {
    record("HostBridge", "getAppProperties", "path", "string", folder);
    record("HostBridge", "getAppProperties", "name", "string", name);
    globalShowPlugin = "0";
    std::string path;
    if (const auto found = findApplication(applicationName(name))) {
        path = *found;
        globalShowPlugin = "1";
    }
    return getProperties(path);
}

}  // namespace orvane::installer
