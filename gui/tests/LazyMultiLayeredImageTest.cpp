/*
 * Tests how a layered image picks one of its pictures for a requested size, paints the tiles that
 * are already stored and queues requests for the visible part. The Images helper builds square
 * pictures on tile sources, a recording canvas keeps the draw calls, and the tests compare those
 * calls and pendingRequests() with what they expect. Queued requests stay in that list from one
 * call to the next, so an expected count includes those queued earlier in the same test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/testing/RecordingCanvas.h"
#include "gui/testing/StoredTileSource.h"

namespace lazy_multi_layered_image_test {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::gui::LazyMultiLayeredImage;
using lumo::gui::testing::RecordingCanvas;
using lumo::gui::testing::StoredTileSource;
using lumo::math::GuiRect;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Size = LazyMultiLayeredImage::Size;

// Entry i of both vectors comes from the same add() call, so a test can reach the source behind
// images[i] through sources[i] and store single tiles in it.
struct Images {
    std::vector<SharedPtr<StoredTileSource>> sources;
    std::vector<LazyMultiLayeredImage::ImagePtr> images;

    // The tile side is 64, so a side of 128 gives 2 by 2 tiles and four store() calls. With stored
    // false the source starts with no tiles, which is enough for tests that only look at sizes.
    LazyMultiLayeredImage::ImagePtr add(int side, bool stored) {
        auto source = StoredTileSource::create(Vec2i(side, side), 64);
        const Vec2i count = source->tileLayout().tileCount;
        // The stored flag is part of the loop condition, so false ends the loop before the first
        // column.
        for (int c = 0; c < count.x && stored; ++c) {
            for (int r = 0; r < count.y; ++r) {
                source->store(c, r, 50);
            }
        }
        sources.push_back(source);
        images.push_back(lumo::imaging::Image::create(source));
        return images.back();
    }
};

// Reduces the recorded calls to their names in order, so comparing the whole vector checks the
// number of calls as well as their kind.
std::vector<std::string> kinds(const RecordingCanvas& canvas) {
    std::vector<std::string> out;
    for (const auto& c : canvas.calls) {
        out.push_back(c.what);
    }
    return out;
}

GuiRect rect(double x0, double y0, double x1, double y1) {
    return GuiRect(CanvasPoint(x0, y0), CanvasPoint(x1, y1));
}

const lumo::gui::CornerColors kWhite = {CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1),
                                        CanvasColor(1, 1, 1, 1), CanvasColor(1, 1, 1, 1)};

// Each case asks for 100 x 100. With 80, 150 and 400 the answer is 150, although 80 is nearer (20
// away against 50). With 80 and 400 it is 80, 20 away against 300. The last case lists its sides
// in descending order, so the first entry does not simply win.
TEST(LazyMultiLayeredImageTest, ImageForSizePrefersCandidatesThenTheClosestFallback) {
    const struct {
        std::vector<int> sides;
        int chosen;
    } cases[] = {{{80, 150, 400}, 150}, {{80, 400}, 80}, {{}, 0}, {{300, 200}, 200}};
    for (const auto& c : cases) {
        Images images;
        auto lazy = LazyMultiLayeredImage::create(Vec2i(100, 100), false);
        std::vector<LazyMultiLayeredImage::ImagePtr> layer;
        for (int side : c.sides) {
            layer.push_back(images.add(side, false));
        }
        lazy->addLayer(layer, LazyMultiLayeredImage::Strategy(), false);
        const auto best = lazy->imageForSize(Size(100, 100));
        // An empty layer yields a null image, which is mapped to 0 because none of the listed
        // sides is 0.
        EXPECT_EQ(best ? best->size().x : 0, c.chosen);
    }
}

TEST(LazyMultiLayeredImageTest, DrawsStoredTilesAndTheBackgroundElsewhereThenQueuesTheVisiblePart) {
    Images images;
    auto lazy = LazyMultiLayeredImage::create(Vec2i(128, 128), false);
    lazy->setBackgroundColor(CanvasColor(0, 0, 1, 1), false);
    RecordingCanvas canvas;
    // The clip is the left half of the 128 x 128 picture, exactly its first column of tiles. The
    // requested area checked further down follows from it.
    canvas.setClipRect(Recti(Vec2i(0, 0), Vec2i(64, 128)));

    // No layers: the background and no request.
    lazy->drawRect(canvas, rect(0, 0, 128, 128), kWhite, 15, lumo::gui::LogicalImage::Context());
    EXPECT_EQ(kinds(canvas), std::vector<std::string>{"fillRectGradient"});
    EXPECT_TRUE(lazy->pendingRequests().empty());

    // Half the tiles stored: they are drawn, the rest is background.
    const auto image = images.add(128, false);
    images.sources[0]->store(0, 0, 10);
    images.sources[0]->store(0, 1, 10);
    lazy->addLayer({image}, LazyMultiLayeredImage::Strategy(), false);
    // Drops the fill recorded while there were no layers; otherwise it would satisfy the
    // background check below by itself.
    canvas.calls.clear();
    lazy->drawRect(canvas, rect(0, 0, 128, 128), kWhite, 15, lumo::gui::LogicalImage::Context());
    int tiles = 0, background = 0;
    for (const auto& c : canvas.calls) {
        tiles += c.what == "drawImageInPolygonImpl" ? 1 : 0;
        background += c.what == "fillRectGradient" ? 1 : 0;
    }
    // Lower bounds only: the test requires both stored tiles and some background, but leaves open
    // into how many polygons the drawing is split.
    EXPECT_GE(tiles, 2);
    EXPECT_GE(background, 1);
    ASSERT_EQ(lazy->pendingRequests().size(), 1u);
    // The clipped half is requested even though both of its tiles are already stored. The centre
    // checked below is the middle of this 64 x 128 area, (32, 64).
    EXPECT_EQ(lazy->pendingRequests()[0].image->subrect(), Recti(Vec2i(0, 0), Vec2i(64, 128)))
        << "only the visible part";
    EXPECT_EQ(lazy->pendingRequests()[0].centre, Vec2i(32, 64));
}

// A pan over a picture far larger than the screen, every tile stored: each frame draws the
// stored tiles on screen, covering every pixel of it, and none of those left behind.
TEST(LazyMultiLayeredImageTest, APanDrawsOnlyTheStoredTilesOnScreen) {
    Images images;
    auto lazy = LazyMultiLayeredImage::create(Vec2i(2048, 2048), false);
    lazy->addLayer({images.add(2048, true)}, LazyMultiLayeredImage::Strategy(), false);
    RecordingCanvas canvas;
    const Recti screen(Vec2i(0, 0), Vec2i(256, 192));
    canvas.setClipRect(screen);
    // At most the 5 x 4 tiles the screen can touch, and one more row and column.
    const int bound = 6 * 5;
    for (int frame = 0; frame < 40; ++frame) {
        const CanvasPoint at(-37.0 * frame, -23.0 * frame);
        canvas.calls.clear();
        lazy->drawRect(canvas, rect(at.x, at.y, at.x + 2048, at.y + 2048), kWhite, 15,
                       lumo::gui::LogicalImage::Context());
        std::vector<GuiRect> boxes;
        for (const auto& c : canvas.calls) {
            // Every tile is stored, so a background fill in any frame is a failure.
            ASSERT_EQ(c.what, "drawImageInPolygonImpl") << "frame " << frame;
            // The box grows from the polygon's first point; starting from zero would wrongly
            // stretch boxes that lie away from the origin.
            GuiRect box(c.points[0], c.points[0]);
            for (const CanvasPoint& p : c.points) {
                box.mins = CanvasPoint(std::min(box.mins.x, p.x), std::min(box.mins.y, p.y));
                box.maxs = CanvasPoint(std::max(box.maxs.x, p.x), std::max(box.maxs.y, p.y));
            }
            boxes.push_back(box);
        }
        // Coverage alone would also hold if the whole picture were drawn, 32 x 32 tiles, so the
        // number of draws is limited too.
        EXPECT_LE(int(boxes.size()), bound) << "frame " << frame;
        int uncovered = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const CanvasPoint centre(x + 0.5, y + 0.5);
                // Adds one for each pixel whose centre lies in none of the boxes. Testing at half
                // coordinates keeps the sample away from tile edges at whole positions.
                uncovered += std::none_of(boxes.begin(), boxes.end(), [&](const GuiRect& b) {
                    return b.mins.x <= centre.x && centre.x <= b.maxs.x && b.mins.y <= centre.y &&
                           centre.y <= b.maxs.y;
                });
            }
        }
        EXPECT_EQ(uncovered, 0) << "frame " << frame;
    }
}

// One picture and one request list run through the whole test: the count goes from 0 to 1 and then
// 2, and each rejected call must leave it as it was.
TEST(LazyMultiLayeredImageTest, ZeroSizesMissingCanvasesAndSuspendedSourcesQueueNothingToDraw) {
    Images images;
    auto lazy = LazyMultiLayeredImage::create(Vec2i(100, 100), false);
    lazy->addLayer({images.add(100, true)}, LazyMultiLayeredImage::Strategy(), false);
    RecordingCanvas canvas;
    LogCapture log;
    // The rectangle runs from x = 10 to x = 10, so its width is zero although it is 40 high.
    lazy->drawRect(canvas, rect(10, 10, 10, 50), kWhite, 15, lumo::gui::LogicalImage::Context());
    EXPECT_TRUE(log.contains("Request to draw logical image of zero optimal size ignored!"));
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_TRUE(lazy->pendingRequests().empty());

    // No drawing is involved here, and the request covers the whole 100 x 100 picture although
    // only 50 x 50 was asked for.
    lazy->requestWithoutCanvas(Size(50, 50), lumo::gui::LogicalImage::Context());
    ASSERT_EQ(lazy->pendingRequests().size(), 1u);
    EXPECT_EQ(lazy->pendingRequests()[0].image->size(), Vec2i(100, 100));

    lazy->requestImage(Recti(Vec2i(5, 5), Vec2i(5, 9)), Size(10, 10),
                       lumo::gui::LogicalImage::Context());
    EXPECT_TRUE(log.contains("requestImage() ignored for empty rectangle!"));
    // The picture's columns end at 99, so an area starting at x = 100 has nothing in common with
    // it.
    lazy->requestImage(Recti(Vec2i(100, 0), Vec2i(120, 9)), Size(10, 10),
                       lumo::gui::LogicalImage::Context());
    EXPECT_EQ(lazy->pendingRequests().size(), 1u) << "outside the chosen image";
    // Suspension is set per picture. The same 9 x 9 request is refused here and accepted after
    // resumeRequestsFor().
    lazy->suspendRequestsFor(images.images[0]);
    lazy->requestImage(Recti(Vec2i(0, 0), Vec2i(9, 9)), Size(10, 10),
                       lumo::gui::LogicalImage::Context());
    EXPECT_EQ(lazy->pendingRequests().size(), 1u) << "suspended source";
    lazy->resumeRequestsFor(images.images[0]);
    lazy->requestImage(Recti(Vec2i(0, 0), Vec2i(9, 9)), Size(10, 10),
                       lumo::gui::LogicalImage::Context());
    EXPECT_EQ(lazy->pendingRequests().size(), 2u);
    // This switch takes no picture argument, so it stops requests for the layered image as a
    // whole.
    lazy->setRequestsEnabled(false);
    lazy->requestImage(Recti(Vec2i(0, 0), Vec2i(9, 9)), Size(10, 10),
                       lumo::gui::LogicalImage::Context());
    EXPECT_EQ(lazy->pendingRequests().size(), 2u);
}

// The picture has 2 by 2 tiles, yet the exact comparison allows one draw call, not one per tile.
// This is the only test here that passes true to create().
TEST(LazyMultiLayeredImageTest, PolygonsOfOneImageAreDrawnInOneCall) {
    Images images;
    auto lazy = LazyMultiLayeredImage::create(Vec2i(128, 128), true);
    lazy->addLayer({images.add(128, true)}, LazyMultiLayeredImage::Strategy(), false);
    RecordingCanvas canvas;
    // The clip is larger than the polygon, so it cuts nothing off the requested area.
    canvas.setClipRect(Recti(Vec2i(0, 0), Vec2i(1000, 1000)));
    lumo::gui::GuiTransform t;
    t.postScale(128, 128);
    lazy->drawPolygon(
        canvas,
        {CanvasPoint(0, 0), CanvasPoint(128, 0), CanvasPoint(128, 128), CanvasPoint(0, 128)}, t,
        false, lumo::gui::LogicalImage::Context());
    EXPECT_EQ(kinds(canvas), std::vector<std::string>{"drawImageInPolygonImpl"});
    ASSERT_EQ(lazy->pendingRequests().size(), 1u) << "the whole image";
    EXPECT_EQ(lazy->pendingRequests()[0].image->size(), Vec2i(128, 128));
}

TEST(LazyMultiLayeredImageTest, ChangesCoalesceIntoOneAnnouncementAndDefaultParameters) {
    Images images;
    auto lazy = LazyMultiLayeredImage::create(Vec2i(40, 30), false);
    int changed = 0;
    std::vector<Recti> areas;
    lazy->changed.connect([&] { ++changed; });
    lazy->areaChanged.connect([&](const Recti& r) { areas.push_back(r); });
    // The layer is added without pictures, and the reported area is still the full 40 x 30.
    lazy->addLayer(LazyMultiLayeredImage::Strategy(), true);
    EXPECT_EQ(changed, 1) << "without an application the emission is direct";
    EXPECT_EQ(areas.back(), Recti(Vec2i(0, 0), Vec2i(40, 30)));
    LogCapture log;
    // Only layer 0 exists, so index 3 is refused with a log entry. Asking layer 0 for a picture it
    // lacks gives a null image instead.
    lazy->addImage(3, images.add(10, false), true);
    EXPECT_TRUE(log.contains("layer < _layers.size() && img"));
    EXPECT_FALSE(lazy->image(0, 5));

    using P = lumo::imaging::DrawParameters;
    // The first parameter is 1 only where the image is at least twice the requested size: 200 for
    // 100 qualifies, 200 for 150 does not. The third is 1 in each row whose image is smaller than
    // the optimal size. With both at 100, a request of 250 also gives 1, while 300 gives 0.
    const struct {
        Size requested, optimal, image;
        P params;
    } cases[] = {
        {Size(100, 100), Size(400, 400), Size(400, 400), P(1, 1, 0)},
        {Size(100, 100), Size(400, 400), Size(200, 200), P(1, 1, 1)},
        {Size(150, 150), Size(400, 400), Size(200, 200), P(0, 1, 1)},
        {Size(300, 300), Size(100, 100), Size(100, 100), P(0, 1, 0)},
        {Size(250, 250), Size(100, 100), Size(100, 100), P(0, 1, 1)},
        {Size(400, 400), Size(400, 400), Size(200, 200), P(0, 1, 1)},
        {Size(300, 300), Size(300, 300), Size(300, 300), P(0, 1, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LazyMultiLayeredImage::defaultTileParams(c.requested, c.optimal, c.image, P()),
                  c.params);
    }
}

}  // namespace lazy_multi_layered_image_test
