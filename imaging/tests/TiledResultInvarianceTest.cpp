/*
 * Checks that image data cut into tiles gives back the same bytes for each tile size and worker
 * count that forEveryTilingAndThreadCount supplies. The formula in valueAt fills the level data
 * and also builds the reference, so the expected bytes never pass through the tiling code. Each
 * pyramid level is then read in four ways: synchronously from its source, synchronously and
 * asynchronously through a proxy, and as one assembled region. Tile size and thread pool are
 * process-wide settings, which the fixture resets after the test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "common/libs/stdlib/thread/JobQueue.h"
#include "imaging/ImageProxy.h"
#include "imaging/ImagePyramid.h"
#include "imaging/TilingImageSource.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::usePool;

// Mixes level, position and channel, so that a shifted tile, swapped channels or a wrong level
// shows up in the comparison. The cast keeps the low eight bits: level 1, x 2, y 1, c 1 gives (62
// + 17 + 89) ^ 53 = 168 ^ 53 = 157.
uint8_t valueAt(int level, int x, int y, int c) {
    return uint8_t((x * 31 + y * 17 + c * 89) ^ (level * 53));
}

SharedPtr<ImageData<uint8_t, 4>> levelData(int level, const Vec2i& size) {
    const SharedPtr<ImageData<uint8_t, 4>> data = ImageData<uint8_t, 4>::create(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 4; ++c) {
                data->pixel(x, y)[c] = valueAt(level, x, y, c);
            }
        }
    }
    return data;
}

// Rows are packed without padding, four bytes per pixel, in the same layout as the render
// functions return, so whole vectors can be compared. The base level of 101 x 67 takes 27068
// bytes.
std::vector<uint8_t> reference(int level, const Vec2i& size) {
    std::vector<uint8_t> image;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 4; ++c) {
                image.push_back(valueAt(level, x, y, c));
            }
        }
    }
    return image;
}

std::vector<uint8_t> pixelsOf(ImageSource& source) {
    return testing::renderSource<uint8_t>(
        source, 4, [](const SharedPtr<const ImageTile>& tile, int y, uint8_t* out) {
            const SharedPtr<ImageData<uint8_t, 4>> data = tile->getDataRGBA8();
            // Copies one row of the tile, 4 bytes per pixel; going through line(y) leaves out
            // whatever padding the rows may have.
            std::copy(data->line(y), data->line(y) + 4 * tile->width(), out);
        });
}

// The whole image through one asynchronous request, its tiles delivered on the pool.
std::vector<uint8_t> renderRequested(ImageSource& source) {
    // Held by the callback while it writes pixels or sets the flag, as deliveries come from pool
    // threads.
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    const Vec2i size = source.size();
    // Starts as zeros, so a tile that is never delivered stays a black block and fails the
    // comparison.
    std::vector<uint8_t> image(size_t(size.x) * size.y * 4, 0);
    source.requestTiles(
        testing::allTiles(source),
        SharedPtr<lumo::thread::JobScoreFunction>(new lumo::thread::DFSOrderScoreFunction()),
        TileCallback([&](const ComputedTileInfo& info) {
            std::lock_guard<std::mutex> lock(mutex);
            // The final record is dealt with before anything below touches info.tile.
            if (info.kind == ComputedTileInfo::RequestDone) {
                finished = true;
                done.notify_all();
                return;
            }
            const Recti rect = source.tileRect(info.pos.x, info.pos.y);
            const SharedPtr<ImageData<uint8_t, 4>> data = info.tile->getDataRGBA8();
            for (int y = 0; y < rect.height(); ++y) {
                // The target offset is counted in whole image rows: with a width of 101, a tile
                // row starting at (32, 10) goes to byte (10 * 101 + 32) * 4 = 4168.
                std::copy(data->line(y), data->line(y) + 4 * rect.width(),
                          image.begin() + (size_t(rect.mins.y + y) * size.x + rect.mins.x) * 4);
            }
        }),
        ProgressCallback());
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate is tested before the first wait, so a request that finished earlier than this
    // line is not missed.
    done.wait_for(lock, std::chrono::seconds(30), [&] { return finished; });
    EXPECT_TRUE(finished);
    return image;
}

// Asks for the whole image as one region, so the pixels come back in a single tile put together
// from the source's tiles, and repacks its rows without padding.
std::vector<uint8_t> renderRegion(const Image::Ptr& image) {
    const SharedPtr<const ImageTile> tile =
        image->createTileFromRegion(Recti(image->size()), false, HandleCallback());
    std::vector<uint8_t> pixels;
    const SharedPtr<ImageData<uint8_t, 4>> data = tile->getDataRGBA8();
    for (int y = 0; y < data->height(); ++y) {
        pixels.insert(pixels.end(), data->line(y), data->line(y) + 4 * data->width());
    }
    return pixels;
}

class TiledResultInvarianceTest : public ::testing::Test {
protected:
    // GoogleTest calls this after a failed ASSERT too, so the last tile size and worker count
    // tried do not carry over to other tests.
    void TearDown() override {
        setPreferredGPUTileSize(Vec2i(1024, 1024));
        usePool(0);
    }
};

// A pyramid of tiling sources read by synchronous requests, by assembled regions and, through
// proxies, by asynchronous requests served on the pool: the same pixels for every tile size and
// worker count.
TEST_F(TiledResultInvarianceTest, TilingSourcesAndPyramidsGiveTheSamePixelsHoweverComputed) {
    const Vec2i base(101, 67);
    std::vector<Vec2i> sizes{base};
    // Halves and rounds up until 1 x 1: 101 x 67, 51 x 34, 26 x 17, 13 x 9, 7 x 5, 4 x 3, 2 x 2, 1
    // x 1. The odd sizes give partly filled edge tiles on many levels.
    while (!(sizes.back() == Vec2i(1, 1))) {
        sizes.push_back(Vec2i((sizes.back().x + 1) / 2, (sizes.back().y + 1) / 2));
    }
    testing::forEveryTilingAndThreadCount([&](const Vec2i& tileSize) {
        // Must come before the levels are made: the data is cut when the source is created, using
        // the limit in force at that moment.
        setPreferredGPUTileSize(tileSize);
        std::vector<Image::Ptr> levels;
        for (size_t i = 0; i < sizes.size(); ++i) {
            levels.push_back(Image::create(TilingImageSource::createFromDataRGBA8(
                levelData(int(i), sizes[i]), DrawParameters())));
        }
        const ImagePyramid::Ptr pyramid = ImagePyramid::create(levels);
        // Also protects the loop, which indexes sizes by level. A failing ASSERT in a lambda
        // leaves just the lambda, not the test.
        ASSERT_EQ(pyramid->levelCount(), int(sizes.size()));
        for (int i = 0; i < pyramid->levelCount(); ++i) {
            const Image::Ptr level = pyramid->level(i);
            EXPECT_EQ(pixelsOf(*level->source()), reference(i, sizes[i])) << "level " << i;
            const SharedPtr<ImageProxy> proxy = ImageProxy::create(level, false);
            EXPECT_EQ(pixelsOf(*proxy), reference(i, sizes[i])) << "proxy of level " << i;
            EXPECT_EQ(renderRequested(*proxy), reference(i, sizes[i])) << "level " << i;
            EXPECT_EQ(renderRegion(level), reference(i, sizes[i])) << "level " << i;
        }
    });
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
