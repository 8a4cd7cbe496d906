/*
 * Checks what a tile paints and which drawn levels it keeps, using a fake image in place of real
 * drawing. Painting the tile calls the fake's `drawRect`, which notes the rectangle and puts the
 * levels chosen by the test into the tile's cache, so both can be examined afterwards. The fixture
 * keeps every image it has shown, which lets a test send signals from one that the tile has
 * already dropped.
 */
#include <memory>
#include <string>
#include <vector>

#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "guiext/filmstrip/FilmstripTile.h"
#include "imaging/ImageTile.h"

namespace filmstrip_tile_test {

using namespace widgets_testing;
using lumo::gui::LogicalImage;
using lumo::gui::testing::PaintRecordingCanvas;
using lumo::guiext::FilmstripTile;
using lumo::math::Vec2i;

// A logical image of a fixed size that records where it is drawn and leaves drawn levels of
// the sizes asked for in the tile's cache.
class FakeImage : public LogicalImage {
public:
    explicit FakeImage(const Vec2i& size) : _size(size) {}
    Vec2i optimalSize() const override { return _size; }
    void drawRect(lumo::gui::Canvas&, const lumo::gui::Canvas::Rect& rect,
                  const lumo::gui::CornerColors&, int32_t, const Context& context) override {
        rects.push_back(rect);
        // The first of each pair is the key in the cache and the second the size of the level. A
        // level under an existing key replaces the earlier one.
        for (const auto& level : levels) {
            context->tiles[level.first] = lumo::imaging::ImageTile::create(
                level.second, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        }
    }
    void drawPolygon(lumo::gui::Canvas&, const lumo::gui::CanvasPoints&,
                     const lumo::gui::GuiTransform&, bool, const Context&) override {}

    std::vector<lumo::gui::Canvas::Rect> rects;
    std::vector<std::pair<Vec2i, Vec2i>> levels;

private:
    Vec2i _size;
};

class FilmstripTileTest : public WidgetsTest {
protected:
    void SetUp() override {
        WidgetsTest::SetUp();
        tile.reset(new FilmstripTile);
        root->addChild(tile.get());
        tile->resize(108, 108);  // content 100 x 100 inside the margins of 4
    }
    void TearDown() override {
        tile.reset();
        WidgetsTest::TearDown();
    }
    // The returned pointer stays valid for the whole test because `images` holds a reference, even
    // after another image is shown.
    FakeImage* show(const Vec2i& size) {
        auto* image = new FakeImage(size);
        images.push_back(LogicalImage::makeShared(image));
        tile->setImage(images.back());
        return image;
    }
    // Paints once on a fresh canvas and returns the names of the recorded calls. Tests also call
    // it just for its effect on the fake image and the cache.
    std::vector<std::string> painted() {
        PaintRecordingCanvas canvas;
        tile->paint(canvas);
        std::vector<std::string> out;
        for (const auto& p : canvas.paints) {
            out.push_back(p.what);
        }
        return out;
    }

