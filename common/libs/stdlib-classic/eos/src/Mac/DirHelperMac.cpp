#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"
#include "platform/machine/SysFiles.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace lumo {
namespace eos {

namespace {

// Folders of the root disk that a browser does not show.
const char* const kSystemFolders[] = {"/tmp", "/etc", "/var", "/dev",        "/proc",
                                      "/sys", "/run", "/net", "/lost+found", "/automount"};

const char* const kPackageExtensions[] = {".app", ".plugin", ".bundle", ".framework"};

std::string lastComponent(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos || trimmed == "/" ? trimmed : trimmed.substr(slash + 1);
}

bool endsWith(const std::string& text, const char* tail) {
    const std::string end = tail;
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool isMountPoint(const std::string& path, const struct stat& info) {
    struct stat parent;
    return path == "/" ||
           (stat((path + "/..").c_str(), &parent) == 0 && parent.st_dev != info.st_dev);
}

std::string childPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

bool isFolderLike(const FileProperties& properties) {
    return properties.isFlagSet(FP_DIRECTORY) || properties.isFlagSet(FP_ALIAS) ||
           properties.isFlagSet(FP_UNRESOLVED_ALIAS) || properties.isFlagSet(FP_LINK);
}

}  // namespace

DirHelperMac::DirHelperMac(const std::string& path) : AbstractDirHelper(path) {
    reset();
}

void DirHelperMac::reset() {
    _properties = createProperties(_properties.fullPath);
}

bool DirHelperMac::exists() const {
    struct stat info;
    return stat(_properties.fullPath.c_str(), &info) == 0;
}

std::string DirHelperMac::normalizePath(const std::string& path) {
    return NSPathUtilNameSpace::normalizeMacPathToRoot(path);
}

std::string DirHelperMac::resolveAlias(const std::string& path) {
    char resolved[PATH_MAX];
    if (!LUMO_RMR2_NSPathUtil::isLink(path) || realpath(path.c_str(), resolved) == nullptr) {
        return std::string();
    }
    return normalizePath(resolved);
}

FileProperties DirHelperMac::createProperties(const std::string& path) {
    FileProperties properties;
    properties.fullPath = path;
    properties.setFlag(FP_HIDDEN, true);
    if (path.empty()) {
        return properties;
    }
    properties.name = lastComponent(path);
    struct stat info;
    if (access(path.c_str(), R_OK) != 0 || stat(path.c_str(), &info) != 0) {
        return properties;
    }
    properties.setFlag(FP_DIRECTORY, S_ISDIR(info.st_mode));
    properties.setFlag(FP_READ_ONLY, access(path.c_str(), W_OK) != 0);

    properties.title = path == "/" ? NSPathUtilNameSpace::nameForRootDisk() : properties.name;
    properties.setFlag(FP_HIDDEN, properties.title.empty() || properties.name[0] == '.');

    if (S_ISDIR(info.st_mode) || LUMO_RMR2_NSPathUtil::isLink(path)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved) != nullptr && path != resolved) {
            properties.setFlag(FP_LINK, true);
            properties.targetPath = resolved;
        }
    }
    if (S_ISDIR(info.st_mode)) {
        for (const char* extension : kPackageExtensions) {
            if (endsWith(properties.name, extension)) {
                properties.setFlag(FP_HIDDEN, true);
            }
        }
        properties.setFlag(FP_VOLUME, isMountPoint(path, info));
    }
    if (properties.isFlagSet(FP_LINK) || properties.isFlagSet(FP_ALIAS)) {
        properties.setFlag(FP_DIRECTORY, false);
        properties.title = properties.name;
    }
    properties.targetPath =
        properties.targetPath.empty() ? path : normalizePath(properties.targetPath);
    if (!properties.isFlagSet(FP_HIDDEN)) {
        bool hidden = properties.name == "." || properties.name == "..";
        for (const char* folder : kSystemFolders) {
            hidden = hidden || properties.targetPath == folder;
        }
        properties.setFlag(FP_HIDDEN, hidden);
    }
    return properties;
}

bool DirHelperMac::mayHaveChildren() const {
    return !_properties.targetPath.empty() &&
           (_properties.isFlagSet(FP_DIRECTORY) || _properties.isFlagSet(FP_ALIAS) ||
            _properties.isFlagSet(FP_LINK));
}

std::vector<AbstractDirHelper*> DirHelperMac::children(bool visibleFoldersOnly) {
    std::vector<AbstractDirHelper*> result;
    if (!mayHaveChildren()) {
        return result;
    }
    for (const std::string& name : orvane::machine::listFolder(_properties.targetPath)) {
        if (visibleFoldersOnly && name[0] == '.') {
            continue;
        }
        auto child = std::make_unique<DirHelperMac>(childPath(_properties.targetPath, name));
        const FileProperties& childProperties = child->properties();
        if (!visibleFoldersOnly ||
            (!childProperties.isFlagSet(FP_HIDDEN) && isFolderLike(childProperties))) {
            result.push_back(child.release());
        }
    }
    return result;
}

bool DirHelperMac::containsChildren(bool visibleFoldersOnly) {
    if (!mayHaveChildren()) {
        return false;
    }
    const std::vector<std::string> names = orvane::machine::listFolder(_properties.targetPath);
    if (!visibleFoldersOnly) {
        return !names.empty();
    }
    for (const std::string& name : names) {
        if (name[0] == '.') {
            continue;
        }
        const FileProperties properties = createProperties(childPath(_properties.targetPath, name));
        if (!properties.isFlagSet(FP_HIDDEN) && isFolderLike(properties)) {
            return true;
        }
    }
    return false;
}

}  // namespace eos
}  // namespace lumo
