#pragma once

#include <memory>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "platform/hostapi/Entry.h"
#include "plugin/common/host_integration/photoshop/FilterEntry.h"

namespace photoshop_test_graph {

// The entry of a test bundle whose host objects are `Host`s: what its `filterMain` calls.
template <class Host>
void callGraphEntry(int16 selector, FilterRecord* record, intptr_t* data, int16* result) {
    using lumo::photoshop::PhotoshopFilterInterface;
    using lumo::photoshop::PhotoshopFilterRecord;
    static auto* entry = new lumo::photoshop::FilterEntry(
        [](const PhotoshopFilterRecord::Ptr& hostRecord, intptr_t* hostData,
           int16_t* hostResult) -> std::unique_ptr<PhotoshopFilterInterface> {
            return std::make_unique<Host>(hostRecord, hostData, hostResult);
        });
    lumo::eos::mainThreadCaller();  // the host's thread is the main thread
    entry->call(selector, record, data, result);
}

}  // namespace photoshop_test_graph
