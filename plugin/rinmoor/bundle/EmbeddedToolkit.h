#pragma once

// Built with wxWidgets' GUI: include only from files compiled with it.
#include <wx/log.h>

#include "plugin/rinmoor/bundle/ToolkitAssertions.h"

// The toolkit embedded in the host for one call of a bundle's entry, its assertions and
// messages going to the error output (a run without dialog must never wait on a message
// box); shut down again however the call ends. The bundle defines the application object.
// When a toolkit already runs in the process (a palette's), the call uses it and leaves it.
class EmbeddedToolkit {
public:
    EmbeddedToolkit() = default;
    EmbeddedToolkit(const EmbeddedToolkit&) = delete;
    EmbeddedToolkit& operator=(const EmbeddedToolkit&) = delete;
    ~EmbeddedToolkit();

    // False, with the reason on the error output, when the toolkit or the application object
    // cannot start.
    bool start();

private:
    AssertionsToLog _assertions;
    bool _started = false;
    bool _initialised = false;
    wxLog* _previousLog = nullptr;
};
