#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/hostapi/FilterRecord.h"
#include "plugin/common/host_integration/photoshop/filter/PhotoshopFilterInterface.h"

namespace lumo::photoshop {

// The entry of a product bundle: keeps at most one host object for the length of a filter
// run (made at Parameters or Prepare by the product's factory), routes the selectors to it,
// turns exceptions into -30100, and deletes it at Finish or after any non-zero result. About
// makes and deletes a host object of its own, without a record. Each product's `filterMain`
// keeps one entry over its factory and hands it every call.
class FilterEntry {
public:
    using Factory = std::function<std::unique_ptr<PhotoshopFilterInterface>(
        const PhotoshopFilterRecord::Ptr& record, intptr_t* data, int16_t* result)>;

    explicit FilterEntry(Factory factory);

    // `record` is the host's filter record, or for About its About record.
    void call(int16_t selector, void* record, intptr_t* data, int16_t* result);

    bool hasHostObject() const { return static_cast<bool>(_current); }

private:
    int32_t dispatch(int16_t selector, void* record, intptr_t* data, int16_t* result);

    Factory _factory;
    std::unique_ptr<PhotoshopFilterInterface> _current;
};

}  // namespace lumo::photoshop
