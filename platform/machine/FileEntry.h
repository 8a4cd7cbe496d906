#pragma once

#include <string>

namespace orvane::machine {

// What a folder browser shows of one file-system entry. Names starting with "."
// and application packages are hidden, and so are the root disk's system folders;
// a path whose real path differs (a symbolic link, or a folder below one) is a
// link that leads to its real path and is not reported as a folder.
struct EntryFacts {
    std::string name;        // the last path component; "/" for the root
    std::string title;       // the display name; the root disk's name for "/"
    std::string targetPath;  // the real path of a link, else the path itself
    bool hidden = true;      // also for entries that cannot be examined
    bool folder = false;
    bool readOnly = false;
    bool link = false;
    bool volume = false;  // a mount point
};

// An entry that is missing or unreadable keeps only its name, and stays hidden.
EntryFacts describeEntry(const std::string& path);

// True when lstat reports a symbolic link.
bool isSymbolicLink(const std::string& path);
// The real path of a symbolic link; empty for anything else.
std::string resolveSymbolicLink(const std::string& path);
// `folder` + "/" + `name`, without doubling the root's separator.
std::string childPath(const std::string& folder, const std::string& name);

}  // namespace orvane::machine
