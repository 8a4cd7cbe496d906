#include <gtest/gtest.h>

#include "imaging/tests/TileInvariance.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/HistogramConverter.h"
#include "plugin/kelda/src/common4allHosts/fgraph/tonemap/tests/ToneMapFixtures.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toFlat;
using lumo::imaging::PfR32;
using lumo::kelda::HistogramConverter;
using lumo::kelda::tonemap::GridGeometry;
using lumo::kelda::tonemap::testing::FineHistograms;
using lumo::kelda::tonemap::testing::resultOf;
using lumo::kelda::tonemap::testing::setValue;

// 30 x 20 fine tiles of 16 x 16 pixels: 600 histograms, more than one 256-row output tile.
const GridGeometry kGrid{480, 320, 16, 16, 0, 0};

Flat<PfR32> convert(const FineHistograms& fine, float chunk, float preValue, int tile = 256) {
    const auto filter = HistogramConverter::create();
    setValue(filter, "tileChunkDim", chunk);
    setValue(filter, "histPreValue", preValue);
    return toFlat<PfR32>(resultOf(filter, {fine.image(tile)}));
}

TEST(HistogramConverter, ChunkOfOneRepeatsTheFineHistogramsOnEveryOutputTile) {
    const FineHistograms fine(kGrid, 600, 7);
    // Source tiles of 256 rows and of 4096: the histograms are read across tiles either way.
    for (const int tile : {256, 4096}) {
        const Flat<PfR32> out = convert(fine, 1.0f, 0.0f, tile);
        ASSERT_EQ(out.width, 256);
        ASSERT_EQ(out.height, 601);
        const uint32_t geometry[6] = {480, 320, 16, 16, 0, 0};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(out.at(k, 0, 0), geometry[k]);
        }
        for (int t = 0; t < 600; ++t) {
            for (int b = 0; b < 256; ++b) {
                ASSERT_EQ(out.at(b, t + 1, 0), fine.bins[size_t(t) * 256 + size_t(b)])
                    << "tile " << t << " bin " << b;
            }
        }
    }
}

TEST(HistogramConverter, ChunksSumTheirFineTilesAboveTheFloor) {
    struct Case {
        float chunk, preValue;
        uint32_t chunkEdge, floor;
    };
    const Case cases[] = {
        {2.0f, -1.0f, 2, 2},     // 32 x 32 pixels: 1024 / 512
        {4.0f, -1.0f, 4, 8},     // 64 x 64 pixels
        {4.9f, 2.9f, 4, 2},      // both truncated
        {1.0f, -1.0f, 1, 1},     // 256 / 512 is 0: at least 1
        {1000.0f, 0.0f, 20, 0},  // lowered to the grid and square: min(30, 20)
    };
    const FineHistograms fine(kGrid, 600, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chunk);
        const Flat<PfR32> out = convert(fine, c.chunk, c.preValue);
        const uint32_t n = c.chunkEdge;
        EXPECT_EQ(out.at(2, 0, 0), 16 * n);
        EXPECT_EQ(out.at(3, 0, 0), 16 * n);
        EXPECT_EQ(out.at(6, 0, 0), c.floor);
        const uint32_t columns = 30 / n, rows = 20 / n;
        std::vector<uint32_t> expected(size_t(columns) * rows * 256, c.floor);
        for (uint32_t r = 0; r < 20; ++r) {
            for (uint32_t col = 0; col < 30; ++col) {
                // The fine tile's centre lies in chunk (col / n, r / n); the remainder of a
                // grid not divisible by n belongs to the last chunk.
                const uint32_t cc = std::min(col / n, columns - 1);
                const uint32_t cr = std::min(r / n, rows - 1);
                for (uint32_t b = 0; b < 256; ++b) {
                    expected[(size_t(cr) * columns + cc) * 256 + b] +=
                        fine.bins[(size_t(r) * 30 + col) * 256 + b];
                }
            }
        }
        for (uint32_t t = 0; t < columns * rows; ++t) {
            for (uint32_t b = 0; b < 256; ++b) {
                ASSERT_EQ(out.at(int(b), int(t) + 1, 0), expected[size_t(t) * 256 + b])
                    << "chunk " << t << " bin " << b;
            }
        }
        // The rows after the last chunk hold the floor.
        if (int(columns * rows) + 1 < out.height) {
            EXPECT_EQ(out.at(100, int(columns * rows) + 1, 0), c.floor);
            EXPECT_EQ(out.at(255, out.height - 1, 0), c.floor);
        }
    }
}

TEST(HistogramConverter, FourByThreeGridAtTheDefaultChunkForEveryThreadCount) {
    // The statistics pass gives about 850 cells for any 4:3 image: at the default chunk of 1
    // the result is several output tiles high, each written in its own rows.
    const FineHistograms fine(GridGeometry{4000, 3000, 136, 102, 0, 0}, 29 * 29, 3);
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const lumo::math::Vec2i&) {
        const Flat<PfR32> out = convert(fine, 1.0f, 0.0f, 4096);
        ASSERT_EQ(out.height, 29 * 29 + 1);
        EXPECT_EQ(out.at(7, 29 * 29, 0), fine.bins[size_t(29 * 29 - 1) * 256 + 7]);
    });
}

TEST(HistogramConverter, BrokenGeometryOrTooFewRowsFailTheTile) {
    const GridGeometry broken[] = {
        {480, 320, 0, 16, 0, 0},    // no tile width
        {480, 320, 16, 16, 16, 0},  // offset not smaller than the tile
        {8, 320, 16, 16, 0, 0},     // image smaller than one tile
    };
    for (const GridGeometry& g : broken) {
        EXPECT_THROW(convert(FineHistograms(g, 600, 1), 1.0f, 0.0f), std::exception);
    }
    // A geometry of 600 tiles over an image holding 100 histograms is not read past its rows.
    EXPECT_THROW(convert(FineHistograms(kGrid, 100, 1), 1.0f, 0.0f), std::exception);
}

}  // namespace
