#pragma once

#include "plugin/common/host_integration/photoshop/ProductEntry.h"

namespace photoshop_test_graph {

// The entry of a test bundle whose host objects are `Host`s: what its `filterMain` calls.
template <class Host>
void callGraphEntry(int16 selector, FilterRecord* record, intptr_t* data, int16* result) {
    lumo::photoshop::callProductEntry<Host>(selector, record, data, result);
}

}  // namespace photoshop_test_graph
