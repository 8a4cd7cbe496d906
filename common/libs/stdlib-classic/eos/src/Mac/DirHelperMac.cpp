#include "common/libs/stdlib-classic/eos/src/Mac/DirHelperMac.h"

#include "common/libs/stdlib-classic/eos/src/Mac/NSPathUtil.h"
#include "platform/machine/FileEntry.h"
#include "platform/machine/SysFiles.h"

#include <sys/stat.h>

#include <memory>

namespace lumo {
namespace eos {

namespace {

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
    const std::string resolved = orvane::machine::resolveSymbolicLink(path);
    return resolved.empty() ? resolved : normalizePath(resolved);
}

FileProperties DirHelperMac::createProperties(const std::string& path) {
    const orvane::machine::EntryFacts facts = orvane::machine::describeEntry(path);
    FileProperties properties;
    properties.fullPath = path;
    properties.name = facts.name;
    properties.title = facts.title;
    properties.targetPath =
        facts.targetPath.empty() ? std::string() : normalizePath(facts.targetPath);
    properties.setFlag(FP_HIDDEN, facts.hidden);
    properties.setFlag(FP_DIRECTORY, facts.folder);
    properties.setFlag(FP_READ_ONLY, facts.readOnly);
    properties.setFlag(FP_LINK, facts.link);
    properties.setFlag(FP_VOLUME, facts.volume);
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
        auto child = std::make_unique<DirHelperMac>(
            orvane::machine::childPath(_properties.targetPath, name));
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
        const FileProperties properties =
            createProperties(orvane::machine::childPath(_properties.targetPath, name));
        if (!properties.isFlagSet(FP_HIDDEN) && isFolderLike(properties)) {
            return true;
        }
    }
    return false;
}

}  // namespace eos
}  // namespace lumo
