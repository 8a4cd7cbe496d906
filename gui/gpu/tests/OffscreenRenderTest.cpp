/*
 * Renders widget trees and plain paint callbacks offscreen through the GPU renderer and inspects
 * the images. The fixture installs the renderer for the process and builds a small tree of
 * coloured swatches; the tests then change the viewport's maxTile, which decides how the image is
 * cut. The central check is that a render cut into tiles matches a single-tile render pixel for
 * pixel. The others cover requests that must yield no image and one that yields an image with a
 * warning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/Widget.h"
#include "gui/gpu/OffscreenRendererGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/testing/HeadlessViewport.h"
#include "gui/testing/TestApplication.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"

namespace offscreen_render_test {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::gui::CanvasPoints;
using lumo::gui::GuiTransform;
using lumo::gui::Widget;
using lumo::gui::testing::HeadlessViewport;
using lumo::imaging::DrawParameters;
using lumo::imaging::ImageData;
using lumo::math::GuiRect;
using lumo::math::GuiVec2;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Size = HeadlessViewport::Size;
using ImagePtr = SharedPtr<lumo::imaging::Image>;

// A widget that fills itself with one colour and lays a white cross over it, so fills cross
// the tile seams both ways. Every edge lies on whole pixels: a slanted edge through pixel
// centres may fall either way on targets of different sizes, and wide GL lines are clipped at
// each target's edge before they are widened.
class Swatch : public Widget {
public:
    explicit Swatch(const CanvasColor& colour) : Widget(false, false), _colour(colour) {}

    void paint(Canvas& canvas) override {
        const GuiVec2 s = size();
        fill(canvas, 0, 0, s.x, s.y, _colour);
        // Rounding down keeps the cross on whole pixels for odd sizes too: a side of 75 gives a
        // centre of 37, not 37.5.
        const double cx = std::floor(s.x / 2), cy = std::floor(s.y / 2);
        // The bands are 4 units wide. On the 200 x 150 panel they cover y from 73 to 77 and x from
        // 98 to 102.
        fill(canvas, 0, cy - 2, s.x, cy + 2, CanvasColor(1, 1, 1, 1));
        fill(canvas, cx - 2, 0, cx + 2, s.y, CanvasColor(1, 1, 1, 1));
    }

private:
    static void fill(Canvas& canvas, double x0, double y0, double x1, double y1,
                     const CanvasColor& colour) {
        canvas.fillPolygon(CanvasPoints{CanvasPoint(x0, y0), CanvasPoint(x1, y0),
                                        CanvasPoint(x1, y1), CanvasPoint(x0, y1)},
                           colour);
    }

    CanvasColor _colour;
};

// The image's pixels in one RGBA picture, assembled from its tiles.
std::vector<uint32_t> pixelsOf(const ImagePtr& image) {
    const Vec2i size = image->size();
    // Pixels start at zero, so a tile that could not be read leaves a transparent hole that shows
    // up in comparisons.
    std::vector<uint32_t> out(size_t(size.x) * size.y, 0);
    const lumo::imaging::TileLayout layout = image->tileLayout();
    for (int row = 0; row < layout.tileCount.y; ++row) {
        for (int column = 0; column < layout.tileCount.x; ++column) {
            const auto tile = image->getTile(column, row, false);
            // A failed ASSERT returns without a value, which a function with a result cannot do;
            // so the failure is recorded and the tile skipped.
            EXPECT_TRUE(tile);
            if (!tile) {
                continue;
            }
            const auto data = tile->getDataRGBA8();
            EXPECT_TRUE(data);
            if (!data) {
                continue;
            }
            const lumo::math::Recti rect = layout.tileRect(column, row);
            // The bounds on the image's size keep writes inside the buffer should a tile's
            // rectangle reach past the right or bottom edge.
            for (int y = 0; y < rect.height() && rect.mins.y + y < size.y; ++y) {
                for (int x = 0; x < rect.width() && rect.mins.x + x < size.x; ++x) {
                    const uint8_t* p = data->pixel(x, y);
                    // Red goes into the lowest byte and alpha into the highest, so opaque red
                    // reads 0xff0000ff and opaque blue 0xffff0000.
                    out[size_t(rect.mins.y + y) * size.x + rect.mins.x + x] =
                        uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                        uint32_t(p[3]) << 24;
                }
            }
        }
    }
    return out;
}

uint32_t at(const std::vector<uint32_t>& pixels, int width, int x, int y) {
    return pixels[size_t(y) * width + x];
}

// The fixture owns the widgets through unique_ptr and hands plain pointers to addChild, so it also
// decides the order in which they are destroyed.
class OffscreenRenderTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        // The application and the renderer are in place before the viewport and the widgets are
        // created.
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        lumo::gui::installOffscreenRendererGPU();
        viewport = std::make_unique<HeadlessViewport>();
        viewport->resize(Size(400, 300));
        // A tree of 200 x 150 units: a red panel holding a green and a blue swatch, the blue
        // one straddling the panel's edge.
        tree = std::make_unique<Swatch>(CanvasColor(1, 0, 0, 1));
        viewport->rootWidget()->addChild(tree.get());
        tree->setGeometry(30, 20, 200, 150);
        // Positions are relative to the panel. Green covers (10, 10) to (100, 80); blue covers
        // (150, 100) to (230, 180), of which only the part up to (200, 150) lies on the panel.
        for (const auto& [colour, x, y, w, h] :
             std::vector<std::tuple<CanvasColor, double, double, double, double>>{
                 {CanvasColor(0, 1, 0, 1), 10, 10, 90, 70},
                 {CanvasColor(0, 0, 1, 1), 150, 100, 80, 80}}) {
            // Growth of the vector moves the unique_ptrs but not the widgets, so the pointers
            // given to addChild stay valid.
            children.push_back(std::make_unique<Swatch>(colour));
            tree->addChild(children.back().get());
            children.back()->setGeometry(x, y, w, h);
        }
    }
    void releaseGLObjects() override {
        // Teardown runs against the order of construction: children, their parent, the viewport,
        // and last the process-wide renderer and application, so that nothing installed here
        // reaches the next test.
        children.clear();
        tree.reset();
        viewport.reset();
        lumo::gui::setOffscreenRenderer(nullptr);
        lumo::gui::releaseApplication();
    }

    ImagePtr renderTree(const Size& pixels) { return tree->renderToImage(pixels); }

    std::unique_ptr<HeadlessViewport> viewport;
    std::unique_ptr<Swatch> tree;
    std::vector<std::unique_ptr<Swatch>> children;
};

TEST_F(OffscreenRenderTest, ATreeRenderedTileByTileEqualsOneRender) {
    // Twice the tree's size: the whole factor 2 applies on both axes.
    const Size pixels(400, 300);
    // The limit exceeds the image on both axes, so this reference render has a single tile and no
    // seams.
    viewport->maxTile = Size(1024, 1024);
    const ImagePtr whole = renderTree(pixels);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->size(), Vec2i(400, 300));
    EXPECT_EQ(whole->tileLayout().tileCount, Vec2i(1, 1));

    viewport->maxTile = Size(128, 96);
    const ImagePtr tiled = renderTree(pixels);
    ASSERT_TRUE(tiled);
    EXPECT_EQ(tiled->size(), Vec2i(400, 300));
    // 400 = 3 x 128 + 16, 300 = 3 x 96 + 12.
    EXPECT_EQ(tiled->tileLayout().tileCount, Vec2i(4, 4));
    EXPECT_EQ(tiled->getTile(3, 3, false)->size(), Vec2i(16, 12));

    const std::vector<uint32_t> a = pixelsOf(whole), b = pixelsOf(tiled);
    ASSERT_EQ(a.size(), b.size());
    int differing = 0;
    std::string first;
    for (size_t i = 0; i < a.size(); ++i) {
        // The counter goes up for each differing pixel, but only the first eight positions are
        // listed. Index 805, for example, is pixel (5, 2) in rows of 400.
        if (a[i] != b[i] && ++differing <= 8) {
            first += " (" + std::to_string(i % 400) + ", " + std::to_string(i / 400) + ")";
        }
    }
    EXPECT_EQ(differing, 0) << "pixels that differ between the tiled and the single render:"
                            << first;

    // The tree lands at the image's origin, scaled: its own position plays no part.
    const uint32_t red = 0xff0000ff, green = 0xff00ff00, blue = 0xffff0000;
    // At factor 2, pixel (399, 2) is the panel's point (199.5, 1), near its top right corner and
    // clear of the cross. If the panel's own position (30, 20) were added, the corners checked
    // here would not both be red.
    EXPECT_EQ(at(a, 400, 399, 2), red);
    EXPECT_EQ(at(a, 400, 2, 298), red);
    // Pixel column 200 is the panel's x = 100, inside the white vertical band from 98 to 102.
    EXPECT_EQ(at(a, 400, 200, 10), 0xffffffffu);
    // The panel's point (90, 20) is (80, 10) within the green swatch, whose cross is centred on
    // (45, 35).
    EXPECT_EQ(at(a, 400, 180, 40), green);
    // The panel's point (195, 105) is (45, 5) within the blue swatch, just right of its vertical
    // band from 38 to 42.
    EXPECT_EQ(at(a, 400, 390, 210), blue);
    // The blue swatch is cut at the panel's edge.
    EXPECT_EQ(at(a, 400, 320, 290), blue);
}

TEST_F(OffscreenRenderTest, RefusalsEndWithoutAnImage) {
    struct Case {
        const char* name;
        bool offscreen;
        Size maxTile;
        Size pixels;
        // The message the log must contain, or null where only the missing image is checked.
        const char* report;
    };
    for (const Case& c : std::vector<Case>{
             {"no offscreen rendering", false, Size(256, 256), Size(100, 100), "\"false\""},
             {"zero tile width", true, Size(0, 256), Size(100, 100),
              "It is impossible to render the image!"},
             {"zero tile height", true, Size(256, 0), Size(100, 100),
              "It is impossible to render the image!"},
             {"empty request", true, Size(256, 256), Size(0, 100), nullptr},
         }) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps a message from an earlier refusal from satisfying a
        // later check.
        LogCapture log;
        // Both viewport settings are assigned in each round, so no case inherits them from the one
        // before.
        viewport->offscreen = c.offscreen;
        viewport->maxTile = c.maxTile;
        EXPECT_FALSE(renderTree(c.pixels));
        if (c.report) {
            EXPECT_TRUE(log.contains(c.report));
        }
    }
}

TEST_F(OffscreenRenderTest, ManyTilesOnlyWarn) {
    LogCapture log;
    viewport->maxTile = Size(10, 100);
    // This goes straight to the viewport with a paint callback, leaving the widget tree out. A
    // width of 210 in tiles of 10 gives 21 columns, and a height of 100 fits in one row.
    const ImagePtr image = viewport->renderImage(
        Size(210, 100), [](Canvas& canvas) { canvas.clear(CanvasColor(0, 0, 1, 1)); },
        DrawParameters(), GuiTransform());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->tileLayout().tileCount, Vec2i(21, 1));
    // The warning appears once for the whole image, not once for each tile.
    EXPECT_EQ(log.count("renderImage using high tilecount: tilecount: (21, 1), "
                        "maxRenderSize: (10, 100)",
                        lumo::debug::WARNING),
              1);
}

TEST_F(OffscreenRenderTest, AWidgetWithoutViewportOrSizeRendersNothing) {
    LogCapture log;
    // This widget has a size but was never added to a viewport's tree, which is what gets
    // reported.
    Swatch loose(CanvasColor(1, 1, 1, 1));
    loose.setGeometry(0, 0, 10, 10);
    EXPECT_FALSE(loose.renderToImage(Size(10, 10)));
    EXPECT_TRUE(log.contains("vipo"));
    // The tree is the opposite case: it has a viewport but no width, so there is no area to scale
    // to the requested pixels.
    tree->setGeometry(30, 20, 0, 150);
    EXPECT_FALSE(renderTree(Size(100, 100)));
}

}  // namespace offscreen_render_test
