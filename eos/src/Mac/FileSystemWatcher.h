#pragma once

#include <string>

#include "common/libs/stdlib/util/Signal.h"

namespace lumo::eos {

// Reports changes under a path: a whole folder tree (`recursive`) or one file or folder node.
// The signal carries the changed path and whether the watched item still exists (1) or was
// deleted or renamed away (0); after a 0 the watcher reports nothing more. Slots run on the
// watcher thread with the watchers' lock held: they must forward to the main thread to touch
// the user interface, and must not create or destroy watchers.
class FileSystemWatcher {
public:
    FileSystemWatcher(const std::string& path, bool recursive);
    ~FileSystemWatcher();
    FileSystemWatcher(const FileSystemWatcher&) = delete;
    FileSystemWatcher& operator=(const FileSystemWatcher&) = delete;

    // Withholds notifications while disabled; what happened meanwhile is dropped.
    void setEnabled(bool enabled);

    static std::string debugString();

    util::Signal2<std::string, int> changed;
};

}  // namespace lumo::eos
