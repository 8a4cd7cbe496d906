/*
 * Turns the host's numbered calls into method calls on one product object that lives across a
 * filter run. The outer layer clears the result, lets dispatch pick the method, and then decides
 * from the code whether the object survives. Since it stays in _current between calls, the later
 * selectors work on the state that the earlier ones left in it.
 */
#include "plugin/common/host_integration/photoshop/FilterEntry.h"

#include <exception>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::photoshop {

FilterEntry::FilterEntry(Factory factory) : _factory(std::move(factory)) {}

int32_t FilterEntry::dispatch(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    if ((selector == 1 || selector == 2) && !_current) {
        const PhotoshopFilterRecord::Ptr wrapper(
            new PhotoshopFilterRecord(static_cast<FilterRecord*>(record)));
        // When Prepare comes first, clearRecordedDescriptor has to answer 0 before an object is
        // made; otherwise Prepare itself still answers 0.
        if (selector == 1 || PhotoshopFilterInterface::clearRecordedDescriptor(wrapper) == 0) {
            _current = _factory(wrapper, data, result);
        }
    }
    if (_current) {
        LUMO_LOGF(TRACE, "Photoshop: Selector %*") % static_cast<int>(selector);
    }
    switch (selector) {
        case 0: {
            _current = _factory(PhotoshopFilterRecord::Ptr(), data, result);
            _current->runAbout();
            _current.reset();
            return 0;
        }
        case 1:
            return _current ? _current->parameters() : 0;
        case 2:
            return _current ? _current->prepare() : 0;
        case 3:
            // Without an object Start answers -128 while the other selectors answer 0, so a run
            // whose object was never made ends here.
            return _current ? _current->start() : -128;
        case 4:
            return _current ? _current->continueFilter() : 0;
        case 5:
            return _current ? _current->finish() : 0;
        default:
            return 0;
    }
}

void FilterEntry::call(int16_t selector, void* record, intptr_t* data, int16_t* result) {
    *result = 0;
    try {
        *result = static_cast<int16_t>(dispatch(selector, record, data, result));
    } catch (const std::exception& error) {
        LUMO_FAIL("0");
        LUMO_LOGF(DEBUG, "Photoshop: an exception occured (%*)") %
            text::FastString<char>(error.what(), text::MrmCopy);
        *result = -30100;
    } catch (...) {
        LUMO_FAIL("0");
        LUMO_LOGF(DEBUG, "Photoshop: an exception occured");
        *result = -30100;
    }
    // An exception lands here as well, because -30100 is non-zero.
    if (*result != 0 || selector == 5) {
        _current.reset();
        LUMO_LOGF(DEBUG, "Photoshop: deleting filter instance (Err = %*)") %
            static_cast<int>(*result);
    }
}

}  // namespace lumo::photoshop
