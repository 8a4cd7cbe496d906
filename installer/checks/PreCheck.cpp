/*
 * Gathers what is needed to decide whether an installation may start: the system version and the
 * programs that are running. runningApplications builds its list from /proc, and conflicts judges
 * one entry of it against the suite, its plug-ins and the supported hosts. Names come from the
 * bundle's path through displayNameOf, and it is these names that conflicts compares.
 */
#include "installer/checks/PreCheck.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "installer/hosts/Host.h"
#include "installer/plist/SuitePreferenceList.h"
#include "installer/state/Values.h"
#include "platform/bundle/PropertyList.h"

namespace orvane::installer {

namespace fs = std::filesystem;

// Gives an empty string if the file cannot be opened or has no such line.
std::string readSystemVersion(const std::string& osRelease) {
    std::ifstream in(osRelease);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VERSION_ID=", 0) == 0) {
            // The prefix has 11 characters. A pair of matching quotes is then removed, so
            // VERSION_ID="22.04" gives 22.04; the size check keeps a lone quote from being taken
            // for a pair.
            std::string value = line.substr(11);
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return value;
        }
    }
    return {};
}

// Compares numbers, not text: 10.9 is older than 10.10 because 9 < 10. Only the first two parts
// count, so 10.15.7 equals 10.15, and a missing second part is 0.
bool isOlderThan(const std::string& version, const std::string& required) {
    const auto parts = [](const std::string& text) {
        int numbers[2] = {0, 0};
        std::size_t start = 0;
        for (int i = 0; i < 2 && start <= text.size(); ++i) {
            const std::size_t end = text.find('.', start);
            numbers[i] = integerValue(text.substr(start, end - start));
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
        return std::pair<int, int>(numbers[0], numbers[1]);
    };
    const auto [major, minor] = parts(version);
    const auto [requiredMajor, requiredMinor] = parts(required);
    return major < requiredMajor || (major == requiredMajor && minor < requiredMinor);
}

std::vector<RunningApplication> runningApplications() {
    std::vector<RunningApplication> list;
    std::error_code error;
    // The error code keeps a failing directory read from throwing; the list then ends with what
    // was found so far.
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        const std::string pid = it->path().filename().string();
        // Only entries named entirely in digits are processes.
        if (pid.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::error_code unreadable;
        const std::string program = fs::read_symlink(it->path() / "exe", unreadable).string();
        // The link cannot be read for kernel threads or, without the rights, for other users'
        // processes; these are left out.
        if (unreadable || program.empty()) {
            continue;
        }
        RunningApplication application;
        const std::size_t inside = program.find(".app/Contents/MacOS/");
        if (inside != std::string::npos) {
            // Adding 4 keeps ".app": /Applications/Tool.app/Contents/MacOS/Tool becomes
            // /Applications/Tool.app.
            application.path = program.substr(0, inside + 4);
            application.name = displayNameOf(application.path);
            // If the property list cannot be loaded, the application is still listed, with an
            // empty identifier.
            try {
                application.identifier =
                    bundle::PropertyList::load(application.path + "/Contents/Info.plist")
                        .value("CFBundleIdentifier");
            } catch (const std::exception&) {
            }
        } else {
            application.path = program;
            application.name = fs::path(program).filename().string();
        }
        list.push_back(application);
    }
    return list;
}

bool conflicts(const RunningApplication& application, Values& v, const std::string& ownIdentifier) {
    Plugin_ORV& suite = v.getCollection();
    const std::string& name = application.name;
    const std::string support = suite.getSupport();
    if (name == "Installer") {
        v.getLog().writeToLog("PagePreCheck", "checkHostRunning", "appBundleID", "string",
                              application.identifier);
        // An installer with our own identifier is no conflict at this point, but still goes
        // through the checks below.
        if (application.identifier != ownIdentifier) {
            return true;
        }
    }
    if (name == suite.getPluginName()) {
        return true;
    }
    for (const auto& p : v.getPluginsArray()) {
        // Set before the name is asked for, and it stays set on the plug-ins visited.
        p->useNewNames(true);
        if (name == p->getPluginName()) {
            return true;
        }
    }
    // A host counts only if the suite supports it. Some names must match whole, while two are
    // searched for within the name.
    return (contains(support, "p") && name == "Photoshop") ||
           (suite.bridgeSupport() && contains(name, "Bridge")) ||
           (suite.elementsSupport() && contains(name, "Photoshop Elements")) ||
           (contains(support, "l") && name == "Lightroom") ||
           (contains(support, "a") && name == "Dezoraza");
}

// Strips the folders and the last extension only: /Applications/My.Tool.app gives My.Tool. Without
// a slash, rfind gives npos, which wraps to 0 on adding 1, so the whole text is used.
std::string displayNameOf(const std::string& path) {
    const std::string last = path.substr(path.rfind('/') + 1);
    const std::size_t dot = last.rfind('.');
    return dot == std::string::npos ? last : last.substr(0, dot);
}

// An empty result means no icon entry or no loadable property list. The name is used as written
// there, without checking that the file exists.
std::string iconFileOf(const std::string& path) {
    try {
        const std::string icon =
            bundle::PropertyList::load(path + "/Contents/Info.plist").value("CFBundleIconFile");
        return icon.empty() ? icon : path + "/Contents/Resources/" + icon;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace orvane::installer
