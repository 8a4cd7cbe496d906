/*
 * Watches files and folders through one inotify descriptor. A recursive registration becomes one
 * watch for each folder of the tree, any other a single watch on the item. _folders maps a watch
 * number to its path and to the roots that need it, so overlapping registrations share a watch. On
 * each poll readEvents turns kernel events into notifications, rescan makes up for lost ones, and
 * deliver passes them on and ends the watches of items that have gone. The base class holds
 * watchLock while it adds, removes, enables or polls watches, which protects these tables.
 */
#include "eos/src/Mac/FSWatcherWorkerMac.h"

#include <dirent.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <tuple>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FormatStream.h"

namespace lumo::eos {

namespace {
// IN_MASK_ADD widens the mask of an existing watch instead of replacing it, which matters when a
// folder belongs to a tree and is also watched by itself. IN_DONT_FOLLOW keeps a tree from leading
// out through a symbolic link.
constexpr uint32_t kTreeMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                               IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                               IN_ONLYDIR | IN_DONT_FOLLOW | IN_MASK_ADD;
constexpr uint32_t kNodeMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                               IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                               IN_MASK_ADD;
// A moved item counts as gone, because its old path no longer leads to it.
constexpr uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF;

bool pathExists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string join(const std::string& folder, const char* name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}
}  // namespace

FSWatcherWorkerMac::FSWatcherWorkerMac() {
    // Non-blocking, because readEvents reads until nothing is left, and a blocking read would then
    // hold up the poll with watchLock held.
    _inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (_inotify == -1) {
        LUMO_FAIL("_inotify != -1");
    }
    startThread();
}

FSWatcherWorkerMac::~FSWatcherWorkerMac() {
    // The thread reads from the descriptor, so it must have ended before the descriptor is closed.
    stopThread();
    if (_inotify != -1) {
        close(_inotify);
    }
}

bool FSWatcherWorkerMac::isWithin(const std::string& changed, const std::string& watched) {
    if (changed.compare(0, watched.size(), watched) != 0) {
        return false;
    }
    // A common beginning is not enough: for the watched "/a/b", "/a/bc" has 'c' at index 4 and is
    // outside, while "/a/b/c" has '/' there and is inside. The root needs its own case, since "/a"
    // has no second separator.
    return changed.size() == watched.size() || watched == "/" || changed[watched.size()] == '/';
}

std::string FSWatcherWorkerMac::normalizePath(const std::string& path) {
    std::string result = path;
    while (result.size() > 1 && result.back() == '/') {
        result.pop_back();
    }
    return result;
}

bool FSWatcherWorkerMac::watchFolder(const std::string& root, const std::string& folder,
                                     std::set<std::pair<dev_t, ino_t>>& seen) {
    struct stat st;
    // The device and inode pair identifies a folder whatever its path, so one that is reached
    // twice in a scan is entered only once.
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
        !seen.insert({st.st_dev, st.st_ino}).second) {
        return false;
    }
    const int wd = inotify_add_watch(_inotify, folder.c_str(), kTreeMask);
    if (wd == -1) {
        debug::logf(__FILE__, __LINE__, debug::WARNING, "Cannot watch folder '%*': %*") %
            folder.c_str() % strerror(errno);
        return false;
    }
    Folder& entry = _folders[wd];
    entry.path = folder;
    entry.roots.insert(root);
    // Read only after the watch is in place: a subfolder made in the meantime shows up in the
    // listing or as an event, where the opposite order could miss it.
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
        debug::logf(__FILE__, __LINE__, debug::WARNING, "Cannot read folder '%*': %*") %
            folder.c_str() % strerror(errno);
        return true;
    }
    while (dirent* item = readdir(dir)) {
        if (strcmp(item->d_name, ".") == 0 || strcmp(item->d_name, "..") == 0) {
            continue;
        }
        // Some file systems do not report a type; the lstat of the nested call then decides. A
        // subfolder that cannot be watched does not make the whole tree fail.
        if (item->d_type == DT_DIR || item->d_type == DT_UNKNOWN) {
            watchFolder(root, join(folder, item->d_name), seen);
        }
    }
    closedir(dir);
    return true;
}

void FSWatcherWorkerMac::watchTree(const std::string& root) {
    std::set<std::pair<dev_t, ino_t>> seen;
    watchFolder(root, root, seen);
}

bool FSWatcherWorkerMac::addWatch(const std::string& path, bool recursive) {
    if (_inotify == -1) {
        return false;
    }
    _suppressed.erase(path);
    if (recursive) {
        std::set<std::pair<dev_t, ino_t>> seen;
        if (!watchFolder(path, path, seen)) {
            LUMO_FAIL("fd != -1");
            return false;
        }
        _trees.insert(path);
        return true;
    }
    const int wd = inotify_add_watch(_inotify, path.c_str(), kNodeMask);
    if (wd == -1) {
        LUMO_FAIL("fd != -1");
        return false;
    }
    Folder& entry = _folders[wd];
    entry.path = path;
    entry.roots.insert(path);
    _nodes.insert(path);
    return true;
}