    std::unique_ptr<FilmstripTile> tile;
    std::vector<LogicalImage::Ptr> images;
};

TEST_F(FilmstripTileTest, AnImageFillsTheContentAcrossAndIsCentredAlong) {
    // The shorter side fills the 100 of the content and the longer one overhangs evenly. For 300 x
    // 200 the width becomes 150, so it runs from 4 - 25 = -21 to 129.
    struct Case {
        Vec2i image;
        Rect drawn;
    } cases[] = {
        {{300, 200}, Rect(Vec(4 - 25, 4), Vec(4 + 125, 104))},   // landscape: full height
        {{200, 300}, Rect(Vec(4, 4 - 25), Vec(104, 104 + 25))},  // portrait: full width
        {{100, 100}, Rect(Vec(4, 4), Vec(104, 104))},
        {{100, 0}, Rect(Vec(4, 4), Vec(104, 104))},  // no height: taken as square
    };
    for (const Case& c : cases) {
        FakeImage* image = show(c.image);
        painted();
        // Each case shows a new fake, so exactly one rectangle is expected.
        ASSERT_EQ(image->rects.size(), 1u);
        EXPECT_EQ(image->rects[0], c.drawn) << c.image.x << " x " << c.image.y;
    }
}

TEST_F(FilmstripTileTest, WithoutAnImageTheContentIsRedAndFramesAndBordersFollow) {
    PaintRecordingCanvas canvas;
    tile->paint(canvas);
    // One paint in total: the default frame colour, with alpha 0, leaves no stroke.
    ASSERT_EQ(canvas.paints.size(), 1u);
    EXPECT_EQ(canvas.paints[0].what, "fillRect");
    EXPECT_EQ(canvas.paints[0].rect, Rect(Vec(4, 4), Vec(104, 104)));
    EXPECT_EQ(canvas.paints[0].color, lumo::gui::CanvasColor(1, 0, 0, 1));

    tile->setFrameColor(Widget::Color(0.0f, 1.0f, 0.0f, 1.0f));
    tile->setBorderPart(str("TileBorder"));
    // Drops earlier style records, so the single entry expected below comes from this paint.
    style->drawn.clear();
    PaintRecordingCanvas framed;
    tile->paint(framed);
    ASSERT_EQ(framed.paints.size(), 2u);
    EXPECT_EQ(framed.paints[1].what, "strokeRect");
    // The frame lies one pixel outside the content, while the border part reaches 2.5 beyond the
    // tile's 108 x 108.
    EXPECT_EQ(framed.paints[1].rect, Rect(Vec(3, 3), Vec(105, 105)));
    ASSERT_EQ(style->drawn.size(), 1u);
    EXPECT_EQ(style->drawn[0].part, "TileBorder");
    EXPECT_EQ(style->drawn[0].state, "normal");
    EXPECT_EQ(style->drawn[0].rect, Rect(Vec(-2.5, -2.5), Vec(110.5, 110.5)));
}

TEST_F(FilmstripTileTest, OnlyTheDrawnLevelOfTheTilesSizeStaysCached) {
    FakeImage* image = show({300, 200});
    // Both levels are within one pixel of the tile's 108 x 108 in each direction, yet just one may
    // stay, the one under (0, 0). They enter the cache during the drawing, so pruning has to
    // follow it within the same paint.
    image->levels = {{{0, 0}, {107, 109}}, {{1, 0}, {108, 108}}};
    painted();
    EXPECT_EQ(tile->drawCache()->tiles.size(), 1u);
    EXPECT_EQ(tile->drawCache()->tiles.count(Vec2i(0, 0)), 1u);

    // This replaces the level kept under (0, 0), and 54 x 54 does not match the tile, so nothing
    // is left.
    image->levels = {{{0, 0}, {54, 54}}};  // a level of another size
    painted();
    EXPECT_TRUE(tile->drawCache()->tiles.empty());
}

TEST_F(FilmstripTileTest, ChangesOfTheImageRepaintAndASecondImageLeavesTheFirst) {
    FakeImage* first = show({300, 200});
    // Clears the pending repaint request, so the next one can only come from the signal.
    tile->prepareTreeForPaint();
    EXPECT_FALSE(tile->repaintRequested());
    first->changed.emit();
    EXPECT_TRUE(tile->repaintRequested());

    show({200, 300});
    // Showing the second image may request a repaint itself. That request is cleared first, so the
    // checks see only the effect of the old image's signals.
    tile->prepareTreeForPaint();
    first->changed.emit();
    first->areaChanged.emit(lumo::math::Recti(Vec2i(0, 0), Vec2i(10, 10)));
    EXPECT_FALSE(tile->repaintRequested());
    images.back().get()->areaChanged.emit(lumo::math::Recti(Vec2i(0, 0), Vec2i(10, 10)));
    EXPECT_TRUE(tile->repaintRequested());
}

}  // namespace filmstrip_tile_test
