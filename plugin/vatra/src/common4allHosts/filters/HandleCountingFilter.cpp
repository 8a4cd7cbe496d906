/*
 * Refreshes the count on both adding and removing a control point, before the base class handles
 * the event, and does nothing while no counted filter is set.
 */
#include "plugin/vatra/src/common4allHosts/filters/HandleCountingFilter.h"

namespace lumo {
namespace vatra {

void HandleCountingFilter::updateHandleCount() {
    if (_counted) {
        _counted->writeLock()->setParameter(String("handleCount"), float(handleCount()));
    }
}

void* HandleCountingFilter::handleAdded(int64_t id) {
    updateHandleCount();
    return CombinedFilter::handleAdded(id);
}

void HandleCountingFilter::handleRemoved(int64_t id, void* data) {
    updateHandleCount();
    CombinedFilter::handleRemoved(id, data);
}

}  // namespace vatra
}  // namespace lumo
