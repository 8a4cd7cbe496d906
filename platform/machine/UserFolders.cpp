#include "platform/machine/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace orvane::machine {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

bool passwordEntry(std::string* name, std::string* home) {
    const long reported = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::size_t size = reported > 0 ? static_cast<std::size_t>(reported) : 1024;
    try {
        std::vector<char> buffer(size, 0);
        passwd entry;
        passwd* found = nullptr;
        int error = 0;
        while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
               ERANGE) {
            size *= 2;
            buffer.assign(size, 0);
        }
        if (error != 0 || found == nullptr) {
            return false;
        }
        if (name != nullptr) {
            *name = found->pw_name != nullptr ? found->pw_name : "";
        }
        if (home != nullptr) {
            *home = found->pw_dir != nullptr ? found->pw_dir : "";
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string environmentHome() {
    std::string home = environment("HOME");
    if (home.empty()) {
        passwordEntry(nullptr, &home);
    }
    return home;
}

std::string chooseHome(const std::string& environmentHome, const char* passwordHome,
                       bool (*canAccessRW)(const std::string&)) {
    const std::string& result = environmentHome;
    std::string candidate = result;
    if (passwordHome != nullptr) {
        candidate = passwordHome;
    } else {
        const std::size_t library = result.rfind("/Library/");
        if (library != std::string::npos && library + 9 < result.size()) {
            candidate = result.substr(0, library);
        }
    }
    return candidate != result && canAccessRW(candidate) ? candidate : result;
}

std::string userHome() {
    std::string password;
    const bool found = passwordEntry(nullptr, &password);
    return chooseHome(
        environmentHome(), found ? password.c_str() : nullptr,
        [](const std::string& path) { return access(path.c_str(), R_OK | W_OK) == 0; });
}

std::string xdgFolder(const char* name) {
    const std::string value = environment(name);
    return !value.empty() && value[0] == '/' ? value : std::string();
}

std::string userConfigFolder() {
    const std::string config = xdgFolder("XDG_CONFIG_HOME");
    return config.empty() ? userHome() + "/.config" : config;
}

std::string userDataFolder() {
    const std::string data = xdgFolder("XDG_DATA_HOME");
    return data.empty() ? userHome() + "/.local/share" : data;
}

std::string systemConfigFolder() {
    const std::string dirs = environment("XDG_CONFIG_DIRS");
    const std::string first = dirs.substr(0, dirs.find(':'));
    return !first.empty() && first[0] == '/' ? first : std::string("/etc/xdg");
}

std::string userDirsFolder(const char* key, const char* fallback) {
    const std::string home = environmentHome();
    std::string config = xdgFolder("XDG_CONFIG_HOME");
    if (config.empty()) {
        config = home + "/.config";
    }
    std::ifstream file(config + "/user-dirs.dirs");
    const std::string prefix = std::string(key) + "=\"";
    std::string line;
    while (std::getline(file, line)) {
        if (line.compare(0, prefix.size(), prefix) != 0 || line.size() < prefix.size() + 1 ||
            line.back() != '"') {
            continue;
        }
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        if (value.compare(0, 5, "$HOME") == 0) {
            value = home + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') {
            return value;
        }
    }
    return home + fallback;
}

std::string temporaryFolder() {
    std::string folder = environment("TMPDIR");
    if (folder.empty()) {
        folder = "/tmp";
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace orvane::machine
