#pragma once

#include <atomic>
#include <memory>

#include "common/libs/stdlib-classic/thread/Condition.h"
#include "common/libs/stdlib-classic/thread/Mutex.h"
#include "common/libs/stdlib-classic/thread/Thread.h"

class PreviewBuffer;
class wxEvtHandler;

namespace pellow {

// The one preview worker of an editing window: started at construction, it sleeps until
// `restart` hands it a buffer, loads (filters) that buffer and queues a wxEVT_COMMAND_ENTER
// event with the job's id, 0 and the buffer as client data to the job's handler. A job
// handed over during a load runs right after it; of several handed over meanwhile only the
// last. `abort` stops it after the load in progress and must run before destruction.
class PreviewBufferFilterThread {
public:
    PreviewBufferFilterThread();
    ~PreviewBufferFilterThread();
    PreviewBufferFilterThread(const PreviewBufferFilterThread&) = delete;
    PreviewBufferFilterThread& operator=(const PreviewBufferFilterThread&) = delete;

    void restart(int id, PreviewBuffer* buffer, wxEvtHandler* handler);
    // Returns once the worker has left its loop (joined).
    void abort();
    // Returns when no job is handed over or being loaded.
    void waitUntilIdle();

private:
    struct Job {
        int id = -1;
        PreviewBuffer* buffer = nullptr;
        wxEvtHandler* handler = nullptr;
    };

    void loop();

    std::unique_ptr<lumo::thread::Thread> thread;
    lumo::thread::Mutex mutex;
    lumo::thread::ConditionVariable condition;
    // Tells waitUntilIdle that a load has ended.
    lumo::thread::ConditionVariable idle;
    bool jobPresent = false;
    std::atomic<bool> restartRequested{false};
    std::atomic<bool> stopRequested{false};
    bool loading = false;
    bool joined = false;
    Job job;
};

}  // namespace pellow
