/*
 * Builds the switch from two separate DirectionalBlurCPU filters that get the same cacheTiles
 * value; create returns a new switch already wrapped as a SharedFilter.
 */
#include "filters/DirectionalBlurSwitch.h"

#include "filters/DirectionalBlur.h"

using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;

DirectionalBlur::DirectionalBlur(bool cacheTiles)
    : GPUAutoSwitchFilter(Filter::makeSharedFilter(new DirectionalBlurCPU(cacheTiles)),
                          Filter::makeSharedFilter(new DirectionalBlurCPU(cacheTiles)), false) {}

DirectionalBlur::~DirectionalBlur() = default;

SharedFilter DirectionalBlur::create(bool cacheTiles) {
    return Filter::makeSharedFilter(new DirectionalBlur(cacheTiles));
}
