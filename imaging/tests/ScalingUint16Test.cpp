#include "imaging/tests/ScalingFormatTests.h"

namespace lumo {
namespace imaging {
namespace scalingtest {

INSTANTIATE_TYPED_TEST_SUITE_P(Uint16, ImageScalingOps, ChannelCounts<uint16_t>);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
