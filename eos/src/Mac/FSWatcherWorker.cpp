/*
 * Keeps the registrations of all watchers and runs the thread that polls the back end. Registering
 * adds a platform watch only for the first watcher of a path, and unregistering removes it with
 * the last one. The polling thread calls checkEvents, from where changes come back through
 * notifyWatchers to the watchers' signals. creationLock guards the single instance, watchLock the
 * registrations and the back end, and waitLock the sleep of the thread. Where two are needed,
 * waitLock is taken before watchLock.
 */
#include "eos/src/Mac/FSWatcherWorker.h"

#include <vector>

#include "eos/src/Mac/FSWatcherWorkerMac.h"
#include "eos/src/Mac/FileSystemWatcher.h"

namespace lumo::eos {

namespace {
constexpr double kPollSeconds = 0.1;

FSWatcherWorker* s_worker = nullptr;

// Never destroyed: a watcher may still be released while the process exits.
thread::Mutex& creationLock() {
    static thread::Mutex* mutex = new thread::Mutex;
    return *mutex;
}
}  // namespace

FSWatcherWorker::FSWatcherWorker() = default;

void FSWatcherWorker::startThread() {
    _thread = std::make_unique<thread::Thread>([this] { pollLoop(); });
}

FSWatcherWorker::~FSWatcherWorker() {
    stopThread();
}

FSWatcherWorker* FSWatcherWorker::instance() {
    Lock lock(creationLock());
    if (!s_worker) {
        s_worker = new FSWatcherWorkerMac;
    }
    return s_worker;
}

bool FSWatcherWorker::exists() {
    Lock lock(creationLock());
    return s_worker != nullptr;
}

void FSWatcherWorker::releaseInstance() {
    FSWatcherWorker* worker = nullptr;
    {
        Lock lock(creationLock());
        std::swap(worker, s_worker);
    }
    // Deleting joins the polling thread, so it happens outside the lock; a handler on that thread
    // that calls instance() or exists() could otherwise block the join for ever.
    delete worker;
}

void FSWatcherWorker::stopThread() {
    // A second call finds no thread and returns, so the base destructor can follow a derived one
    // that has already stopped it.
    if (!_thread) {
        return;
    }
    {
        Lock lock(waitLock);
        // Set under waitLock, so that the thread cannot test the flag, miss the notification and
        // then go to sleep.
        running = false;
    }
    wakeUp.notify_all();
    _thread->join();
    _thread.reset();
}

std::string FSWatcherWorker::normalizePath(const std::string& path) {
    return path;
}

void FSWatcherWorker::registerWatcher(FileSystemWatcher* watcher, const std::string& path,
                                      bool recursive) {
    {
        Lock lock(watchLock);
        const std::string normalized = normalizePath(path);
        // Asked before the insertion, after which the watcher's own entry would match.
        const bool watched = isPathWatched(normalized);
        if (!watchers.emplace(watcher, normalized).second || watched) {
            return;
        }
        if (!addWatch(normalized, recursive)) {
            watchers.erase(watcher);
            return;
        }
    }
    // Through the wait lock, so that a thread about to sleep for want of watchers wakes up.
    { Lock wait(waitLock); }
    wakeUp.notify_all();
}

void FSWatcherWorker::unregisterWatcher(FileSystemWatcher* watcher) {
    Lock lock(watchLock);
    auto it = watchers.find(watcher);
    if (it == watchers.end()) {
        return;
    }
    // A copy, because erasing the entry destroys its text.
    const std::string path = it->second;
    watchers.erase(it);
    if (!isPathWatched(path)) {
        removeWatch(path);
    }
}

void FSWatcherWorker::setWatcherEnabled(FileSystemWatcher* watcher, bool enabled) {
    Lock lock(watchLock);
    auto it = watchers.find(watcher);
    if (it != watchers.end()) {
        setWatchEnabled(enabled, it->second);
    }
}

void FSWatcherWorker::notifyWatchers(const std::string& watched, const std::string& changed,
                                     int exists) {
    std::vector<FileSystemWatcher*> reached;
    for (const auto& entry : watchers) {
        if (entry.second != watched) {
            continue;
        }
        // While the worker is stopping no signal is emitted, but watchers of a vanished path are
        // still dropped below.
        if (running) {
            entry.first->changed.emit(changed.empty() ? watched : changed, exists);
        }
        reached.push_back(entry.first);
    }
    if (exists == 0) {
        // Erased only after the walk, since erasing inside it would invalidate the loop's
        // iterator.
        for (FileSystemWatcher* watcher : reached) {
            watchers.erase(watcher);
        }
    }
}

bool FSWatcherWorker::isPathWatched(const std::string& path) {
    for (const auto& entry : watchers) {
        if (entry.second == path) {
            return true;
        }
    }
    return false;
}

std::string FSWatcherWorker::watcherPath(FileSystemWatcher* watcher) {
    Lock lock(watchLock);
    auto it = watchers.find(watcher);
    return it == watchers.end() ? std::string() : it->second;
}

size_t FSWatcherWorker::watcherCount() {
    Lock lock(watchLock);
    return watchers.size();
}

void FSWatcherWorker::pollLoop() {
    for (;;) {
        {
            Lock wait(waitLock);
            while (running && watcherCount() == 0) {
                wakeUp.wait(wait);
            }
            if (!running) {
                break;
            }
        }
        {
            Lock lock(watchLock);
            checkEvents();
            idle();
        }
        Lock wait(waitLock);
        if (!running) {
            break;
        }
        // The pause between two polls. A notification from stopThread or registerWatcher cuts it
        // short.
        wakeUp.timedWait(wait, kPollSeconds);
    }
    idle();
}

}  // namespace lumo::eos
