#include <gtest/gtest.h>

#include <cstring>

#include "imaging/ImageDataOps.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;

// A flipped or mirrored region that starts inside the source, as the mirrored assembly of the
// bottom and right image margins copies it: the flip stays within the region.
TEST(ImageDataOps, FlippedRegionAwayFromTheOriginStaysInTheRegion) {
    SharedPtr<ImageRGBA8> src = ImageRGBA8::create(6, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 24; ++x) {
            src->line(y)[x] = static_cast<uint8_t>(y * 41 + x * 3 + 1);
        }
    }
    for (uint32_t flags : {0u, 2u, 4u, 6u}) {
        SharedPtr<ImageRGBA8> target = ImageRGBA8::create(4, 3);
        copyImageRegion(target, src, Recti(Vec2i(2, 4), Vec2i(5, 6)), Vec2i(1, 1), flags);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                const int sx = (flags & MirrorRows) ? 4 - x : 2 + x;
                const int sy = (flags & FlipRows) ? 5 - y : 4 + y;
                ASSERT_EQ(std::memcmp(target->pixel(1 + x, 1 + y), src->pixel(sx, sy), 4), 0)
                    << "flags " << flags << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
