#pragma once

#include <wx/debug.h>

// Routes wxWidgets' assertions to the log and the error output while it lives, in place of
// the toolkit's dialog, on which a run without dialog would wait for ever. Nested
// instances restore what was routed before them.
class AssertionsToLog {
public:
    AssertionsToLog();
    ~AssertionsToLog();
    AssertionsToLog(const AssertionsToLog&) = delete;
    AssertionsToLog& operator=(const AssertionsToLog&) = delete;

    // How many of wxFileConfig's assertions failed in this process while one was routed; a
    // step compares the count before and after it to learn whether a file upset it.
    static unsigned fileConfigCount();

private:
    wxAssertHandler_t _previous;
};
