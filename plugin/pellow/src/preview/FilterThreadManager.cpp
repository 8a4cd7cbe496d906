/*
 * Passes each preview buffer to the one worker together with the event id and handler, and lets
 * the base class wait until that worker is idle.
 */
#include "plugin/pellow/src/preview/FilterThreadManager.h"

namespace pellow {

FilterThreadManager::FilterThreadManager(int id, wxEvtHandler* handler,
                                         PreviewBuffer* thumbnailBuffer)
    : ::FilterThreadManager(id, handler, thumbnailBuffer) {}

FilterThreadManager::FilterThreadManager(int id, wxEvtHandler* handler, ::Thumbnail* thumbnail)
    : ::FilterThreadManager(id, handler, thumbnail) {}

// The body runs before the worker member and the base class are destroyed.
FilterThreadManager::~FilterThreadManager() {
    // Nothing a load uses is freed before the worker has finished it.
    worker.abort();
}

bool FilterThreadManager::StartWorker(PreviewBuffer* buffer) {
    worker.restart(GetEventId(), buffer, GetHandler());
    return true;
}

void FilterThreadManager::WaitForWorker() {
    worker.waitUntilIdle();
}

}  // namespace pellow
