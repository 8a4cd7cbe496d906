// The only export of every brush filter bundle. Prepare runs with wxWidgets started inside
// the host, for the one window a brush filter may show (the create-layer warning); the other
// selectors run without it.
#include "platform/hostapi/Entry.h"
#include "plugin/rinmoor/bundle/EmbeddedToolkit.h"
#include "plugin/rinmoor/src/brush/HiddenFilterApp.h"
#include "plugin/rinmoor/src/brush/PluginEntry.h"

wxIMPLEMENT_APP_NO_MAIN(HiddenFilterApp);

extern "C" ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record,
                                                 intptr_t* data, int16* result) {
    if (selector != filterSelectorPrepare) {
        BrushPluginMain(selector, record, data, result);
        return;
    }
    EmbeddedToolkit toolkit;
    if (!toolkit.start()) {
        *result = userCanceledErr;
        return;
    }
    BrushPluginMain(selector, record, data, result);
}
