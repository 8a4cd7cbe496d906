#pragma once

#include <wx/thread.h>

#include <condition_variable>
#include <memory>
#include <mutex>

class PreviewBuffer;
class wxEvtHandler;

// Whether a worker has finished, for an owner that must wait for it.
class WorkerDone {
public:
    void Signal();
    void Wait();

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
};

// Loads (filters) one preview buffer on a detached thread of the lowest
// priority and posts the completion event for it from OnExit; deletes itself.
class PreviewBufferFilterThread : public wxThread {
public:
    PreviewBufferFilterThread(int id, PreviewBuffer* buffer, wxEvtHandler* handler,
                              std::shared_ptr<WorkerDone> done);
    // Whether Create() succeeded.
    bool IsCreated() const { return created; }

    // The completion event: wxEVT_COMMAND_ENTER with the id, the buffer as
    // client data and 0, queued to the handler.
    static void PostCompletion(int id, PreviewBuffer* buffer, wxEvtHandler* handler);

protected:
    ExitCode Entry() override;
    void OnExit() override;

private:
    int id;
    PreviewBuffer* buffer;
    wxEvtHandler* handler;
    std::shared_ptr<WorkerDone> done;
    bool created = false;
};
