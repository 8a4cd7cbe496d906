#include "plugin/rinmoor/bundle/EmbeddedToolkit.h"

#include <cstdio>
#include <cstdlib>

#include <wx/app.h>
#include <wx/init.h>

namespace {

// Says why the toolkit could not start, beyond the host's "cancelled".
void ReportToolkitFailure() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr,
                     "Rinmoor 2: the window toolkit cannot start: no display is set "
                     "(DISPLAY is empty); run the host under a display, for example "
                     "xvfb-run -a\n");
    } else {
        std::fprintf(stderr, "Rinmoor 2: the window toolkit cannot start on the display \"%s\"\n",
                     display);
    }
}

}  // namespace

bool EmbeddedToolkit::start() {
    // A toolkit another plug-in runs in this process (a palette) serves this call as it is:
    // starting it again and cleaning it up afterwards would end it under its owner.
    if (wxApp::GetInstance()) {
        return true;
    }
    int argc = 0;
    if (!wxEntryStart(argc, static_cast<char**>(nullptr))) {
        ReportToolkitFailure();
        return false;
    }
    _started = true;
    _previousLog = wxLog::SetActiveTarget(new wxLogStderr);
    wxApp* app = wxApp::GetInstance() ? dynamic_cast<wxApp*>(wxApp::GetInstance()) : nullptr;
    _initialised = app && app->CallOnInit();
    return _initialised;
}

EmbeddedToolkit::~EmbeddedToolkit() {
    if (_initialised && wxApp::GetInstance()) {
        wxApp::GetInstance()->OnExit();
    }
    if (_started) {
        delete wxLog::SetActiveTarget(_previousLog);
        wxEntryCleanup();
    }
}
