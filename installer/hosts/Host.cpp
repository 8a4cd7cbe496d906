#include "installer/hosts/Host.h"

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "installer/log/Log.h"
#include "installer/plist/SuitePreferenceList.h"
#include "platform/bundle/PropertyList.h"

namespace orvane::installer {

namespace fs = std::filesystem;

Host::Host(Log* log, std::string type, const Places& places)
    : log(log), type(std::move(type)), places(places) {}

void Host::record(const std::string& className, const std::string& function,
                  const std::string& variable, const std::string& kind, const std::string& value) {
    if (log) {
        log->writeToLog(className, function, variable, kind, value);
    }
}

void Host::startDiscovery(const std::string& className) {
    record(className, "findHosts", "", "", "");
    hostlist.clear();
    custom.clear();
    customIDUsed = {"empty"};
}

std::optional<std::string> Host::findApplication(const std::string& name) const {
    return ApplicationLookup(places).byName(name);
}

std::optional<std::string> Host::findApplicationByIdentifier(const std::string& identifier) const {
    return ApplicationLookup(places).byIdentifier(identifier);
}

std::optional<std::vector<std::string>> Host::getFileSystem(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        const std::string description = std::strerror(errno);
        record("Host", "getFileSystem", "error", "", folder + ": " + description);
        record("Host", "getFileSystem", "info", "", description);
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

int Host::getPosition(const char* buffer, const std::string& flag, int length) {
    int found = -1;
    for (int i = 0; i < length; ++i) {
        if (buffer[i] != '/') {
            continue;
        }
        found = i;
        if (flag == "first") {
            break;
        }
    }
    return found;
}

bool Host::checkLocalizedFolder(const std::string& name) {
    static const char* const names[] = {
        "Plug-Ins",       "\u30D5\u309A\u30E9\u30AF\u3099\u30A4\u30F3",
        "Zusatzmodule",   "Modules externes",
        "Modules",        "Insteekmodules",
        "Plug-in",        "Plugins",
        "Plug-ins",       "Plug-in-program",
        "Plugin-moduler", "Ekstramoduler"};
    for (const char* localized : names) {
        if (contains(name, localized)) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> Host::readPlugInsPath(const std::string& file, const std::string& host) {
    record("Host", "readPlugInsPath", "file", "string", file);
    record("Host", "readPlugInsPath", "host", "string", host);
    char buffer[1024] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(buffer, sizeof buffer);
    const int length = in ? static_cast<int>(sizeof buffer) : static_cast<int>(in.gcount());
    const int first = getPosition(buffer, "first", length);
    const int last = getPosition(buffer, "last", length);
    std::error_code ignored;
    if (first >= 0 && last > first) {
        const std::string text(buffer + first, buffer + last + 1);
        std::size_t start = 0;
        for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
            if (text.compare(i, 2, "//") == 0) {
                start = i + 1;
                break;
            }
        }
        const std::string path = text.substr(start, text.size() - 1 - start);
        if (fs::is_directory(path, ignored)) {
            return path;
        }
        return std::nullopt;
    }
    const std::string application = host + ".app";
    const std::optional<std::string> found = findApplication(application);
    if (!found) {
        return std::nullopt;
    }
    const std::string folder = found->substr(0, found->size() - application.size());
    std::string candidate = folder;
    if (const auto entries = getFileSystem(folder)) {
        for (const std::string& entry : *entries) {
            if (checkLocalizedFolder(entry)) {
                candidate = folder + entry;
                break;
            }
        }
    }
    if (fs::is_directory(candidate, ignored)) {
        return candidate;
    }
    return std::nullopt;
}

void Host::addHostToList(const std::string& folder, const std::string& name) {
    record("Host", "addHostToList", "path", "string", folder);
    record("Host", "addHostToList", "name", "string", name);
    for (const HostRecord& existing : hostlist) {
        if (existing.size() > 1 && existing[0] == name && existing[1] == folder) {
            return;
        }
    }
    std::vector<std::string> properties = getAppProperties(folder, name);
    properties.resize(2);
    hostlist.push_back({name, folder, properties[0], globalShowPlugin, properties[1]});
}

std::string Host::getPlistEntryFrom(const std::string& file, int index) const {
    const SuitePreferenceList list =
        SuitePreferenceList::load(places.system("/Library/Preferences/" + file));
    const std::string key = std::to_string(index);
    return list.has(key) ? list.value(key) : "(missing)";
}

bool Host::readFromPlist(const std::string& file) {
    record("Host", "readFromPlist", "file", "string", file);
    hostlist.clear();
    const SuitePreferenceList list =
        SuitePreferenceList::load(places.system("/Library/Preferences/" + file));
    const int count = list.integer("count");
    for (int k = 1; k <= count; ++k) {
        const std::string nameKey = std::to_string(2 * k - 1);
        const std::string name = list.has(nameKey) ? list.value(nameKey) : "(missing)";
        record("Host", "readFromPlist", "name", "string", name);
        if (!contains(name, type)) {
            continue;
        }
        const std::string folder = list.value(std::to_string(2 * k));
        record("Host", "readFromPlist", "path", "string", folder);
        hostlist.push_back({name, folder});
    }
    return true;
}

std::vector<std::string> Host::getProperties(const std::string& path) {
    record("Host", "getProperties", "path", "string", path);
    bundle::PropertyList info;
    if (!path.empty()) {
        try {
            info = bundle::PropertyList::load(path + "/Contents/Info.plist");
        } catch (const std::exception&) {
        }
    }
    std::error_code ignored;
    std::string icon;
    const std::string iconName = info.value("CFBundleIconFile");
    if (!iconName.empty()) {
        icon = path + "/Contents/Resources/" + iconName +
               (fs::path(iconName).has_extension() ? "" : ".icns");
    }
    if (icon.empty() || !fs::exists(icon, ignored)) {
        icon = places.resources + "/defaulticon.icns";
    }
    record("Host", "getProperties", "iconPath", "string", icon);
    std::string versionText;
    if (!contains(path, "Lightroom")) {
        const std::string shortVersion = info.value("CFBundleShortVersionString");
        versionText = shortVersion.substr(0, shortVersion.find(' '));
    } else {
        versionText = info.value("CFBundleVersion");
        if (versionText.size() > 5) {
            versionText = "3";
        }
    }
    record("Host", "getProperties", "versionNumber", "string", versionText);
    return {icon, versionText};
}

}  // namespace orvane::installer
