#include <gtest/gtest.h>

#include <vector>

#include "imaging/TileCache.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using lumo::util::WeakSharedPtr;
using testing::patternAt;
using testing::PatternSource;
using testing::planeOf;

// A source that reads from others: it appends itself to their dependents and lists them as
// its inputs. It never computes tiles.
class ReadingSource : public ImageSource {
public:
    static SharedPtr<ReadingSource> create(const ImageSourceList& inputs, bool caches = true) {
        ReadingSource* raw = new ReadingSource(caches);
        const SharedPtr<ReadingSource> self = raw->selfRef().static_cast_to<ReadingSource>();
        raw->_inputs = inputs;
        const WeakSharedPtr<ImageSource> weak = self;
        for (const SharedPtr<ImageSource>& input : inputs) {
            raw->_connections.push_back(
                input->dependents().connect(lumo::util::Function1<void, ImageSourceList*>(
                    [weak](ImageSourceList* const& list) { list->push_back(weak.lock()); })));
        }
        return self;
    }
    ~ReadingSource() override {
        for (lumo::util::Connection& c : _connections) {
            c.disconnect();
        }
    }

    TileLayout tileLayout() const override {
        return TileLayout(size(), Vec2i(8, 8), Vec2i(0, 0), size());
    }
    void collectInputSources(ImageSourceList& inputs) override {
        inputs.insert(inputs.end(), _inputs.begin(), _inputs.end());
    }
    bool cachesTiles() const override { return _caches; }

    int invalidations = 0;

private:
    explicit ReadingSource(bool caches) : ImageSource(Vec2i(8, 8), PfRGBA8), _caches(caches) {}

    ImageSourceList _inputs;
    std::vector<lumo::util::Connection> _connections;
    bool _caches;
};

TEST(ImageSourceTest, CoordinatesOutsideTheGridGiveNoTileAndNoWork) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    EXPECT_FALSE(source->getTile(2, 0, false));
    EXPECT_FALSE(source->getTile(0, 2, false));
    EXPECT_EQ(source->computations, 0);
}

TEST(ImageSourceTest, FastFallbackAnswersFromTheCacheWithVersions) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    TileCoordinateSet all;
    source->tileLayout().allTiles(all);
    TileArray tiles;
    VersionArray versions;
    source->getTiles(tiles, all, true, &versions, HandleCallback());
    ASSERT_EQ(tiles.columns(), 2u);
    ASSERT_EQ(tiles.rows(), 2u);
    for (const Vec2i& pos : all) {
        EXPECT_FALSE(tiles(pos.x, pos.y));
        EXPECT_EQ(versions(pos.x, pos.y), 0u);
    }

    const SharedPtr<const ImageTile> old = source->getTile(1, 0, false);
    source->invalidate();
    uint64_t version = 99;
    EXPECT_EQ(source->getTile(1, 0, true, &version), old);
    EXPECT_EQ(version, 0u);
    const SharedPtr<const ImageTile> current = source->getTile(1, 0, false, &version);
    EXPECT_NE(current, old);
    EXPECT_EQ(version, 1u);
    EXPECT_EQ(source->computations, 2);
}

TEST(ImageSourceTest, InvalidateRaisesEveryDownstreamSourceOnce) {
    const SharedPtr<PatternSource> a = PatternSource::create(Vec2i(8, 8), Vec2i(8, 8));
    const SharedPtr<ReadingSource> b = ReadingSource::create({a});
    const SharedPtr<ReadingSource> c = ReadingSource::create({a, b});
    std::vector<const ImageSource*> order;
    std::vector<lumo::util::Connection> connections;
    for (ImageSource* s : {static_cast<ImageSource*>(a.get()), static_cast<ImageSource*>(b.get()),
                           static_cast<ImageSource*>(c.get())}) {
        connections.push_back(s->invalidated().connect(
            lumo::util::Function0<void>([&order, s] { order.push_back(s); })));
    }
    a->invalidate();
    EXPECT_EQ(a->version(), 1u);
    EXPECT_EQ(b->version(), 1u);
    EXPECT_EQ(c->version(), 1u);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], a.get());
    for (lumo::util::Connection& connection : connections) {
        connection.disconnect();
    }
}

