#pragma once

#include <memory>

#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "platform/hostapi/Entry.h"
#include "plugin/common/host_integration/photoshop/FilterEntry.h"

namespace lumo::photoshop {

// What the `filterMain` of a bundle whose host objects are `Host`s calls: one entry for the
// process, on the host's thread, which is the main thread.
template <class Host>
void callProductEntry(int16 selector, FilterRecord* record, intptr_t* data, int16* result) {
    static auto* entry =
        new FilterEntry([](const PhotoshopFilterRecord::Ptr& hostRecord, intptr_t* hostData,
                           int16_t* hostResult) -> std::unique_ptr<PhotoshopFilterInterface> {
            return std::make_unique<Host>(hostRecord, hostData, hostResult);
        });
    eos::mainThreadCaller();
    entry->call(selector, record, data, result);
}

}  // namespace lumo::photoshop
