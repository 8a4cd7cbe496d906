/*
 * Builds the switch from two separate DirectionsForBlurFilterCPU filters that share the same
 * cacheTiles value. Graphs get it through create, which wraps the new switch as a SharedFilter
 * before handing it out.
 */
#include "filters/DirectionsForBlurSwitch.h"

#include "filters/DirectionsForBlurFilter.h"

namespace lumo {
namespace filtering {

DirectionsForBlurFilter::DirectionsForBlurFilter(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new DirectionsForBlurFilterCPU(cacheTiles)),
                          Filter::makeSharedFilter(new DirectionsForBlurFilterCPU(cacheTiles)),
                          false) {}

DirectionsForBlurFilter::~DirectionsForBlurFilter() = default;

SharedFilter DirectionsForBlurFilter::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DirectionsForBlurFilter(cacheTiles));
}

}  // namespace filtering
}  // namespace lumo
