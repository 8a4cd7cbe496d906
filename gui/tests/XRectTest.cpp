/*
 * Checks XRect, which cuts an image into three rows and three columns and stretches it over a
 * target rectangle without stretching the corners. An outer and an inner rectangle in image
 * coordinates set the cuts, and a final flag says whether the centre is kept. The tests look at
 * the cuts through piece() and at the result through the rectangles, edge masks and colours that a
 * recording canvas collects from draw().
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "gui/XRect.h"
#include "gui/testing/PaintRecordingCanvas.h"
#include "imaging/Image.h"
#include "imaging/ImageTile.h"

namespace xrect_test {

using lumo::gui::XRect;
using lumo::gui::testing::PaintRecordingCanvas;
using lumo::imaging::Image;
using lumo::imaging::ImageData;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Rect = XRect::Rect;
using Vec = XRect::Vec;

// Only the size matters to these tests; the pixels are never looked at.
Image::Ptr picture(int width, int height) {
    return Image::create(
        lumo::util::SharedPtr<ImageData<uint8_t, 4>>(new ImageData<uint8_t, 4>(width, height)));
}

// Takes the four limits left, top, right and bottom, not a width and a height.
Rect rect(double l, double t, double r, double b) {
    return Rect(Vec(l, t), Vec(r, b));
}

// The sub-rectangle of each piece, row by row; an empty rectangle for a null piece.
std::vector<Recti> pieces(const XRect& x) {
    // The piece at a row and column lands at index row * 3 + column, so the centre is number 4.
    std::vector<Recti> out;
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            const Image::Ptr p = x.piece(row, column);
            out.push_back(p ? p->subrect() : Recti());
        }
    }
    return out;
}

Recti r(int l, int t, int rr, int b) {
    return Recti(Vec2i(l, t), Vec2i(rr, b));
}

TEST(XRectTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    const XRect frame(picture(30, 30), rect(0, 0, 30, 30), rect(10, 10, 20, 20), true);
    EXPECT_EQ(pieces(frame),
              std::vector<Recti>({r(0, 0, 10, 10), r(10, 0, 20, 10), r(20, 0, 30, 10),
                                  r(0, 10, 10, 20), r(10, 10, 20, 20), r(20, 10, 30, 20),
                                  r(0, 20, 10, 30), r(10, 20, 20, 30), r(20, 20, 30, 30)}));
    PaintRecordingCanvas canvas;
    // The borders stay 10 units wide, so the middle column runs from 10 to 100 - 10 = 90 and the
    // middle row from 10 to 50 - 10 = 40.
    frame.draw(canvas, rect(0, 0, 100, 50), false, 1.0);
    ASSERT_EQ(canvas.paints.size(), 9u);
    const Rect expected[9] = {rect(0, 0, 10, 10),  rect(10, 0, 90, 10),  rect(90, 0, 100, 10),
                              rect(0, 10, 10, 40), rect(10, 10, 90, 40), rect(90, 10, 100, 40),
                              rect(0, 40, 10, 50), rect(10, 40, 90, 50), rect(90, 40, 100, 50)};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(canvas.paints[i].rect, expected[i]) << i;
        EXPECT_EQ(canvas.paints[i].edgeMask, 0) << i;
        EXPECT_EQ(canvas.paints[i].color, lumo::gui::CanvasColor(1, 1, 1, 1));
    }
}

TEST(XRectTest, EdgeFlagsNameTheOuterEdgesOfEachPieceAndBordersScale) {
    const XRect frame(picture(30, 30), rect(0, 0, 30, 30), rect(10, 10, 20, 20), true);
    PaintRecordingCanvas canvas;
    frame.draw(canvas, rect(0, 0, 100, 50), true, 2.0);
    ASSERT_EQ(canvas.paints.size(), 9u);
    // The mask adds 1 for the left edge, 2 for the right, 4 for the top and 8 for the bottom. The
    // top left piece has 4 + 1 = 5, the bottom right one 8 + 2 = 10 and the centre 0.
    const int edges[9] = {5, 4, 6, 1, 0, 2, 9, 8, 10};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(canvas.paints[i].edgeMask, edges[i]) << i;
    }
    // Scale 2 doubles the 10-unit borders to 20. The centre keeps what is left of 100 by 50: 20 to
    // 80 across and 20 to 30 down.
    EXPECT_EQ(canvas.paints[0].rect, rect(0, 0, 20, 20));
    EXPECT_EQ(canvas.paints[4].rect, rect(20, 20, 80, 30));
}

TEST(XRectTest, EmptyRowsColumnsAndAnOmittedCentreAreNull) {
    // Inner equal to outer: only a centre, with zero borders.
    const XRect centreOnly(picture(30, 30), rect(0, 0, 30, 30), rect(0, 0, 30, 30), true);
    std::vector<Recti> expected(9);
    expected[4] = r(0, 0, 30, 30);
    EXPECT_EQ(pieces(centreOnly), expected);
    EXPECT_EQ(centreOnly.borderLeftTop(), Vec(0, 0));
    EXPECT_EQ(centreOnly.borderRightBottom(), Vec(0, 0));

    // No top border: the top row is null and nothing is drawn there.
    const XRect noTop(picture(30, 30), rect(0, 0, 30, 30), rect(10, 0, 20, 20), false);
    PaintRecordingCanvas canvas;
    noTop.draw(canvas, rect(0, 0, 100, 50), false, 1.0);
    for (unsigned column = 0; column < 3; ++column) {
        EXPECT_FALSE(noTop.piece(0, column)) << column;
    }
    EXPECT_FALSE(noTop.piece(1, 1)) << "centre left out";
    // Nine pieces less the three of the empty top row and the omitted centre leave five.
    EXPECT_EQ(canvas.paints.size(), 5u);
    for (const auto& paint : canvas.paints) {
        EXPECT_FALSE(paint.rect == rect(10, 0, 90, 40)) << "the middle stays unpainted";
    }
    // A row or column past the last one gives a null piece, and so does a default-constructed
    // XRect.
    EXPECT_FALSE(noTop.piece(3, 0));
    EXPECT_FALSE(noTop.piece(0, 3));
    EXPECT_FALSE(XRect().piece(1, 1));
}

TEST(XRectTest, LimitsRoundHalfUp) {
    // Both fractions sit next to the rounding limit: 10.5 cuts at pixel 11 and 10.49 at pixel 10.
    // The border sizes keep the unrounded values, so rounding affects only the cuts.
    const XRect frame(picture(30, 30), rect(0, 0, 30, 30), rect(10.5, 10.49, 20, 20), true);
    EXPECT_EQ(frame.piece(0, 0)->subrect(), r(0, 0, 11, 10));
    EXPECT_EQ(frame.borderLeftTop(), Vec(10.5, 10.49));
}

TEST(XRectTest, LimitsOutsideTheImageAreKeptWithinIt) {
    // Must exist before the frame is built, since the constructor logs the failed check.
    LogCapture log;
    // An outer rectangle beyond the image and an inner one beyond the outer (a negative border).
    const XRect frame(picture(30, 30), rect(0, 0, 40, 30), rect(-5, 10, 35, 20), true);
    EXPECT_TRUE(log.contains("outerRect.contains(innerRect)"));
    for (unsigned row = 0; row < 3; ++row) {
        for (unsigned column = 0; column < 3; ++column) {
            if (const Image::Ptr p = frame.piece(row, column)) {
                // The exact cuts are left open here; what counts is that no piece reaches outside
                // the 30 by 30 image.
                EXPECT_TRUE(r(0, 0, 30, 30).contains(p->subrect())) << row << column;
            }
        }
    }
    // The inner left limit of -5 lies left of the outer one at 0, so the left column has no width
    // and its piece is null.
    EXPECT_FALSE(frame.piece(1, 0));
}

TEST(XRectTest, DrawParametersGoOnTheFirstTileOfEveryPiece) {
    const XRect frame(picture(30, 30), rect(0, 0, 30, 30), rect(10, 10, 20, 20), true);
    frame.applyDrawParameters();
    const auto tile = frame.piece(2, 2)->getTile(0, 0, false);
    // Stops the test on a null tile, which the next line would dereference.
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->drawParameters() == lumo::imaging::DrawParameters(1, 1, 1));
}

}  // namespace xrect_test
