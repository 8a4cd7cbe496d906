#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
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

// The cache knows a source by its address only: once the source is gone, a tile still held
// elsewhere must not be found under that address, where a new source may be made.
TEST(ImageSourceTest, ADestroyedSourceLeavesNoTileUnderItsAddress) {
    SharedPtr<PatternSource> source = PatternSource::create(Vec2i(16, 16), Vec2i(16, 16));
    const ImageSource* address = source.get();
    const lumo::math::Recti rect = source->tileRect(0, 0);
    const SharedPtr<const ImageTile> held = source->getTile(0, 0, false);
    ASSERT_TRUE(held);
    ASSERT_EQ(TileCache::findTile(address, rect, source->version()), held);
    // The jobs that made the tile may hold the source a moment longer: it goes with the last of
    // them, on its worker, which may still be in the source's destructor when the count drops.
    const WeakSharedPtr<ImageSource> watched = source;
    source = SharedPtr<PatternSource>();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((watched.lock() || TileCache::findTileAnyVersion(address, rect)) &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(watched.lock()) << "the source outlives its jobs";
    EXPECT_FALSE(TileCache::findTileAnyVersion(address, rect));
    TileCacheStatistics statistics;
    TileCache::statistics(statistics);
    EXPECT_EQ(statistics.cacheBySource.count(address), 0u);
    EXPECT_EQ(statistics.weakBySource.count(address), 0u);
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

// Image pixel shown at `v` of a plane tiled with mirrored copies of an image `extent` wide.
int mirrored(int v, int extent) {
    while (v < 0 || v >= extent) {
        v = v < 0 ? -v - 1 : 2 * extent - v - 1;
    }
    return v;
}

// Every pixel of `tile`, laid at `rect`, shows the mirrored image; the count of those that do not.
int wrongMirroredPixels(const SharedPtr<const ImageTile>& tile, const Recti& rect,
                        const Vec2i& image) {
    int wrong = 0;
    for (int y = rect.mins.y; y < rect.maxs.y; ++y) {
        for (int x = rect.mins.x; x < rect.maxs.x; ++x) {
            wrong += planeOf(tile)->row(y - rect.mins.y)[x - rect.mins.x] !=
                     patternAt(mirrored(x, image.x), mirrored(y, image.y));
        }
    }
    return wrong;
}

// Region tiles and assembled tiles follow one rule at the image border: wide margins, as the
// bordered filters read them, show the mirror image at each edge and corner.
TEST(ImageSourceTest, RegionsAndAssembledTilesMirrorTheirMargins) {
    const Vec2i image(100, 50);
    const Recti margins[] = {
        Recti(Vec2i(-3, 10), Vec2i(20, 30)),  Recti(Vec2i(80, 10), Vec2i(103, 30)),
        Recti(Vec2i(10, -3), Vec2i(40, 20)),  Recti(Vec2i(10, 30), Vec2i(40, 53)),
        Recti(Vec2i(-3, -3), Vec2i(103, 53)), Recti(Vec2i(-2, 0), Vec2i(8, 4)),
        Recti(Vec2i(95, 46), Vec2i(103, 53)), Recti(Vec2i(-30, -20), Vec2i(5, 4)),
    };
    for (const Vec2i& tileSize : {Vec2i(32, 32), Vec2i(7, 9), Vec2i(128, 64)}) {
        const SharedPtr<PatternSource> source = PatternSource::create(image, tileSize);
        const TileLayout layout = source->tileLayout();
        TileGetterArray getters(layout.tileCount.x, layout.tileCount.y);
        for (int r = 0; r < layout.tileCount.y; ++r) {
            for (int c = 0; c < layout.tileCount.x; ++c) {
                const SharedPtr<const ImageTile> tile = source->getTile(c, r, false);
                getters(c, r) = TileGetter([tile] { return tile; });
            }
        }
        for (const Recti& rect : margins) {
            const SharedPtr<const ImageTile> region =
                source->createTileFromRegion(rect, false, HandleCallback());
            ASSERT_TRUE(region);
            EXPECT_EQ(wrongMirroredPixels(region, rect, image), 0)
                << "region from " << rect.mins.x << "," << rect.mins.y << ", tiles " << tileSize.x;
            source->setCachingEnabled(false);
            const SharedPtr<const ImageTile> assembled = ImageSource::assembleTile(
                source, layout, PfRGBA8, rect, getters, Vec2i(0, 0), source->version());
            source->setCachingEnabled(true);
            ASSERT_TRUE(assembled);
            EXPECT_EQ(wrongMirroredPixels(assembled, rect, image), 0)
                << "assembled from " << rect.mins.x << "," << rect.mins.y << ", tiles "
                << tileSize.x;
        }
    }
}

// An invalidation while a region's tiles are fetched leaves the region under the version it was
// asked for, so that the new version is computed anew.
TEST(ImageSourceTest, ARegionFetchedAcrossAnInvalidationIsNotCachedUnderTheNewVersion) {
    std::atomic<bool> invalidated{false};
    ImageSource* raw = nullptr;
    const SharedPtr<PatternSource> source = PatternSource::create(
        Vec2i(64, 64), Vec2i(32, 32), PatternSource::Hook([&raw, &invalidated](int32_t, int32_t) {
            if (!invalidated.exchange(true)) {
                std::thread([raw] { raw->invalidate(); }).join();
            }
        }));
    raw = source.get();
    const Recti rect(Vec2i(16, 16), Vec2i(48, 48));
    ASSERT_TRUE(source->createTileFromRegion(rect, false, HandleCallback()));
    ASSERT_TRUE(invalidated);
    EXPECT_EQ(source->version(), 1u);
    EXPECT_FALSE(TileCache::findTile(source.get(), rect, source->version()))
        << "pixels read for version 0 are not stored as version 1";
}

// Regions asked for while another thread keeps invalidating the source hold its pixels; a
// request overtaken by an invalidation may come back empty, but never with wrong pixels.
TEST(ImageSourceTest, RegionsStayWholeWhileAnotherThreadInvalidates) {
    const Vec2i image(64, 48);
    const SharedPtr<PatternSource> source = PatternSource::create(image, Vec2i(16, 16));
    std::atomic<bool> done{false};
    std::thread invalidator([&] {
        while (!done) {
            source->invalidate();
        }
    });
    const Recti rect(Vec2i(-3, 5), Vec2i(40, 51));
    int wrong = 0;
    for (int i = 0; i < 200; ++i) {
        const SharedPtr<const ImageTile> region =
            source->createTileFromRegion(rect, false, HandleCallback());
        wrong += region ? wrongMirroredPixels(region, rect, image) : 0;
    }
    done = true;
    invalidator.join();
    EXPECT_EQ(wrong, 0);
    const SharedPtr<const ImageTile> settled =
        source->createTileFromRegion(rect, false, HandleCallback());
    ASSERT_TRUE(settled);
    EXPECT_EQ(wrongMirroredPixels(settled, rect, image), 0);
}

// Two graphs over the same inputs listed in opposite orders: locking in walk order lets each
// request hold the lock the other waits for (ThreadSanitizer reports the inversion at once; a
// plain run may hang).
TEST(ImageSourceTest, GraphsSharingInputsLockThemWithoutWaitingOnEachOther) {
    const SharedPtr<PatternSource> a = PatternSource::create(Vec2i(8, 8), Vec2i(8, 8));
    const SharedPtr<PatternSource> b = PatternSource::create(Vec2i(8, 8), Vec2i(8, 8));
    const SharedPtr<ReadingSource> first = ReadingSource::create({a, b});
    const SharedPtr<ReadingSource> second = ReadingSource::create({b, a});
    std::atomic<int> calls{0};
    auto hammer = [&calls](const SharedPtr<ReadingSource>& root) {
        for (int i = 0; i < 2000; ++i) {
            root->lockGraphAndCall(lumo::util::Function0<void>([&calls] { ++calls; }));
        }
    };
    std::thread one(hammer, first);
    std::thread two(hammer, second);
    one.join();
    two.join();
    EXPECT_EQ(calls.load(), 4000);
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
