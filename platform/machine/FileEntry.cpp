/*
 * Turns a path into the facts a folder browser shows, using stat, access and realpath.
 * describeEntry works in steps that build on one another: it names the entry, examines it,
 * resolves links, tests for packages and mount points, and settles last whether the entry is
 * hidden. The path helpers around it keep no state, so a result describes the file system at the
 * moment of the call.
 */
#include "platform/machine/FileEntry.h"

#include "platform/machine/Volumes.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane::machine {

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

// The text must be longer than the tail, so a name that is just ".app" does not match.
bool endsWith(const std::string& text, const char* tail) {
    const std::string end = tail;
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A folder whose parent lies on another device is where a file system is mounted. The root has no
// parent to compare with and is accepted outright.
bool isMountPoint(const std::string& path, const struct stat& info) {
    struct stat parent;
    return path == "/" ||
           (stat((path + "/..").c_str(), &parent) == 0 && parent.st_dev != info.st_dev);
}

std::string realPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : std::string();
}

}  // namespace

bool isSymbolicLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string resolveSymbolicLink(const std::string& path) {
    return isSymbolicLink(path) ? realPath(path) : std::string();
}

std::string childPath(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

EntryFacts describeEntry(const std::string& path) {
    EntryFacts facts;
    if (path.empty()) {
        return facts;
    }
    facts.name = lastComponent(path);
    struct stat info;
    if (access(path.c_str(), R_OK) != 0 || stat(path.c_str(), &info) != 0) {
        return facts;
    }
    facts.folder = S_ISDIR(info.st_mode);
    facts.readOnly = access(path.c_str(), W_OK) != 0;
    facts.title = path == "/" ? rootDiskName() : facts.name;
    facts.hidden = facts.title.empty() || facts.name[0] == '.';

    if (facts.folder || isSymbolicLink(path)) {
        const std::string resolved = realPath(path);
        // An empty result means realpath failed; the entry then counts as no link and leads to its
        // own path.
        if (!resolved.empty() && resolved != path) {
            facts.link = true;
            facts.targetPath = resolved;
        }
    }
    if (facts.folder) {
        for (const char* extension : kPackageExtensions) {
            facts.hidden = facts.hidden || endsWith(facts.name, extension);
        }
        facts.volume = isMountPoint(path, info);
    }
    // Cleared after the package and mount tests, which need to know that the target is a folder.
    // The volume flag therefore survives on a link to a mount point.
    if (facts.link) {
        facts.folder = false;
        facts.title = facts.name;
    }
    if (facts.targetPath.empty()) {
        facts.targetPath = path;
    }
    if (!facts.hidden) {
        bool hidden = facts.name == "." || facts.name == "..";
        for (const char* folder : kSystemFolders) {
            // The target is compared, so a link to /tmp is hidden like /tmp itself.
            hidden = hidden || facts.targetPath == folder;
        }
        facts.hidden = hidden;
    }
    return facts;
}

}  // namespace orvane::machine
