#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/ImageSource.h"
#include "imaging/PixelFormat.h"

namespace lumo::imgio::test {

/// Tiles of 8 x 4 pixels while a test runs, so that small images span several tiles with
/// narrow last ones.
class SmallTiles : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    lumo::math::Vec2i _previous;
};

using Image = std::vector<std::vector<std::vector<uint8_t>>>;  ///< [y][x][byte]

/// The pixels of a tiled source, read tile by tile through the tiles' typed data in `format`
/// (PfR16, PfRGB8, PfRGB16, PfRGBA8, PfRGBA16, PfBGRA8).
Image pixelsOf(lumo::imaging::ImageSource& source, lumo::imaging::RawPixelFormat format);

}  // namespace lumo::imgio::test
