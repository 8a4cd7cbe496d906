#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/thread/Thread.h"

namespace lumo::eos {

class FileSystemWatcher;

// What all watchers of the process share: the registrations, one platform watch per path for
// any number of watchers, and a thread that polls the platform for events. It exists while a
// watcher is registered.
class FSWatcherWorker {
public:
    using Lock = thread::ScopedLock<thread::Mutex>;

    virtual ~FSWatcherWorker();

    static FSWatcherWorker* instance();
    static bool exists();
    static void releaseInstance();

    void registerWatcher(FileSystemWatcher* watcher, const std::string& path, bool recursive);
    void unregisterWatcher(FileSystemWatcher* watcher);
    void setWatcherEnabled(FileSystemWatcher* watcher, bool enabled);
    // Emits to the watchers of exactly `watched`; with `exists` 0 they are dropped afterwards.
    // Called with `watchLock` held.
    void notifyWatchers(const std::string& watched, const std::string& changed, int exists);
    bool isPathWatched(const std::string& path);
    std::string watcherPath(FileSystemWatcher* watcher);
    size_t watcherCount();

    virtual bool addWatch(const std::string& path, bool recursive) = 0;
    virtual void removeWatch(const std::string& path) = 0;
    virtual void checkEvents() = 0;
    virtual void setWatchEnabled(bool enabled, const std::string& path) = 0;
    virtual std::string getOSDebugString() { return std::string(); }
    virtual void idle() {}
    virtual std::string normalizePath(const std::string& path);

protected:
    FSWatcherWorker();
    // Starts the polling thread; the most derived worker calls it once it is fully built, since
    // the thread calls its virtual operations.
    void startThread();
    // Ends the polling thread; a derived worker calls it before it destroys its back end.
    void stopThread();

    thread::Mutex watchLock;

private:
    void pollLoop();

    std::map<FileSystemWatcher*, std::string> watchers;
    thread::Mutex waitLock;
    thread::ConditionVariable wakeUp;
    std::unique_ptr<thread::Thread> _thread;
    std::atomic<bool> running{true};
};

}  // namespace lumo::eos
