#include "imaging/tests/ScalingFormatTests.h"

namespace lumo {
namespace imaging {
namespace scalingtest {

INSTANTIATE_TYPED_TEST_SUITE_P(Uint8, ImageScalingOps, ChannelCounts<uint8_t>);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
