#include "common/libs/stdlib-classic/eos/src/Mac/SpecialFoldersMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/Bundle.h"
#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"
#include "common/libs/stdlib-classic/eos/src/Mac/ModuleMac.h"
#include "common/libs/stdlib-classic/eos/src/Mac/PasswordEntry.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"

#include <cstdlib>
#include <fstream>

namespace lumo {
namespace eos {

namespace {

using String = text::FastString<char>;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// An XDG folder variable counts only when it holds an absolute path.
std::string xdgFolder(const char* name) {
    const std::string value = environment(name);
    return !value.empty() && value[0] == '/' ? value : std::string();
}

String normalized(const std::string& path) {
    return String(DirHelperMac::normalizePath(path));
}

bool canAccessRW(const std::string& path) {
    return filesystem::canAccessRW(String(path));
}

// The environment's home, as Cocoa reports it: $HOME, else the password database's.
std::string environmentHome() {
    std::string home = environment("HOME");
    if (home.empty()) {
        detail::passwordEntry(nullptr, &home);
    }
    return home;
}

// A media folder from user-dirs.dirs (XDG_PICTURES_DIR="$HOME/Pictures"), else
// the environment's home followed by `fallback`.
String mediaFolder(const char* key, const char* fallback) {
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
            return normalized(value);
        }
    }
    return normalized(home + fallback);
}

const Bundle* bundleOf(const Module* module) {
    const auto* mac = dynamic_cast<const ModuleMac*>(module);
    return mac != nullptr ? mac->getBundle() : Bundle::mainBundle();
}

}  // namespace

String SpecialFoldersMac::home() {
    std::string password;
    const bool found = detail::passwordEntry(nullptr, &password);
    return String(detail::chooseHome(DirHelperMac::normalizePath(environmentHome()),
                                     found ? password.c_str() : nullptr, canAccessRW));
}

String SpecialFoldersMac::myPreferences() {
    const std::string config = xdgFolder("XDG_CONFIG_HOME");
    return config.empty() ? home() + String("/.config") : normalized(config);
}

String SpecialFoldersMac::globalPreferences() {
    const std::string dirs = environment("XDG_CONFIG_DIRS");
    const std::string first = dirs.substr(0, dirs.find(':'));
    return !first.empty() && first[0] == '/' ? normalized(first) : String("/etc/xdg");
}

String SpecialFoldersMac::myApplicationData() {
    const std::string data = xdgFolder("XDG_DATA_HOME");
    return data.empty() ? home() + String("/.local/share") : normalized(data);
}

String SpecialFoldersMac::applicationSupportPath() {
    return myApplicationData();
}

String SpecialFoldersMac::myPictures() {
    return mediaFolder("XDG_PICTURES_DIR", "/Pictures");
}

String SpecialFoldersMac::myDocuments() {
    return mediaFolder("XDG_DOCUMENTS_DIR", "/Documents");
}

String SpecialFoldersMac::myMusic() {
    return mediaFolder("XDG_MUSIC_DIR", "/Music");
}

String SpecialFoldersMac::myMovies() {
    return mediaFolder("XDG_VIDEOS_DIR", "/Movies");
}

String SpecialFoldersMac::tempPath() {
    std::string folder = environment("TMPDIR");
    if (folder.empty()) {
        folder = "/tmp";
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return normalized(folder);
}

String SpecialFoldersMac::myApplicationExecutionPath(const Module* module) {
    const std::string& path = bundleOf(module)->path();
    const std::size_t slash = path.rfind('/');
    return normalized(slash == std::string::npos || slash == 0 ? std::string("/")
                                                               : path.substr(0, slash));
}

String SpecialFoldersMac::myApplicationResourcePath(const Module* module) {
    return normalized(bundleOf(module)->resourcePath());
}

String SpecialFoldersMac::myApplicationFrameworkPath(const Module* module) {
    return normalized(bundleOf(module)->privateFrameworksPath());
}

String SpecialFoldersMac::myProfilesPath(const Module* module) {
    return myApplicationFrameworkPath(module) + String("/Profiles");
}

}  // namespace eos
}  // namespace lumo
