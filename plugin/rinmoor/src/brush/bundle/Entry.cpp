// The only export of every brush filter bundle.
#include "platform/hostapi/Entry.h"
#include "plugin/rinmoor/src/brush/PluginEntry.h"

extern "C" ORVANE_PLUGIN_EXPORT void plugin_main(int16 selector, FilterRecord* record,
                                                 intptr_t* data, int16* result) {
    BrushPluginMain(selector, record, data, result);
}
