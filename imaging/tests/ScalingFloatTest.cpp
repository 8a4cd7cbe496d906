#include "imaging/tests/ScalingFormatTests.h"

namespace lumo {
namespace imaging {
namespace scalingtest {

INSTANTIATE_TYPED_TEST_SUITE_P(Float, ImageScalingOps, ChannelCounts<float>);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
