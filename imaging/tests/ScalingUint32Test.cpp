#include "imaging/tests/ScalingFormatTests.h"

namespace lumo {
namespace imaging {
namespace scalingtest {

INSTANTIATE_TYPED_TEST_SUITE_P(Uint32, ImageScalingOps, ChannelCounts<uint32_t>);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
