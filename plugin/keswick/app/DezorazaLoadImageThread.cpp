/*
 * Runs the image load off the main thread and queues an event at its end, so the callbacks and the
 * handler must outlive it.
 */
#include "plugin/keswick/app/DezorazaLoadImageThread.h"

// A detached wxThread deletes itself when it ends, so it must be created with new.
DezorazaLoadImageThread::DezorazaLoadImageThread(DialogCallbacks* callbacks, int identifier,
                                                 wxEvtHandler* handler)
    : wxThread(wxTHREAD_DETACHED),
      m_callbacks(callbacks),
      m_identifier(identifier),
      m_handler(handler) {}

wxThread::ExitCode DezorazaLoadImageThread::Entry() {
    m_callbacks->preLoad();
    return nullptr;
}

void DezorazaLoadImageThread::OnExit() {
    wxCommandEvent loaded(wxEVT_COMMAND_ENTER, m_identifier);
    m_handler->AddPendingEvent(loaded);
}
