/*
 * Loads preview buffers on one worker thread and posts an event after each load. A restart
 * overwrites the single job slot and raises a flag; the worker copies the slot under the mutex but
 * loads without holding it, so a new job can be handed over while a load runs. The loading and
 * restart flags together tell waiters whether work is left.
 */
#include "plugin/pellow/src/preview/PreviewBufferFilterThread.h"

#include <wx/event.h>

#include "classic/preview/PreviewBuffer.h"

namespace pellow {

using Lock = lumo::thread::ScopedLock<lumo::thread::Mutex>;

PreviewBufferFilterThread::PreviewBufferFilterThread() {
    // The worker takes the mutex before it reads anything: the job is set up first.
    Lock lock(mutex);
    thread =
        std::make_unique<lumo::thread::Thread>(lumo::util::Function0<void>([this] { loop(); }));
}

PreviewBufferFilterThread::~PreviewBufferFilterThread() {
    abort();
}

void PreviewBufferFilterThread::restart(int id, PreviewBuffer* buffer, wxEvtHandler* handler) {
    Lock lock(mutex);
    job = Job{id, buffer, handler};
    jobPresent = true;
    restartRequested = true;
    condition.notify_one();
}

void PreviewBufferFilterThread::abort() {
    {
        Lock lock(mutex);
        // The thread may be joined only once, so a later call returns here.
        if (joined) {
            return;
        }
        joined = true;
        stopRequested = true;
    }
    condition.notify_one();
    thread->join();
}

void PreviewBufferFilterThread::waitUntilIdle() {
    Lock lock(mutex);
    // A job handed over but not yet begun shows only in restartRequested, so both flags count.
    while (!stopRequested && (restartRequested || loading)) {
        idle.wait(lock);
    }
}

void PreviewBufferFilterThread::loop() {
    Job current;
    bool present = false;
    {
        Lock lock(mutex);
        current = job;
        present = jobPresent;
        loading = present && !restartRequested;
        if (stopRequested) {
            return;
        }
    }
    for (;;) {
        // A job handed over since the copy was taken replaces this one before it starts; the newer
        // one is picked up below.
        if (!restartRequested && present) {
            current.buffer->Load();
            auto* event = new wxCommandEvent(wxEVT_COMMAND_ENTER, current.id);
            event->SetInt(0);
            event->SetClientData(current.buffer);
            current.handler->QueueEvent(event);
        }
        Lock lock(mutex);
        loading = false;
        idle.notify_all();
        if (stopRequested) {
            return;
        }
        while (!restartRequested && !stopRequested) {
            condition.wait(lock);
        }
        restartRequested = false;
        current = job;
        present = jobPresent;
        if (stopRequested) {
            return;
        }
        loading = present;
    }
}

}  // namespace pellow