void FSWatcherWorkerMac::unwatchRoot(const std::string& root) {
    for (auto it = _folders.begin(); it != _folders.end();) {
        it->second.roots.erase(root);
        // A shared watch stays while another root needs it: with the roots "/a" and "/a/b",
        // dropping "/a" keeps the watch on "/a/b".
        if (it->second.roots.empty()) {
            inotify_rm_watch(_inotify, it->first);
            it = _folders.erase(it);
        } else {
            ++it;
        }
    }
}

void FSWatcherWorkerMac::removeWatch(const std::string& path) {
    _suppressed.erase(path);
    _trees.erase(path);
    _nodes.erase(path);
    unwatchRoot(path);
}

void FSWatcherWorkerMac::setWatchEnabled(bool enabled, const std::string& path) {
    if (!enabled) {
        _suppressed.insert(path);
        return;
    }
    // What happened while the path was suppressed is delivered (and dropped for it) first.
    checkEvents();
    _suppressed.erase(path);
}

bool FSWatcherWorkerMac::readEvents(std::vector<Notification>& out) {
    alignas(inotify_event) char buffer[16384];
    bool overflowed = false;
    for (;;) {
        const ssize_t length = read(_inotify, buffer, sizeof buffer);
        if (length <= 0) {
            break;
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            // Events vary in size, as the name follows the fixed part and len counts its padding
            // too.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            // Tested before the look-up, because an overflow event belongs to no watch and carries
            // the number -1.
            if (event->mask & IN_Q_OVERFLOW) {
                overflowed = true;
                continue;
            }
            auto folder = _folders.find(event->wd);
            // Events may still be queued for a watch that unwatchRoot has already removed.
            if (folder == _folders.end()) {
                continue;
            }
            // The kernel has dropped this watch itself, so only the record has to go.
            if (event->mask & IN_IGNORED) {
                _folders.erase(folder);
                continue;
            }
            const std::string changed =
                event->len > 0 ? join(folder->second.path, event->name) : folder->second.path;
            const bool gone = (event->mask & kGone) != 0;
            for (const std::string& root : folder->second.roots) {
                const bool isNode = _nodes.count(root) != 0;
                if (!isWithin(changed, root)) {
                    continue;
                }
                // Only the watched item itself disappearing ends its watch; a folder below a
                // watched tree that goes is a change of the tree.
                const int exists = gone && changed == root ? 0 : 1;
                // A single item is reported with an empty changed path, which notifyWatchers
                // replaces by the watched one. Several events below it thus become equal, and
                // deliver sends them once.
                out.push_back(Notification{root, isNode ? std::string() : changed, exists});
            }
            if ((event->mask & (IN_CREATE | IN_MOVED_TO)) && (event->mask & IN_ISDIR)) {
                // A new folder in a tree needs watches of its own, also for what it already
                // contains. The walk uses a copy of the roots, since watchFolder changes the
                // records.
                for (const std::string& root : std::set<std::string>(folder->second.roots)) {
                    if (_trees.count(root)) {
                        std::set<std::pair<dev_t, ino_t>> seen;
                        watchFolder(root, changed, seen);
                    }
                }
            }
        }
    }
    return !overflowed;
}

void FSWatcherWorkerMac::rescan(std::vector<Notification>& out) {
    debug::log(__FILE__, __LINE__, debug::INFO,
               "File-system events were lost; the watched folders are scanned again");
    for (const std::string& root : _trees) {
        // Finds folders whose creation was lost. For those already watched inotify returns the
        // same number, so their records are only renewed.
        watchTree(root);
        out.push_back(Notification{root, root, pathExists(root) ? 1 : 0});
    }
    for (const std::string& node : _nodes) {
        out.push_back(Notification{node, std::string(), pathExists(node) ? 1 : 0});
    }
}

// Each distinct notification once, in the order of the events; a watched item that went in
// this batch is reported gone and nothing else.
void FSWatcherWorkerMac::deliver(const std::vector<Notification>& notifications) {
    // Collected beforehand, so that a change queued ahead of the disappearance is held back as
    // well.
    std::set<std::string> gone;
    for (const Notification& n : notifications) {
        if (n.exists == 0) {
            gone.insert(n.watched);
        }
    }
    std::set<Notification> sent;
    for (const Notification& n : notifications) {
        if ((n.exists != 0 && gone.count(n.watched)) || !sent.insert(n).second ||
            _suppressed.count(n.watched)) {
            continue;
        }
        notifyWatchers(n.watched, n.changed, n.exists);
        // notifyWatchers has just dropped the watchers of this path, so its platform watch goes
        // too.
        if (n.exists == 0) {
            removeWatch(n.watched);
        }
    }
}

void FSWatcherWorkerMac::checkEvents() {
    if (_inotify == -1) {
        return;
    }
    std::vector<Notification> notifications;
    if (!readEvents(notifications)) {
        rescan(notifications);
    }
    deliver(notifications);
}

std::string FSWatcherWorkerMac::getOSDebugString() {
    std::ostringstream text;
    text << "FSWatcherWorkerMacInotify: registered:";
    for (const auto& entry : _folders) {
        text << " |" << entry.second.path << " wd: " << entry.first << "|";
    }
    text << "\n";
    return text.str();
}

}  // namespace lumo::eos
