/*
 * Loads one buffer in Entry and reports it to the handler from OnExit, with PostCompletion also
 * open to callers that load without a thread.
 */
#include "classic/preview/filtering/PreviewBufferFilterThread.h"

#include <wx/event.h>

#include "classic/preview/PreviewBuffer.h"

PreviewBufferFilterThread::PreviewBufferFilterThread(int id, PreviewBuffer* buffer,
                                                     wxEvtHandler* handler)
    : wxThread(wxTHREAD_JOINABLE), id(id), buffer(buffer), handler(handler) {
    created = Create() == wxTHREAD_NO_ERROR;
}

void PreviewBufferFilterThread::PostCompletion(int id, PreviewBuffer* buffer,
                                               wxEvtHandler* handler) {
    wxCommandEvent event(wxEVT_COMMAND_ENTER, id);
    event.SetClientData(buffer);
    event.SetInt(0);
    // Queues a copy of the event for the handler's own thread, which makes the call usable from
    // the worker.
    handler->AddPendingEvent(event);
}

wxThread::ExitCode PreviewBufferFilterThread::Entry() {
    buffer->Load();
    return nullptr;
}

// Runs in the worker's context after Entry, so the thread is still ending when the event arrives.
void PreviewBufferFilterThread::OnExit() {
    PostCompletion(id, buffer, handler);
}
