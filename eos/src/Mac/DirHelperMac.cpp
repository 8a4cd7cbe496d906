/*
 * Describes file-system entries for the directory classes and lists the children of a folder. Both
 * the helper and FileProperties::create get their facts from createProperties, which asks the
 * platform once and turns the answer into flags and paths. Listing goes in two steps: listedNames
 * gives the bare names, then children or containsChildren examines the entries where the filter
 * asks for it. The properties are a snapshot, renewed by reset(), whereas exists() asks the file
 * system on each call.
 */
#include "eos/src/Mac/DirHelperMac.h"

#include <sys/stat.h>

#include <memory>

#include "eos/src/Core/Dir.h"
#include "eos/src/Mac/NSPathUtil.h"
#include "platform/machine/FileEntry.h"
#include "platform/machine/SysFiles.h"

namespace lumo::eos {

namespace {

using String = text::FastString<char>;

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

bool isFolderLike(const FileProperties& properties) {
    // A link counts as well, because a linked folder carries FP_LINK and not FP_DIRECTORY.
    return properties.isFlagSet(FP_DIRECTORY) || properties.isFlagSet(FP_ALIAS) ||
           properties.isFlagSet(FP_UNRESOLVED_ALIAS) || properties.isFlagSet(FP_LINK);
}

bool shownInFolderList(const FileProperties& properties) {
    return !properties.isFlagSet(FP_HIDDEN) && isFolderLike(properties);
}

}  // namespace

AbstractDirHelper* Dir::createDirHelper(const String& path) {
    return new DirHelperMac(path);
}

FileProperties FileProperties::create(const String& path) {
    return DirHelperMac::createProperties(path);
}

void FileProperties::resolveUnresolvedAlias() {
    if (!isFlagSet(FP_UNRESOLVED_ALIAS)) {
        return;
    }
    const String resolved = DirHelperMac::resolveAlias(targetPath);
    // If the target cannot be found, both the flag and the old target stay, so a later call can
    // try again.
    if (!resolved.empty()) {
        targetPath = resolved;
        setFlag(FP_UNRESOLVED_ALIAS, false);
    }
}

DirHelperMac::DirHelperMac(const String& path) : AbstractDirHelper(path) {
    // Works from properties.fullPath, so the base constructor must have stored the path by now.
    reset();
}

void DirHelperMac::reset() {
    properties = createProperties(properties.fullPath);
}

bool DirHelperMac::isRoot() const {
    return properties.name == properties.fullPath;
}

bool DirHelperMac::exists() const {
    struct stat info;
    // stat follows links, so a link whose target is missing counts as not existing.
    return stat(properties.fullPath.c_str(), &info) == 0;
}

String DirHelperMac::normalizePath(const String& path) {
    return NSPathUtilNameSpace::normalizeMacPathToRoot(path);
}

String DirHelperMac::resolveAlias(const String& path) {
    const std::string resolved = orvane::machine::resolveSymbolicLink(plain(path));
    // The empty answer means "not a link" and is passed on as it is, without going through
    // normalizePath.
    return resolved.empty() ? String() : normalizePath(String(resolved));
}

FileProperties DirHelperMac::createProperties(const String& path) {
    const orvane::machine::EntryFacts facts = orvane::machine::describeEntry(plain(path));
    FileProperties properties;
    properties.fullPath = path;
    properties.name = String(facts.name);
    properties.title = String(facts.title);
    properties.setFlag(FP_HIDDEN, facts.hidden);
    properties.setFlag(FP_DIRECTORY, facts.folder);
    properties.setFlag(FP_READ_ONLY, facts.readOnly);
    properties.setFlag(FP_LINK, facts.link);
    properties.setFlag(FP_VOLUME, facts.volume);
    // Without a target, targetPath keeps its default value.
    if (facts.targetPath.empty()) {
        return properties;
    }
    // A link to the root stands for itself, as the start-up disk's own entry does.
    properties.targetPath =
        facts.link && facts.targetPath == "/" ? path : normalizePath(String(facts.targetPath));
    return properties;
}

bool DirHelperMac::mayHaveChildren() const {
    return !properties.fullPath.empty() &&
           (properties.isFlagSet(FP_DIRECTORY) || properties.isFlagSet(FP_ALIAS) ||
            properties.isFlagSet(FP_LINK));
}

std::vector<std::string> DirHelperMac::listedNames(bool visibleFoldersOnly) const {
    std::vector<std::string> names;
    if (!mayHaveChildren()) {
        return names;
    }
    for (std::string& name : orvane::machine::listFolder(plain(properties.fullPath))) {
        // Dot names are dropped by their text alone, which saves examining those entries later.
        if (!name.empty() && !(visibleFoldersOnly && name[0] == '.')) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::vector<AbstractDirHelper*> DirHelperMac::children(bool visibleFoldersOnly) {
    std::vector<AbstractDirHelper*> result;
    const std::string folder = plain(properties.fullPath);
    for (const std::string& name : listedNames(visibleFoldersOnly)) {
        // The unique_ptr frees a child that the filter rejects. An accepted one is released into
        // the result, and the caller then owns it.
        auto child =
            std::make_unique<DirHelperMac>(String(orvane::machine::childPath(folder, name)));
        if (!visibleFoldersOnly || shownInFolderList(child->properties)) {
            result.push_back(child.release());
        }
    }
    return result;
}

bool DirHelperMac::containsChildren(bool visibleFoldersOnly) {
    const std::vector<std::string> names = listedNames(visibleFoldersOnly);
    // Without the filter a single name settles the answer, so no entry has to be examined.
    if (!visibleFoldersOnly) {
        return !names.empty();
    }
    const std::string folder = plain(properties.fullPath);
    for (const std::string& name : names) {
        // Stops at the first entry that children(true) would list, so the two methods agree.
        if (shownInFolderList(createProperties(String(orvane::machine::childPath(folder, name))))) {
            return true;
        }
    }
    return false;
}

}  // namespace lumo::eos
