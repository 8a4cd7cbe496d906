/*
 * Builds both the CPU and the GPU graph from the same full-resolution image and hands them to the
 * base class, which does the switching between them.
 */
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilter.h"

#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterCPU.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/BlendFilterGPU.h"

namespace lumo::kelda {

// Both graphs are constructed here, whichever one is used later.
BlendFilter::BlendFilter(const filtering::ImagePtr& fullResolutionImage, bool)
    : GPUAutoSwitchFilter(BlendFilterCPU::create(fullResolutionImage),
                          BlendFilterGPU::create(fullResolutionImage), false) {}

BlendFilter::~BlendFilter() = default;

filtering::SharedFilter BlendFilter::create(const filtering::ImagePtr& fullResolutionImage,
                                            bool unused) {
    return makeSharedFilter(new BlendFilter(fullResolutionImage, unused));
}

}  // namespace lumo::kelda
