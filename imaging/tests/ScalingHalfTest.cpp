#include "imaging/tests/ScalingFormatTests.h"

namespace lumo {
namespace imaging {
namespace scalingtest {

INSTANTIATE_TYPED_TEST_SUITE_P(Half, ImageScalingOps, ChannelCounts<half>);

}  // namespace scalingtest
}  // namespace imaging
}  // namespace lumo
