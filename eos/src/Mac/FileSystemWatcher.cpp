/*
 * Ties each watcher object to one shared worker: construction registers it there, destruction
 * unregisters it, and the last one to leave releases the worker. Outside construction the worker
 * is used only after a check that it exists.
 */
#include "eos/src/Mac/FileSystemWatcher.h"

#include <sys/stat.h>

#include <sstream>

#include "common/libs/stdlib/debug/Report.h"
#include "eos/src/Mac/FSWatcherWorker.h"

namespace lumo::eos {

FileSystemWatcher::FileSystemWatcher(const std::string& path, bool recursive) {
    struct stat st;
    // A path that cannot be examined is reported and never reaches the worker.
    if (stat(path.c_str(), &st) != 0) {
        LUMO_FAIL("lumo::filesystem::exists(path.c_str())");
        return;
    }
    FSWatcherWorker::instance()->registerWatcher(this, path, recursive);
}

FileSystemWatcher::~FileSystemWatcher() {
    if (!FSWatcherWorker::exists()) {
        return;
    }
    FSWatcherWorker* worker = FSWatcherWorker::instance();
    worker->unregisterWatcher(this);
    // The count must be read after the unregistration, or the leaving watcher would still be in
    // it.
    if (worker->watcherCount() == 0) {
        FSWatcherWorker::releaseInstance();
    }
}

void FileSystemWatcher::setEnabled(bool enabled) {
    if (FSWatcherWorker::exists()) {
        FSWatcherWorker::instance()->setWatcherEnabled(this, enabled);
    }
}

std::string FileSystemWatcher::debugString() {
    if (!FSWatcherWorker::exists()) {
        return " - no instance\n";
    }
    FSWatcherWorker* worker = FSWatcherWorker::instance();
    std::ostringstream text;
    text << " - Instance exists - registeredWatcherCount: " << worker->watcherCount() << " "
         << worker->getOSDebugString() << "\n";
    return text.str();
}

}  // namespace lumo::eos
