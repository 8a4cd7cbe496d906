/*
 * Puts a handler of its own in place of the wxWidgets assertion handler while an object lives, and
 * turns each failed check into a warning text.
 */
#include "plugin/rinmoor/bundle/ToolkitAssertions.h"

#include <atomic>
#include <string>

#include <wx/string.h>

#include "plugin/rinmoor/bundle/Warning.h"

namespace {

// It is not reset, so only the difference between two readings tells something.
std::atomic<unsigned> gFileConfigAssertions{0};

void LogAssertion(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    if (file.EndsWith("fileconf.cpp")) {
        ++gFileConfigAssertions;
    }
    const std::string text = "the window toolkit's check \"" + condition.utf8_string() +
                             "\" failed in " + function.utf8_string() + " (" + file.utf8_string() +
                             ":" + std::to_string(line) + ")" +
                             (message.empty() ? "" : ": " + message.utf8_string());
    WarnUser(text);
}

}  // namespace

// wxSetAssertHandler returns the handler it replaces, so nested objects must end in reverse order.
AssertionsToLog::AssertionsToLog() : _previous(wxSetAssertHandler(LogAssertion)) {}

AssertionsToLog::~AssertionsToLog() {
    wxSetAssertHandler(_previous);
}

unsigned AssertionsToLog::fileConfigCount() {
    return gFileConfigAssertions;
}
