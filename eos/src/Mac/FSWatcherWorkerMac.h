#pragma once

#include <sys/types.h>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eos/src/Mac/FSWatcherWorker.h"

namespace lumo::eos {

// The watcher worker over inotify: a tree watch is one inotify watch per folder of the tree
// (new folders join, symbolic links are not followed, so a looping tree ends); a node watch is
// one inotify watch. Each poll drains every pending event and reports each distinct change
// once; a queue overflow rescans the trees and reports every watched path as changed.
class FSWatcherWorkerMac : public FSWatcherWorker {
public:
    FSWatcherWorkerMac();
    ~FSWatcherWorkerMac() override;

    bool addWatch(const std::string& path, bool recursive) override;
    void removeWatch(const std::string& path) override;
    void checkEvents() override;
    void setWatchEnabled(bool enabled, const std::string& path) override;
    std::string getOSDebugString() override;
    std::string normalizePath(const std::string& path) override;

    // Whether `changed` is `watched` itself or lies below it.
    static bool isWithin(const std::string& changed, const std::string& watched);

private:
    struct Folder {
        std::string path;
        std::set<std::string> roots;  // the watched paths that this inotify watch serves
    };
    struct Notification {
        std::string watched;
        std::string changed;
        int exists;
        bool operator<(const Notification& o) const {
            return std::tie(watched, changed, exists) < std::tie(o.watched, o.changed, o.exists);
        }
    };

    bool watchFolder(const std::string& root, const std::string& folder,
                     std::set<std::pair<dev_t, ino_t>>& seen);
    void watchTree(const std::string& root);
    void unwatchRoot(const std::string& root);
    // Drains the queue into `out`; false when it overflowed.
    bool readEvents(std::vector<Notification>& out);
    void rescan(std::vector<Notification>& out);
    void deliver(const std::vector<Notification>& notifications);

    int _inotify = -1;
    std::map<int, Folder> _folders;  // by inotify watch descriptor
    std::set<std::string> _trees;    // watched trees
    std::set<std::string> _nodes;    // watched single nodes
    std::set<std::string> _suppressed;
};

}  // namespace lumo::eos
