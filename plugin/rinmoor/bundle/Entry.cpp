// The bundle's only export. About and Start run with wxWidgets started inside
// the host; the other selectors run without it. Nothing escapes it but a result
// code: whatever is thrown inside ends the call with -30100 and a message.
#include <exception>
#include <string>

#include "platform/hostapi/Entry.h"
#include "plugin/rinmoor/bundle/EmbeddedToolkit.h"
#include "plugin/rinmoor/bundle/PluginMain.h"
#include "plugin/rinmoor/bundle/Rinmoor2App.h"
#include "plugin/rinmoor/bundle/Warning.h"

namespace {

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
