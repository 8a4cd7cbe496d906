#include "installer/hosts/Host.h"
#include "installer/plist/SuitePreferenceList.h"

namespace orvane::installer {

void HostLightroom::findHosts() {
    startDiscovery("HostLightroom");
    std::vector<std::string> suffixes;
    for (const std::string& entry :
         getFileSystem(places.preferences()).value_or(std::vector<std::string>())) {
        if (!contains(entry, "com.adobe.Lightroom") || !contains(entry, "plist") ||
            contains(entry, "LSSharedFileList") || contains(entry, "plist.")) {
            continue;
        }
        const std::vector<std::string> parts = [&] {
            std::vector<std::string> out;
            std::size_t start = 0;
            for (std::size_t at; (at = entry.find('.', start)) != std::string::npos;
                 start = at + 1) {
                out.push_back(entry.substr(start, at - start));
            }
            out.push_back(entry.substr(start));
            return out;
        }();
        if (parts.size() < 3) {
            continue;
        }
        std::string suffix;
        if (parts[2] == "Lightroom") {
            version = 1;
        } else {
            if (parts[2].size() < 9) {
                continue;
            }
            suffix = parts[2].substr(9);
            version = integerValue(suffix);
        }
        if (version >= lightroomMin) {
            suffixes.push_back(version == 6 ? "6/CC" : suffix);
        }
    }
    const std::string folder = places.home + "/Library/Application Support/Adobe/Lightroom";
    for (const std::string& suffix : suffixes) {
        addHostToList(folder, "Adobe Lightroom " + suffix);
    }
    if (suffixes.empty()) {
        addHostToList(folder, "Adobe Lightroom*");
    }
}

std::vector<std::string> HostLightroom::getAppProperties(const std::string& folder,
                                                         const std::string& name) {
    record("HostLightroom", "getAppProperties", "path", "string", folder);
    record("HostLightroom", "getAppProperties", "name", "string", name);
    globalShowPlugin = "0";
    std::string path;
    if (!contains(name, "*")) {
        std::string v = name.size() > 16 ? name.substr(16) : std::string();
        std::string first = name + ".app";
        if (contains(name, "Beta")) {
            first =
                "Adobe Lightroom " + v.substr(0, v.size() >= 4 ? v.size() - 4 : 0) + " Beta.app";
        }
        if (v == "6/CC") {
            v = "6";
            first = "Adobe Lightroom.app";
        }
        const std::string preference = "com.adobe.Lightroom" + v + ".plist";
        for (const std::string& entry :
             getFileSystem(places.preferences()).value_or(std::vector<std::string>())) {
            if (!contains(entry, preference)) {
                continue;
            }
            std::optional<std::string> found = findApplication(first);
            first = "Adobe Photoshop Lightroom " + v + ".app";
            if (!found) {
                found = findApplication(first);
            }
            if (!found) {
                found = findApplicationByIdentifier("com.adobe.Lightroom" + v);
            }
            if (found) {
                path = *found;
                globalShowPlugin = "1";
                break;
            }
        }
    }
    return getProperties(path);
}

}  // namespace orvane::installer
