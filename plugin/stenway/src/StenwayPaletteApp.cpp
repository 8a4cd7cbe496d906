/*
 * Names the application and its vendor for the embedded toolkit, and turns a failed toolkit check
 * into one line of error output, after which the program carries on.
 */
#include "plugin/stenway/src/StenwayPaletteApp.h"

#include <cstdio>

bool StenwayPaletteApp::OnInit() {
    SetAppName("Stenway");
    SetVendorName("Corvia");
    return true;
}

void StenwayPaletteApp::OnAssertFailure(const wxChar* file, int line, const wxChar* function,
                                        const wxChar* condition, const wxChar* message) {
    // The temporary UTF-8 buffers live until the call returns, so the pointers passed for %s stay
    // valid.
    std::fprintf(stderr, "Stenway: toolkit check failed at %s:%d (%s): %s %s\n",
                 static_cast<const char*>(wxString(file).utf8_str()), line,
                 static_cast<const char*>(wxString(function).utf8_str()),
                 static_cast<const char*>(wxString(condition).utf8_str()),
                 static_cast<const char*>(wxString(message).utf8_str()));
}
