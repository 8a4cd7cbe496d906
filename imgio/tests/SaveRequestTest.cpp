// What a save leaves of the engine: other requests of the same source go on, and every source
// of the graph keeps the caching state it had.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/libs/stdlib/testing/TempFolder.h"
#include "imaging/ImageProxy.h"
#include "imaging/TileOrderScoreFunctions.h"
#include "imaging/tests/Gate.h"
#include "imgio/TiffSaver.h"
#include "imgio/tests/PatternSource.h"

namespace lumo::imgio {
namespace save_request_test {

using lumo::imaging::ComputedTileInfo;
using lumo::imaging::Image;
using lumo::math::Vec2i;
using test::PatternSource;

// The end of a preview's request, as its requester sees it: the tiles of its own source and
// the status of its last record.
struct PreviewEnd {
    std::mutex mutex;
    std::condition_variable changed;
    int tiles = 0;
    int status = -1;

    lumo::imaging::TileCallback callback(
        const lumo::util::SharedPtr<lumo::imaging::ImageSource>& of) {
        return [this, of](const ComputedTileInfo& info) {
            std::lock_guard<std::mutex> lock(mutex);
            if (info.kind == ComputedTileInfo::TileReady) {
                tiles += info.source == of ? 1 : 0;
                return;
            }
            status = info.status;
            changed.notify_all();
        };
    }
    // Whether the request ended; false after a generous time.
    bool awaitEnd() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [this] { return status >= 0; });
    }
};

TEST(SaveRequestTest, ASaveEndsOnlyItsOwnRequestAndGivesBackEachSourcesCaching) {
    for (const int tiled : {0, 1}) {
        TempFolder folder;
        // A source on the shared request queue held at its first tile until the save is over:
        // a preview queued behind it is still waiting when the save ends.
        lumo::imaging::testing::Gate saved;
        PatternSource::Faults held;
        held.beforeTile = [&saved] { saved.pass(); };
        const auto blocker =
            PatternSource::create(Vec2i(16, 16), Vec2i(16, 16), lumo::imaging::PfRGB8, held);
        const auto pattern =
            PatternSource::create(Vec2i(64, 64), Vec2i(32, 32), lumo::imaging::PfRGB8);
        const auto proxy = lumo::imaging::ImageProxy::create(Image::create(pattern), true);
        pattern->setCachingEnabled(false);
        ASSERT_TRUE(proxy->cachingEnabled());

        PreviewEnd preview;
        lumo::util::SharedPtr<lumo::imaging::RequestHandle> blocking, previewing;
        std::once_flag queued;
        TiffSaver saver(Image::create(proxy), lumo::icc::ColorProfile::Ptr(),
                        lumo::util::SharedPtr<ImageMetaData>(), 0, tiled);
        // Queued while the save's request runs, from a thread of their own: the progress call
        // comes with the engine's locks held.
        const auto whileSaving = [&](double) {
            std::call_once(queued, [&] {
                std::thread([&] {
                    const lumo::imaging::TileCoordinateSet one{Vec2i(0, 0)};
                    const lumo::util::SharedPtr<lumo::thread::JobScoreFunction> order(
                        new lumo::imaging::LineOrderScoreFunction());
                    const lumo::imaging::ProgressCallback ignored([](double) {});
                    blocking = blocker->requestTiles(
                        one, order, [](const ComputedTileInfo&) {}, ignored);
                    previewing = proxy->requestTiles(one, order, preview.callback(proxy), ignored);
                }).join();
            });
        };
        EXPECT_EQ(
            saver.save(TiffSaver::Text(folder.file("out.tif")), lumo::imaging::PfRGB8, whileSaving),
            0)
            << tiled;
        EXPECT_FALSE(pattern->cachingEnabled()) << tiled;
        EXPECT_TRUE(proxy->cachingEnabled()) << tiled;

        saved.open();
        ASSERT_TRUE(preview.awaitEnd()) << tiled;
        std::lock_guard<std::mutex> lock(preview.mutex);
        EXPECT_EQ(preview.status, ComputedTileInfo::Success) << tiled;
        EXPECT_EQ(preview.tiles, 1) << tiled;
    }
}

}  // namespace save_request_test
}  // namespace lumo::imgio
