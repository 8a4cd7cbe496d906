#pragma once

#include <wx/thread.h>

class PreviewBuffer;
class wxEvtHandler;

// Loads (filters) one preview buffer on a thread of the lowest priority and
// posts the completion event for it from OnExit. Joinable, so that its owner
// can wait until the thread has ended, not only its work.
class PreviewBufferFilterThread : public wxThread {
public:
    PreviewBufferFilterThread(int id, PreviewBuffer* buffer, wxEvtHandler* handler);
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
    bool created = false;
};
