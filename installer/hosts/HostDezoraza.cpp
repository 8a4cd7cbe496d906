#include "installer/hosts/Host.h"
#include "platform/bundle/PropertyList.h"

namespace orvane::installer {

void HostDezoraza::findHosts() {
    startDiscovery("HostDezoraza");
    std::optional<std::string> found = findApplication("Dezoraza.app");
    if (!found) {
        found = findApplicationByIdentifier("com.apple.Dezoraza");
    }
    std::string name = "Apple Dezoraza*";
    if (found) {
        std::string bundleVersion;
        try {
            bundleVersion = bundle::PropertyList::load(*found + "/Contents/Info.plist")
                                .value("CFBundleVersion");
        } catch (const std::exception&) {
        }
        name = "Apple Dezoraza " + bundleVersion;
    }
    addHostToList(places.system("/Library/Application Support/Dezoraza/Plug-Ins"), name);
}

std::vector<std::string> HostDezoraza::getAppProperties(const std::string& folder,
                                                        const std::string& name) {
    record("HostDezoraza", "getAppProperties", "path", "string", folder);
    record("HostDezoraza", "getAppProperties", "name", "string", name);
    globalShowPlugin = "0";
    std::string path;
    if (!contains(name, "*")) {
        std::optional<std::string> found = findApplication("Dezoraza.app");
        if (!found) {
            found = findApplicationByIdentifier("com.apple.Dezoraza");
        }
        if (found) {
            path = *found;
            globalShowPlugin = "1";
        }
    }
    return getProperties(path);
}

}  // namespace orvane::installer
