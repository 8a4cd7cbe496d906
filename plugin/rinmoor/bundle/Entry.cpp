// The bundle's only export. About and Start run with wxWidgets started inside
// the host; the other selectors run without it.
#include <cstdio>
#include <cstdlib>

#include <wx/init.h>
#include <wx/log.h>

#include "platform/hostapi/Entry.h"
#include "plugin/rinmoor/bundle/PluginMain.h"
#include "plugin/rinmoor/bundle/Rinmoor2App.h"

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

extern "C" ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record,
                                                 intptr_t* data, int16* result) {
    if (selector != filterSelectorAbout && selector != filterSelectorStart) {
        PluginMain(selector, record, data, result);
        return;
    }
    int argc = 0;
    if (!wxEntryStart(argc, static_cast<char**>(nullptr))) {
        ReportToolkitFailure();
        *result = userCanceledErr;
        return;
    }
    // Messages go to the error output: a run without dialog must never wait on
    // a message box.
    wxLog* previous = wxLog::SetActiveTarget(new wxLogStderr);
    wxApp* app = wxApp::GetInstance() ? dynamic_cast<wxApp*>(wxApp::GetInstance()) : nullptr;
    if (!app || !app->CallOnInit()) {
        delete wxLog::SetActiveTarget(previous);
        wxEntryCleanup();
        *result = userCanceledErr;
        return;
    }
    PluginMain(selector, record, data, result);
    if (wxApp::GetInstance()) {
        wxApp::GetInstance()->OnExit();
    }
    delete wxLog::SetActiveTarget(previous);
    wxEntryCleanup();
}
