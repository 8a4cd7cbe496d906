// The bundle's only export. About and Start run with wxWidgets started inside
// the host; the other selectors run without it. Nothing escapes it but a result
// code: whatever is thrown inside ends the call with -30100 and a message.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "platform/hostapi/Entry.h"
#include "plugin/rinmoor/bundle/PluginMain.h"
#include "plugin/rinmoor/bundle/Rinmoor2App.h"
#include "plugin/rinmoor/bundle/ToolkitAssertions.h"
#include "plugin/rinmoor/bundle/Warning.h"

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

// The toolkit embedded for one About or Start call, its assertions and messages going to
// the error output (a run without dialog must never wait on a message box); shut down
// again however the call ends.
class EmbeddedToolkit {
public:
    EmbeddedToolkit() = default;
    EmbeddedToolkit(const EmbeddedToolkit&) = delete;
    EmbeddedToolkit& operator=(const EmbeddedToolkit&) = delete;

    // False when the toolkit or the application object cannot start.
    bool start() {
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

    ~EmbeddedToolkit() {
        if (_initialised && wxApp::GetInstance()) {
            wxApp::GetInstance()->OnExit();
        }
        if (_started) {
            delete wxLog::SetActiveTarget(_previousLog);
            wxEntryCleanup();
        }
    }

private:
    AssertionsToLog _assertions;
    bool _started = false;
    bool _initialised = false;
    wxLog* _previousLog = nullptr;
};

void RunSelector(int16 selector, FilterRecord* record, intptr_t* data, int16* result) {
    if (selector != filterSelectorAbout && selector != filterSelectorStart) {
        PluginMain(selector, record, data, result);
        return;
    }
    EmbeddedToolkit toolkit;
    if (!toolkit.start()) {
        *result = userCanceledErr;
        return;
    }
    PluginMain(selector, record, data, result);
}

void ReportEscaped(const std::string& why, int16* result) {
    WarnUser("the plug-in stopped: " + why);
    *result = filterBadParameters;
}

}  // namespace

extern "C" ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record,
                                                 intptr_t* data, int16* result) {
    try {
        RunSelector(selector, record, data, result);
    } catch (const std::exception& e) {
        ReportEscaped(e.what(), result);
    } catch (...) {
        ReportEscaped("an error of unknown kind", result);
    }
}
