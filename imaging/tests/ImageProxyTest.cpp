/*
 * Tests an image source that stands in for another one and passes on its tiles. The embedded
 * pattern source counts its computations and its versions, which shows whether the proxy reuses
 * tiles or computes them again. Invalidations travel from the embedded source up to the proxy but
 * not back down. The proxy numbers its versions itself, independent of those below.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/ImageProxy.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::patternAt;
using testing::PatternSource;
using testing::planeOf;

// Each test gets a new fixture, so versions and computation counts start afresh.
class ImageProxyTest : public ::testing::Test {
protected:
    // Tiles of 32 x 32 over 64 x 48 pixels give 2 x 2 tiles, the lower ones only 16 rows high. The
    // pattern must be declared before the image, whose initializer uses it.
    SharedPtr<PatternSource> pattern = PatternSource::create(Vec2i(64, 48), Vec2i(32, 32));
    Image::Ptr image = Image::create(pattern.static_cast_to<ImageSource>());
};

TEST_F(ImageProxyTest, VersionsFollowTheEmbeddedSourceAndTheProxysOwnInvalidations) {
    // Seven earlier invalidations give the source a version that differs from the proxy's, so
    // passing it on untranslated would be noticed.
    for (int i = 0; i < 7; ++i) {
        pattern->invalidate();
    }
    const SharedPtr<ImageProxy> proxy = ImageProxy::create(image, false);
    EXPECT_EQ(proxy->version(), 0u);
    EXPECT_EQ(proxy->tileLayout().tileCount, Vec2i(2, 2));
    pattern->invalidate();
    EXPECT_EQ(pattern->version(), 8u);
    // The proxy counts only what happened since its creation: 8 - 7 = 1. Its own invalidation then
    // adds one and leaves the source at 8.
    EXPECT_EQ(proxy->version(), 1u);
    LogCapture log;
    proxy->invalidate();
    EXPECT_EQ(proxy->version(), 2u);
    EXPECT_EQ(pattern->version(), 8u);
    EXPECT_EQ(log.count("assertion failed"), 0);

    // The embedded source's cached tile is the proxy's own, at the translated version.
    const SharedPtr<const ImageTile> computed = pattern->getTile(1, 0, false);
    uint64_t version = 0;
    // The version handed back is the proxy's 2, not the source's 8. The third argument makes no
    // difference here because the tile is already cached below.
    EXPECT_EQ(proxy->getTile(1, 0, true, &version), computed);
    EXPECT_EQ(version, 2u);
    EXPECT_EQ(proxy->getTile(1, 0, false, &version), computed);
    // Only the direct request computed anything; both requests through the proxy were served from
    // that tile.
    EXPECT_EQ(pattern->computations, 1);
}

TEST_F(ImageProxyTest, ComputesThroughTheEmbeddedSourceAndServesItsPixels) {
    const SharedPtr<ImageProxy> proxy = ImageProxy::create(image, false);
    const SharedPtr<const ImageTile> tile = proxy->getTile(1, 1, false);
    ASSERT_TRUE(tile);
    // Tile 1,1 starts at pixel 32,32, so its row 3, column 4 is pixel 36,35 of the image.
    EXPECT_EQ(planeOf(tile)->row(3)[4], patternAt(36, 35));
    EXPECT_EQ(pattern->getTile(1, 1, true), tile) << "the embedded tile object itself";

    const SharedPtr<const ImageTile> region =
        proxy->createTileFromRegion(Recti(Vec2i(30, 30), Vec2i(40, 40)), false, HandleCallback());
    EXPECT_EQ(planeOf(region)->row(1)[1], patternAt(31, 31));
}

TEST_F(ImageProxyTest, ReplacingTheEmbeddedImageInvalidatesTheProxyOnce) {
    const SharedPtr<ImageProxy> proxy = ImageProxy::create(image, false);
    // Setting the image that is already embedded changes nothing, so cached tiles stay valid.
    proxy->setEmbedded(image);
    EXPECT_EQ(proxy->version(), 0u);

    const SharedPtr<PatternSource> other = PatternSource::create(Vec2i(64, 48), Vec2i(16, 16));
    // The new source already has version 1, but the switch must raise the proxy's version by
    // exactly one, whatever the new source has counted.
    other->invalidate();
    proxy->setEmbedded(Image::create(other.static_cast_to<ImageSource>()));
    EXPECT_EQ(proxy->version(), 1u);
    // The layout follows the new source: 64 / 16 = 4 columns and 48 / 16 = 3 rows.
    EXPECT_EQ(proxy->tileLayout().tileCount, Vec2i(4, 3));
    const SharedPtr<const ImageTile> tile = proxy->getTile(3, 2, false);
    EXPECT_EQ(tile->size(), Vec2i(16, 16));
    EXPECT_EQ(other->computations, 1);

    // The old source no longer reaches the proxy; the new one does.
    pattern->invalidate();
    EXPECT_EQ(proxy->version(), 1u);
    other->invalidate();
    EXPECT_EQ(proxy->version(), 2u);

    LogCapture log;
    // A null image and one of another size, 8 x 8 instead of 64 x 48, each leave one report.
    proxy->setEmbedded(Image::Ptr());
    EXPECT_EQ(log.count("\"image\""), 1);
    proxy->setEmbedded(Image::create(
        PatternSource::create(Vec2i(8, 8), Vec2i(8, 8)).static_cast_to<ImageSource>()));
    EXPECT_EQ(log.count("size() == image->size()"), 1);
}

TEST_F(ImageProxyTest, CachingInBothProxyAndEmbeddedSourceIsReportedPerTileJob) {
    // True switches on the proxy's own cache on top of that of the pattern source, so each tile
    // would be held twice.
    const SharedPtr<ImageProxy> proxy = ImageProxy::create(image, true);
    LogCapture log;
    // Starts as true so that the check below proves that the call wrote the flag.
    bool outdated = true;
    lumo::thread::DependentJobList jobs;
    lumo::thread::JobSet existing;
    // Passing the current version keeps the request from being outdated. Two tiles give two
    // warnings, and both jobs are created all the same.
    proxy->createJobs({Vec2i(0, 0), Vec2i(1, 0)}, jobs, existing, proxy->version(), &outdated);
    EXPECT_FALSE(outdated);
    EXPECT_EQ(log.count("ImageProxy and embedded source cache their tiles.ImageProxy type id: "
                        "'ImageProxy', embedded type id: 'ImageSource'",
                        lumo::debug::WARNING),
              2);
    EXPECT_EQ(jobs.size(), 2u);
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
