/*
 * Checks how scaled image sources behave around their pixels: footprints, job sharing, passing
 * tiles through, versions, lifetime and reported errors. Most tests wrap a tiled gradient in a
 * scaled source and then ask for tiles or for the jobs that would compute them. Passing true to a
 * tile request asks for what is cached without starting work, while false computes what is
 * outdated or absent. The order of requests and invalidations matters, since each expectation
 * depends on what was cached before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "filtering/tests/ScaledTestImages.h"
#include "imaging/ImagingException.h"

namespace lumo {
namespace filtering {
namespace {

using namespace testing;
using lumo::imaging::PfRGBA8;
using lumo::imaging::TileArray;
using lumo::imaging::TileCoordinateSet;
using lumo::imaging::VersionArray;
using lumo::text::FastString;
using lumo::thread::DependentJob;
using lumo::thread::DependentJobList;
using lumo::thread::JobSet;
using lumo::util::SharedPtr;

using Rgba = FlatOf<PfRGBA8>;

// Samples wrap at 256: x = 40, y = 0, c = 0 gives 280, stored as 24. The result depends on the
// size alone, so a second call can serve as the expected image.
Rgba gradient(int width, int height) {
    Rgba image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 4; ++c) {
                image.at(x, y, c) = uint8_t(x * 7 + y * 3 + c * 50);
            }
        }
    }
    return image;
}

SharedPtr<FlatSource<PfRGBA8>> input(const Vec2i& size, const Vec2i& tile) {
    return FlatSource<PfRGBA8>::create(gradient(size.x, size.y), tile);
}

TileCoordinateSet allTiles(lumo::imaging::ImageSource& source) {
    TileCoordinateSet all;
    source.tileLayout().allTiles(all);
    return all;
}

// A set holds each job once, so a job shared by several tiles adds one to the count.
int countKind(const JobSet& jobs, const char* kind) {
    int n = 0;
    for (const SharedPtr<DependentJob>& job : jobs) {
        n += job->kindTag() == FastString<char>(kind, lumo::text::MrmStatic);
    }
    return n;
}

class ScaledImageSourceTest : public ::testing::Test {
protected:
    void SetUp() override { usePool(3); }
    void TearDown() override { usePool(0); }
};

TEST_F(ScaledImageSourceTest, FootprintsHoldTheExactPreimageOfTheTile) {
    // Footprints are in input pixels. The first case scales by 3, so columns 256 to 512 come from
    // 768 to 1536. In the second, 256 * 1000 / 300 is 853.33, and the footprint starts at 853 so
    // that the partly covered pixel is included.
    struct Case {
        Vec2i input, target;
        Recti tile, footprint;
    };
    const Case cases[] = {
        {Vec2i(3000, 10), Vec2i(1000, 10), Recti(Vec2i(256, 0), Vec2i(512, 10)),
         Recti(Vec2i(768, 0), Vec2i(1536, 10))},
        {Vec2i(1000, 10), Vec2i(300, 10), Recti(Vec2i(256, 0), Vec2i(300, 10)),
         Recti(Vec2i(853, 0), Vec2i(1000, 10))},
        {Vec2i(1000, 600), Vec2i(500, 300), Recti(Vec2i(0, 0), Vec2i(256, 256)),
         Recti(Vec2i(0, 0), Vec2i(512, 512))},
        {Vec2i(777, 333), Vec2i(1, 1), Recti(Vec2i(0, 0), Vec2i(1, 1)),
         Recti(Vec2i(0, 0), Vec2i(777, 333))},
    };
    for (const Case& c : cases) {
        const auto scaled = ScaledImageSource::create(imageOf(input(c.input, Vec2i(256, 256))),
                                                      c.target, Vec2i(256, 256));
        const Recti f = scaled->footprint(c.tile);
        EXPECT_TRUE(f.mins == c.footprint.mins && f.maxs == c.footprint.maxs)
            << c.input.x << " -> " << c.target.x << ": " << f.mins.x << ".." << f.maxs.x;
    }
}

TEST_F(ScaledImageSourceTest, EqualTilesOfOneGraphShareTheirJobs) {
    const auto scaled = ScaledImageSource::create(imageOf(input(Vec2i(1000, 600), Vec2i(128, 128))),
                                                  Vec2i(500, 300), Vec2i(256, 256));
    // Both calls receive this same set, which is how the second one can find the jobs made by the
    // first.
    JobSet graph;
    DependentJobList first, second;
    scaled->createComputationJobs(0, 0, first, graph);
    scaled->createComputationJobs(0, 0, second, graph);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(first == second);
    EXPECT_EQ(countKind(graph, "TScale"), 1);
    // The footprint (0, 0)-(512, 512) reads 4 x 4 input tiles, each computed and cached once.
    EXPECT_EQ(countKind(graph, "TComp"), 16);
    // One cache job for each of the 16 input tiles and one for the scaled tile itself.
    EXPECT_EQ(countKind(graph, "TCache"), 16 + 1);

    // Follows the chain backwards: the list holds the cache job, which waits for the scale job,
    // which in turn waits for one job per input tile.
    const SharedPtr<DependentJob> cache = *first.begin();
    ASSERT_EQ(cache->dependencies().size(), 1u);
    const SharedPtr<DependentJob> scale = *cache->dependencies().begin();
    EXPECT_EQ(std::string(scale->name().c_str()), "ScaledImageSource");
    EXPECT_EQ(scale->dependencies().size(), 16u);
    const std::string description = scale->description().c_str();
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
    // job id varies from run to run, which is why the text before and after it is checked
    // separately.
    EXPECT_EQ(description.rfind("Scale tile: (jobId:", 0), 0u) << description;
    EXPECT_NE(description.find(") (0, 0, 256, 256) from source rect (0, 0, 512, 512)"),
              std::string::npos)
        << description;
}

TEST_F(ScaledImageSourceTest, EqualSizeAndTilingHandsTheInputsTilesThrough) {
    const auto source = input(Vec2i(300, 200), Vec2i(64, 64));
    // Two invalidations before the scaled source exists. Its versions still begin at 0, as checked
    // below, so they count only changes made after its creation.
    source->invalidate();
    source->invalidate();
    const auto scaled = ScaledImageSource::create(imageOf(source), Vec2i(300, 200), Vec2i(64, 64));
    ASSERT_TRUE(scaled->passesThrough());
    EXPECT_TRUE(scaled->tileLayout() == source->tileLayout());

    TileArray fast;
    scaled->getTiles(fast, allTiles(*scaled), true, nullptr, lumo::imaging::HandleCallback());
    for (const Vec2i& pos : allTiles(*scaled)) {
        EXPECT_FALSE(fast(pos.x, pos.y)) << "nothing is cached under a pass-through source";
    }

    TileArray tiles;
    VersionArray versions;
    scaled->getTiles(tiles, allTiles(*scaled), false, &versions, lumo::imaging::HandleCallback());
    // Compares the tile objects themselves and not their pixels: a pass-through source must hand
    // out the input's own tile.
    EXPECT_TRUE(tiles(2, 1) == source->getTile(2, 1, false));
    EXPECT_EQ(versions(2, 1), 0u);

    source->invalidate();
    EXPECT_EQ(scaled->version(), 1u);
    scaled->getTiles(tiles, allTiles(*scaled), false, &versions, lumo::imaging::HandleCallback());
    // The last tile of the grid: 300 x 200 in tiles of 64 makes 5 columns and 4 rows, and this one
    // is 44 x 8 pixels.
    EXPECT_EQ(versions(4, 3), 1u);
    EXPECT_EQ(firstDifference(render<PfRGBA8>(*scaled), gradient(300, 200)), -1);

    // Notify jobs of a pass-through source are made per request, not shared.
    JobSet graph;
    DependentJobList first, second;
    scaled->createComputationJobs(1, 1, first, graph);
    scaled->createComputationJobs(1, 1, second, graph);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FALSE(*first.begin() == *second.begin());
    // The notify jobs are found only in the two lists; none is entered in the shared graph.
    EXPECT_EQ(countKind(graph, "TNotif"), 0);
}

TEST_F(ScaledImageSourceTest, InvalidatingTheInputOutdatesTheScaledTiles) {
    const auto source = input(Vec2i(400, 300), Vec2i(100, 100));
    const auto scaled = ScaledImageSource::create(imageOf(source), Vec2i(130, 90), Vec2i(64, 64));

    // Has to be the first request, while nothing is cached, to show that it delivers no tile and
    // computes no input.
    TileArray fresh;
    scaled->getTiles(fresh, allTiles(*scaled), true, nullptr, lumo::imaging::HandleCallback());
    EXPECT_FALSE(fresh(0, 0));
    EXPECT_EQ(source->computations.load(), 0) << "a fast request starts no work";

    const SharedPtr<const lumo::imaging::ImageTile> before = scaled->getTile(1, 0, false);
    ASSERT_TRUE(before);
    // Remembered before the invalidation, so that the last check can tell whether input tiles were
    // computed again.
    const int computed = source->computations.load();
    EXPECT_TRUE(scaled->getTile(1, 0, false) == before) << "served from the cache";

    source->invalidate();
    EXPECT_EQ(scaled->version(), 1u);
    // A value no request here reports, so the 0 expected below proves that the call wrote the
    // version.
    uint64_t version = 99;
    EXPECT_TRUE(scaled->getTile(1, 0, true, &version) == before)
        << "fast fallback takes any version";
    EXPECT_EQ(version, 0u);
    // Unlike the fast request, this one may not return the outdated tile: it yields a new object
    // carrying version 1.
    const SharedPtr<const lumo::imaging::ImageTile> after = scaled->getTile(1, 0, false, &version);
    EXPECT_FALSE(after == before);
    EXPECT_EQ(version, 1u);
    EXPECT_GT(source->computations.load(), computed);
}

TEST_F(ScaledImageSourceTest, AScaledSourceMayGoBeforeItsInput) {
    const auto source = input(Vec2i(200, 200), Vec2i(64, 64));
    {
        const auto scaled =
            ScaledImageSource::create(imageOf(source), Vec2i(50, 50), Vec2i(32, 32));
        // Computes a tile first, so the scaled source has really used its input before it is
        // released.
        scaled->getTile(0, 0, false);
    }
    // The input must cope with invalidation after the source that was built on it has gone.
    source->invalidate();
    EXPECT_EQ(source->version(), 1u);
}

TEST_F(ScaledImageSourceTest, OtherFormatsAreScaledThroughFloatViews) {
    using lumo::imaging::PfR32;
    FlatOf<PfR32> constant(90, 60);
    for (uint32_t& v : constant.samples) {
        // Averaging a constant image must return the constant, so any deviation comes from the
        // conversion to float and back.
        v = 0x80000000u;
    }
    LogCapture capture;
    const auto scaled = ScaledImageSource::create(
        imageOf(FlatSource<PfR32>::create(constant, Vec2i(32, 32))), Vec2i(40, 25), Vec2i(16, 16));
    const FlatOf<PfR32> out = render<PfR32>(*scaled);
    EXPECT_GE(countReports(capture, "scalable pixel format"), 1);
    for (uint32_t v : out.samples) {
        // Floats from 2^31 upwards are 256 apart, so the tolerance allows two such steps.
        ASSERT_NEAR(double(v), double(0x80000000u), 512.0);
    }
}

// Enlarging is outside what the reduction can do: the request fails instead of delivering
// tiles that nothing wrote.
TEST_F(ScaledImageSourceTest, ALargerTargetIsReportedAndItsTilesFail) {
    // Installed before create(), because the size check reports there and not at the first tile
    // request.
    LogCapture capture;
    const auto scaled = ScaledImageSource::create(imageOf(input(Vec2i(50, 40), Vec2i(64, 64))),
                                                  Vec2i(100, 30), Vec2i(64, 64));
    // Only the width grows, from 50 to 100, while the height shrinks from 40 to 30, so exactly one
    // of the two checks reports. Creation still returns a source, and the failure reaches the
    // caller as an exception from getTile().
    EXPECT_EQ(countReports(capture, "scaledSize.x <= inputSize.x"), 1);
    EXPECT_EQ(countReports(capture, "scaledSize.y <= inputSize.y"), 0);
    EXPECT_THROW(scaled->getTile(0, 0, false), lumo::imaging::ImagingException);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
