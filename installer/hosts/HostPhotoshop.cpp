#include <filesystem>

#include "installer/hosts/Host.h"
#include "installer/plist/SuitePreferenceList.h"

namespace orvane::installer {

namespace {

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(' ', start)) != std::string::npos; start = at + 1) {
        out.push_back(text.substr(start, at - start));
    }
    out.push_back(text.substr(start));
    return out;
}

const char* const elements13 = "Adobe Photoshop Elements 13 & Adobe Premiere Elements 13";

}  // namespace

void HostPhotoshop::findHosts() {
    startDiscovery("HostPhotoshop");
    const std::string preferences = places.preferences();
    for (const std::string& entry :
         getFileSystem(preferences).value_or(std::vector<std::string>())) {
        if (!contains(entry, "Adobe Photoshop") || !contains(entry, "Paths")) {
            continue;
        }
        version = 0;
        if (contains(entry, "Elements") && elements) {
            std::string digits = characterAt(entry, 25);
            if (digits == "1") {
                digits += characterAt(entry, 26);
            }
            version = integerValue(digits);
            if (version < elementsMin) {
                continue;
            }
        } else {
            const std::string c = characterAt(entry, 18);
            version = c == " " ? 1 : integerValue(c);
            if (contains(entry, "CS") && !contains(entry, "CC") && version < photoshopMin) {
                continue;
            }
        }
        if (entry.size() < 6) {
            continue;
        }
        const std::string name = entry.substr(0, entry.size() - 6);
        if (const auto folder = readPlugInsPath(preferences + "/" + entry, name)) {
            addHostToList(*folder, name);
        }
    }
    if (elements) {
        findElementsApplications();
    }
}

void HostPhotoshop::findElementsApplications() {
    const std::string applications = places.system("/Applications");
    for (const std::string& entry :
         getFileSystem(applications).value_or(std::vector<std::string>())) {
        if (contains(entry, "Adobe Photoshop Elements") && contains(entry, "Editor.app")) {
            const std::string name = entry.substr(0, entry.size() - 4);
            const std::vector<std::string> parts = words(name);
            version = parts.size() >= 2 ? integerValue(parts[parts.size() - 2]) : 0;
            if (version < elementsMin) {
                continue;
            }
            std::string folder = applications + "/" + entry + "/Contents/Plug-Ins";
            if (version == 12) {
                folder = places.home +
                         "/Library/Containers/com.adobe.pse12editor/Data/Library/Application "
                         "Support/Adobe/Adobe Photoshop Elements 12 Editor/Plug-ins";
            }
            addHostToList(folder, name);
        }
        if (entry == std::string(elements13) + ".app") {
            addHostToList(places.home +
                              "/Library/Containers/com.adobe.elements13/Data/Library/Application "
                              "Support/Adobe/Adobe Photoshop Elements 13 Editor/Plug-ins",
                          elements13);
        }
    }
}

std::vector<std::string> HostPhotoshop::getAppProperties(const std::string& folder,
                                                         const std::string& name) {
    record("HostPhotoshop", "getAppProperties", "path", "string", folder);
    record("HostPhotoshop", "getAppProperties", "name", "string", name);
    globalShowPlugin = "0";
    std::string path;
    if (contains(name, "Custom")) {
    } else if (!contains(name, "Elements")) {
        if (contains(name, "Photoshop")) {
            if (const auto found = findApplication(name + ".app")) {
                path = *found;
                globalShowPlugin = "1";
            }
        }
    } else if (!contains(name, "Editor") && !contains(name, elements13)) {
        path = folder + "/../Adobe Photoshop Elements Editor.app";
        globalShowPlugin = "1";
    } else {
        path = places.system("/Applications/" + name + ".app");
        std::error_code ignored;
        if (!std::filesystem::exists(path, ignored)) {
            const std::vector<std::string> parts = words(name);
            const std::string& last = parts.back();
            path =
                places.system("/Applications/Adobe Elements " + last +
                              " Organizer.app/Contents/MacOS/Photoshop Elements " + last + ".app");
        }
        globalShowPlugin = "1";
    }
    return getProperties(path);
}

std::optional<HostRecord> HostPhotoshop::addCustomHost(const std::string& folder) {
    record("HostPhotoshop", "addCustomHost", "path", "string", folder);
    for (const HostRecord& existing : custom) {
        if (existing.size() > 1 && existing[1] == folder) {
            return std::nullopt;
        }
    }
    record("HostPhotoshop", "addClicked", "check_entry", "bool", "true");
    if (customIDUsed.empty()) {
        customIDUsed = {"empty"};
    }
    customIDUsed.push_back("free");
    std::size_t number = 1;
    while (customIDUsed[number] != "free") {
        ++number;
    }
    customIDUsed[number] = "used";
    record("HostPhotoshop", "addClicked", "customID", "string", std::to_string(number));
    const std::string name = "Adobe Photoshop Custom " + std::to_string(number);
    record("HostPhotoshop", "addClicked", "customName", "string", name);
    std::vector<std::string> properties = getAppProperties(folder, name);
    properties.resize(2);
    // The icon image itself is the window's to load from the icon file.
    HostRecord host{name, folder, properties[0], "1", properties[1]};
    custom.push_back(host);
    return host;
}

bool HostPhotoshop::removeCustomHost(const std::string& name) {
    record("HostPhotoshop", "removeCustomHost", "host", "string", name);
    for (auto it = custom.begin(); it != custom.end(); ++it) {
        if (!it->empty() && (*it)[0] == name) {
            custom.erase(it);
            break;
        }
    }
    const std::string prefix = "Adobe Photoshop Custom ";
    if (name.rfind(prefix, 0) == 0) {
        const std::size_t number =
            static_cast<std::size_t>(integerValue(name.substr(prefix.size())));
        if (number > 0 && number < customIDUsed.size()) {
            customIDUsed[number] = "free";
        }
    }
    return true;
}

}  // namespace orvane::installer
