#include "classic/preview/filtering/PreviewBufferFilterThread.h"

#include <wx/event.h>

#include "classic/preview/PreviewBuffer.h"

void WorkerDone::Signal() {
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    changed.notify_all();
}

void WorkerDone::Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return done; });
}

PreviewBufferFilterThread::PreviewBufferFilterThread(int id, PreviewBuffer* buffer,
                                                     wxEvtHandler* handler,
                                                     std::shared_ptr<WorkerDone> done)
    : wxThread(wxTHREAD_DETACHED), id(id), buffer(buffer), handler(handler), done(std::move(done)) {
    created = Create() == wxTHREAD_NO_ERROR;
}

void PreviewBufferFilterThread::PostCompletion(int id, PreviewBuffer* buffer,
                                               wxEvtHandler* handler) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, id);
    event.SetClientData(buffer);
    event.SetInt(0);
    handler->AddPendingEvent(event);
}

wxThread::ExitCode PreviewBufferFilterThread::Entry() {
    buffer->Load();
    return nullptr;
}

void PreviewBufferFilterThread::OnExit() {
    PostCompletion(id, buffer, handler);
    done->Signal();
}
