#pragma once

#include <wx/event.h>
#include <wx/thread.h>

#include "plugin/keswick/app/KSW3Host.h"

// The detached thread that reads the current image (copy and read through the callbacks'
// preLoad) and then posts a wxEVT_COMMAND_ENTER event with its identifier to the handler.
// It never lets events run: only the main thread does.
class DezorazaLoadImageThread : public wxThread {
public:
    DezorazaLoadImageThread(DialogCallbacks* callbacks, int identifier, wxEvtHandler* handler);

protected:
    ExitCode Entry() override;
    void OnExit() override;

private:
    DialogCallbacks* m_callbacks;
    int m_identifier;
    wxEvtHandler* m_handler;
};
