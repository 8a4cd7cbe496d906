// A filter bundle of the framework's own for the end-to-end tests: the graph host without a
// window, whose interactive run applies as its OK button would, keeping a replayed result.
#include "plugin/common/host_integration/photoshop/tests/bundle/GraphEntry.h"
#include "plugin/common/host_integration/photoshop/tests/bundle/GraphHost.h"

extern "C" ORVANE_PLUGIN_EXPORT void filterMain(int16 selector, FilterRecord* record,
                                                intptr_t* data, int16* result) {
    photoshop_test_graph::callGraphEntry<photoshop_test_graph::GraphHost>(selector, record, data,
                                                                          result);
}
