#pragma once

#include "filters/CombinedFilter.h"

namespace lumo {
namespace vatra {

// A combined filter that keeps the "handleCount" of one of its sub-filters equal to its own
// number of control points: the count is set before the handle is mirrored into the
// sub-filters, so a computation never sees a point its count leaves out.
class HandleCountingFilter : public lumo::filtering::CombinedFilter {
public:
    HandleCountingFilter(uint64_t maxHandleCount, bool cacheTiles)
        : CombinedFilter(maxHandleCount, cacheTiles) {}

    void* handleAdded(int64_t id) override;
    void handleRemoved(int64_t id, void* data) override;

protected:
    void setCountedFilter(const lumo::filtering::SharedFilter& filter) { _counted = filter; }

private:
    void updateHandleCount();

    lumo::filtering::SharedFilter _counted;
};

}  // namespace vatra
}  // namespace lumo