TEST(ImageSourceTest, JobsForAnOlderVersionAreNotCreated) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    source->invalidate();
    lumo::thread::DependentJobList jobs;
    lumo::thread::JobSet existing;
    bool outOfDate = false;
    EXPECT_TRUE(source->createJobs({Vec2i(0, 0)}, jobs, existing, 0, &outOfDate).empty());
    EXPECT_TRUE(outOfDate);
    EXPECT_TRUE(jobs.empty());
    EXPECT_EQ(source->createJobs({Vec2i(0, 0), Vec2i(0, 0)}, jobs, existing, 1, &outOfDate).size(),
              2u);
    EXPECT_FALSE(outOfDate);
    EXPECT_EQ(jobs.size(), 1u) << "equal jobs are made once";
}

TEST(ImageSourceTest, RegionOfATileIsTheTileItself) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(64, 64), Vec2i(32, 32));
    const SharedPtr<const ImageTile> tile = source->getTile(1, 1, false);
    EXPECT_EQ(
        source->createTileFromRegion(Recti(Vec2i(32, 32), Vec2i(64, 64)), false, HandleCallback()),
        tile);
    EXPECT_FALSE(
        source->createTileFromRegion(Recti(Vec2i(0, 0), Vec2i(40, 8)), true, HandleCallback()))
        << "a tile of the region is not cached";
}

// Margins of a region repeat the adjacent band; those of an assembled tile mirror the image.
TEST(ImageSourceTest, MarginsRepeatForRegionsAndMirrorForAssembledTiles) {
    const SharedPtr<PatternSource> source = PatternSource::create(Vec2i(100, 50), Vec2i(32, 32));
    const Recti rect(Vec2i(-2, 0), Vec2i(8, 4));
    const SharedPtr<const ImageTile> region =
        source->createTileFromRegion(rect, false, HandleCallback());
    ASSERT_TRUE(region);

    const TileLayout layout = source->tileLayout();
    TileGetterArray getters(layout.tileCount.x, layout.tileCount.y);
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const SharedPtr<const ImageTile> tile = source->getTile(c, r, false);
            getters(c, r) = TileGetter([tile] { return tile; });
        }
    }
    source->setCachingEnabled(false);
    const SharedPtr<const ImageTile> assembled = ImageSource::assembleTile(
        source, layout, PfRGBA8, rect, getters, Vec2i(0, 0), source->version());
    ASSERT_TRUE(assembled);
    const int regionColumns[10] = {0, 1, 0, 1, 2, 3, 4, 5, 6, 7};
    const int mirroredColumns[10] = {1, 0, 0, 1, 2, 3, 4, 5, 6, 7};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(planeOf(region)->row(y)[x], patternAt(regionColumns[x], y));
            EXPECT_EQ(planeOf(assembled)->row(y)[x], patternAt(mirroredColumns[x], y));
        }
    }

    const Recti corner(Vec2i(95, 46), Vec2i(103, 53));
    const SharedPtr<const ImageTile> wrapped = ImageSource::assembleTile(
        source, layout, PfRGBA8, corner, getters, Vec2i(0, 0), source->version());
    for (int y = corner.mins.y; y < corner.maxs.y; ++y) {
        for (int x = corner.mins.x; x < corner.maxs.x; ++x) {
            const int sx = x < 100 ? x : 199 - x;
            const int sy = y < 50 ? y : 99 - y;
            EXPECT_EQ(planeOf(wrapped)->row(y - corner.mins.y)[x - corner.mins.x],
                      patternAt(sx, sy));
        }
    }
}

TEST(ImageSourceTest, CachingFollowsTheGraphButNotSourcesThatNeverCache) {
    const SharedPtr<PatternSource> a = PatternSource::create(Vec2i(8, 8), Vec2i(8, 8));
    const SharedPtr<ReadingSource> tiling = ReadingSource::create({a}, false);
    const SharedPtr<ReadingSource> top = ReadingSource::create({tiling});
    top->setCachingEnabled(false);
    EXPECT_FALSE(a->cachingEnabled());
    top->setCachingEnabled(true);
    EXPECT_TRUE(a->cachingEnabled());
    EXPECT_TRUE(top->cachingEnabled());
    EXPECT_FALSE(tiling->cachingEnabled());
}

TEST(ImageSourceTest, PreferredGpuTileSizeIsBoundByTheTextureSize) {
    EXPECT_EQ(preferredCPUTileSize(), Vec2i(256, 256));
    EXPECT_EQ(preferredGPUTileSize(), Vec2i(1024, 1024));
    setPreferredGPUTileSize(Vec2i(2048, 2048));
    EXPECT_EQ(preferredGPUTileSize(), Vec2i(1024, 1024));
    setPreferredGPUTileSize(Vec2i(1024, 1024));
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
