/*
 * Draws overlay views through the GPU canvas with the real skin and compares the pixels with
 * stored golden images. Each entry of the table at the end pairs a name with a factory; the
 * parameterized test passes both to the fixture's render(), which calls the factory once per cell,
 * paints the four views into one texture, reads it back and compares it. The fixture sets up
 * application, fonts and skin before any view is painted and takes them down again afterwards. A
 * separate test uses the same canvas and skin to print repaint times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gpu/TextureTarget.h"
#include "gui/FontManager.h"
#include "gui/XmlStyle.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/gpu/tests/CanvasGLTest.h"
#include "gui/mac/FontMac.h"
#include "gui/mac/testing/FontTestSupport.h"
#include "gui/testing/GoldenImage.h"
#include "gui/testing/TestApplication.h"
#include "plugin/common/gui/overlay/ArrowViews.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/GradientLineView.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/MovingRectViews.h"
#include "plugin/common/gui/overlay/OverlayAngles.h"
#include "plugin/common/gui/overlay/RadiusViews.h"
#include "plugin/common/gui/overlay/RotatableLineView.h"
#include "plugin/common/gui/overlay/RotatorView.h"
#include "plugin/common/gui/overlay/directional_vector_view.h"
#include "plugin/common/gui/overlay/rect_edge_scale_view.h"
#include "plugin/common/gui/overlay/scale_rect_view.h"
#include "plugin/common/gui/overlay/selectable_view.h"
#include "plugin/common/gui/overlay/tests/OverlayTestKit.h"

namespace overlay_render_test {

using namespace lumo::plugin_common;
using namespace overlay_test_kit;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::math::Recti;
using lumo::math::Vec2i;
using Rect = lumo::math::GenRect<double>;

// The factories at the end use 200 and 150 as literal ranges, so a change of the cell size has to
// be made there too.
constexpr int kCellWidth = 200;
constexpr int kCellHeight = 150;

// Each view kind in four cells of 200 x 150: plain above, highlighted below, on a light image
// on the left and a dark one on the right, drawn with the plug-in skin through the GPU canvas.
// Every cell has its own view about the cell's centre (100, 75), made by the case's factory.
struct Kind {
    // Serves twice: with a prefix as the name of the golden image, and with hyphens replaced as
    // the name of the test.
    const char* name;
    // Must build a new view on each call. The cells set different transforms and are painted one
    // after another, so a shared view would carry state from one cell into the next.
    std::function<std::shared_ptr<OverlayView>()> make;
};

class OverlayCanvasTest : public lumo::gui::testing::CanvasGLTest {
protected:
    void setUpGL() override {
        lumo::gui::setApplication(new lumo::gui::testing::TestApplication);
        // The skin names DejaVu Sans; the marks themselves draw no text.
        lumo::gui::testing::usePrivateFontConfig();
        // Drops a font manager that may be left from before, so that the one used here comes from
        // the back end installed next.
        lumo::gui::releaseFontManager();
        lumo::gui::installFontBackEnd();
        // The font is registered before the skin is loaded, because the skin refers to it by name.
        ASSERT_TRUE(lumo::gui::fontManager()->includeFontFile(
            lumo::gui::Style::String(lumo::gui::testing::dejaVuFile("DejaVuSans.ttf"))));
        style.reset(new lumo::gui::XmlStyle(lumo::gui::Style::String(ORVANE_PLUGIN_SKIN)));
    }
    void releaseGLObjects() override {
        // The canvas is a member and would otherwise live until the fixture is destroyed, so its
        // GPU objects are given up here. The order runs against that of the setup: users of fonts
        // first, then the font manager, and the application last.
        canvas.reset();
        style.reset();
        lumo::gui::releaseFontManager();
        // The empty function takes the installed factory out again, so that it does not stay in
        // force for later tests.
        lumo::gui::setFontManagerFactory(lumo::util::Function0<lumo::gui::FontManager*>());
        lumo::gui::releaseApplication();
    }

    void render(const std::string& golden,
                const std::function<std::shared_ptr<OverlayView>()>& make) {
        // Two cells each way make an image of 400 x 300.
        const Vec2i size(2 * kCellWidth, 2 * kCellHeight);
        auto target =
            _gl->createTextureTarget(size, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
        ASSERT_TRUE(target);
        canvas.begin(target);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        canvas.clear(CanvasColor(1, 1, 1, 1));
        const CanvasColor light(0.85f, 0.85f, 0.85f, 1.0f), dark(0.15f, 0.15f, 0.15f, 1.0f);
        // Four equal corner colours turn the gradient into a flat fill. The light half covers x
        // from 0 to 200 and the dark half the rest, over both rows.
        canvas.fillRectGradient(Rect(Vec(0, 0), Vec(kCellWidth, size.y)),
                                {light, light, light, light});
        canvas.fillRectGradient(Rect(Vec(kCellWidth, 0), Vec(size.x, size.y)),
                                {dark, dark, dark, dark});
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                std::shared_ptr<OverlayView> view = make();
                lumo::gui::GuiTransform toCell;
                // The views keep cell coordinates and only the transform differs. In the lower
                // right cell it moves by (200, 150), so the centre (100, 75) is drawn at (300,
                // 225).
                toCell.postTranslate(column * kCellWidth, row * kCellHeight);
                view->setImageToControlTransform(toCell);
                // The two directions are set separately and have to stay inverse to each other,
                // hence the derivation from the same transform.
                view->setControlToImageTransform(toCell.inverse());
                view->setSecondImageToControlTransform(toCell);
                view->setActive(true);
                // The last argument asks for the highlighted look, which is the lower row.
                view->paint(style.get(), &canvas, row == 1);
            }
        }
        CanvasGPU::RGBAImage pixels(size.x, size.y);
        // The pixels are fetched while the target is still bound to the canvas, before end()
        // closes the frame.
        ASSERT_TRUE(canvas.readPixels(Recti(Vec2i(0, 0), size), pixels));
        canvas.end();
        lumo::gui::testing::expectMatchesGolden(lumo::gui::testing::toImageFile(pixels, true),
                                                ORVANE_OVERLAY_GOLDEN_DIR, golden,
                                                lumo::gui::testing::failureFolder());
    }

    std::unique_ptr<lumo::gui::XmlStyle> style;
    CanvasGPU canvas;
};

// Adds the table entry to the fixture. The timing test uses the plain fixture instead, so it runs
// once and not once per entry.
class OverlayRenderTest : public OverlayCanvasTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(OverlayRenderTest, MatchesItsGolden) {
    render(std::string("overlay-") + GetParam().name, GetParam().make);
}

// The repaint of a control with 40 outlines over a 600 x 400 image, beside the same outlines
// drawn by the canvas alone, interleaved in one run; printed, not checked.
TEST_F(OverlayCanvasTest, RepaintTimesOfFortyOutlines) {
    const Vec2i size(600, 400);
    auto target =
        _gl->createTextureTarget(size, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
    ASSERT_TRUE(target);
    std::vector<std::shared_ptr<OverlayView>> views;
    std::vector<lumo::gui::CanvasPoints> outlines;
    for (int i = 0; i < 40; ++i) {
        // Eight outlines to a row and five rows: the integer division i / 8 picks the row. The
        // centres run from (40, 50) to (530, 350), so with radii of 30 and 20 every outline stays
        // inside the 600 x 400 image.
        const Vec centre(40 + (i % 8) * 70, 50 + (i / 8) * 75);
        lumo::gui::CanvasPoints ring;
        // 48 points approximate the same ellipse that the view beside it draws. The ring is left
        // open here, without repeating its first point.
        for (int k = 0; k < 48; ++k) {
            const double a = kTwoPi * k / 48;
            ring.push_back(Vec(centre.x + 30 * std::cos(a), centre.y + 20 * std::sin(a)));
        }
        outlines.push_back(ring);
        views.emplace_back(new BoundaryShapeView(pair(30, 20, 600, 400),
                                                 point(float(centre.x), float(centre.y)),
                                                 scalar(0, 0, 1), rotation(0)));
        views.back()->setActive(true);
    }
    // Two dark strokes and a wider light one per outline imitate the three strokes of a view's
    // halo, so that the two timings compare similar amounts of drawing.
    lumo::gui::Pen dark, light;
    dark.color = CanvasColor(0, 0, 0, 0.4f);
    light.color = CanvasColor(1, 1, 1, 0.5f);
    light.width = 2.0;
    CanvasGPU::RGBAImage probe(1, 1);
    // Times one whole frame, either through the views or straight on the canvas. Everything else
    // in the frame is the same for both, so the difference comes from the way the outlines are
    // drawn.
    const auto frame = [&](bool throughViews) {
        const auto start = std::chrono::steady_clock::now();
        canvas.begin(target);
        canvas.setClipRect(Recti(Vec2i(0, 0), size));
        canvas.clear(CanvasColor(0.5f, 0.5f, 0.5f, 1));
        if (throughViews) {
            for (auto& v : views) {
                v->paint(style.get(), &canvas, false);
            }
        } else {
            for (const auto& ring : outlines) {
                canvas.drawPolygonOutline(ring, dark);
                canvas.drawPolygonOutline(ring, dark);
                canvas.drawPolygonOutline(ring, light);
            }
        }
        // Reading back a single pixel waits for the drawing issued before it. Without it the clock
        // could stop while the GPU still had work queued.
        canvas.readPixels(Recti(Vec2i(0, 0), Vec2i(1, 1)), probe);
        canvas.end();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    std::vector<double> control, plain;
    // Alternating the two kinds spreads slow drifts of the machine, such as clock changes, over
    // both series alike.
    for (int i = 0; i < 60; ++i) {
        control.push_back(frame(true));
        plain.push_back(frame(false));
    }
    // Takes the samples by value, so sorting leaves the caller's order alone. With 60 samples 0.5
    // picks index 30 and 0.95 index 57; the cap keeps q = 1 from running past the end. The list
    // must not be empty, as size() - 1 would then wrap around.
    const auto percentile = [](std::vector<double> t, double q) {
        std::sort(t.begin(), t.end());
        return t[std::min(t.size() - 1, size_t(q * t.size()))];
    };
    std::printf(
        "repaint of 40 outlines, ms: control p50 %.3f p95 %.3f; canvas alone p50 %.3f "
        "p95 %.3f; ratio p50 %.2f\n",
        percentile(control, 0.5), percentile(control, 0.95), percentile(plain, 0.5),
        percentile(plain, 0.95), percentile(control, 0.5) / percentile(plain, 0.5));
}

// Turns a view class and a list of parameter factories into a factory of views. The arguments are
// functions and are called inside the lambda, so each view gets parameters of its own; passing
// finished parameters would make all four cells share them. V is named by the caller, the other
// types are deduced.
template <class V, class... A>
std::function<std::shared_ptr<OverlayView>()> made(A... args) {
    return [=] { return std::shared_ptr<OverlayView>(new V(args()...)); };
}

// The helpers from here on only remember their numbers and create the parameter when called, as
// made() requires. Positions and sizes are given in the units of a 200 x 150 cell.
std::function<P2()> at(float x, float y) {
    return [=] { return point(x, y, 200, 150); };
}
std::function<P2()> sized(float x, float y) {
    return [=] { return pair(x, y, 200, 150); };
}
std::function<P1()> value(float v, float min, float max) {
    return [=] { return scalar(v, min, max); };
}
std::function<P1()> turned(float turns) {
    return [=] { return rotation(turns); };
}

// Each entry gives one test and needs a golden image of the matching name, so a new or renamed
// entry calls for a new image as well.
INSTANTIATE_TEST_SUITE_P(
    Views, OverlayRenderTest,
    ::testing::Values(
        Kind{"center-knob", made<CenterKnobView>(at(100, 75))},
        Kind{"large-arrow-knob", made<LargeDragKnobView>(at(100, 75))},
        Kind{"small-knob", made<SmallDragKnobView>(at(100, 75))},
        Kind{"center-blur-knob", made<CenterBlurKnobView>(at(100, 75))},
        Kind{"ellipse", made<BoundaryShapeView>(sized(70, 40), at(100, 75), value(0, 0, 1),
                                                turned(0.05f))},
        Kind{"vignette", made<VignetteShapeView>(sized(70, 45), at(100, 75), value(1, 0, 1))},
        Kind{"radius-round", made<RadiusXYRoundView>(at(100, 75), sized(60, 40), turned(0))},
        Kind{"radius-square", made<RadiusXYRectView>(at(100, 75), sized(60, 40), turned(0.1f))},
        Kind{"lens-flare-arrow", made<LensFlareArrowView>(at(80, 90), at(150, 40))},
        Kind{"gradient-line",
             made<GradientLineView>(at(100, 60), value(30, 0, 100), turned(0.05f))},
        Kind{"rectangle", made<NonInteractiveRectView>(at(100, 75), sized(120, 70), turned(0))},
        Kind{"scale-rectangle",
             made<CombinedAxisScaleRectView>(at(100, 75), sized(120, 70), turned(0.04f))},
        Kind{"corner-scale-rectangle",
             made<RectEdgeScaleView>(at(100, 75), sized(120, 70), turned(0))},
        Kind{"dashed-line", made<RotatableDashedLineView>(at(100, 75), turned(0.1f))},
        Kind{"rotator", made<RotatorView>(at(100, 75), sized(35, 35), sized(55, 55),
                                          value(0.65f, 0, 1), value(0.9f, 0, 1), turned(0))},
        Kind{"vector-knob", made<DirectionalGrabknobView>(at(60, 100), value(0.1f, 0, 1),
                                                          value(90, 0, 200))},
        Kind{"vector-small-arrow", made<SmallMotionblurArrow>(at(60, 100), value(0.1f, 0, 1),
                                                              value(90, 0, 200))},
        Kind{"vector-arrow", made<DirectionalArrowView>(at(60, 100), value(0.1f, 0, 1),
                                                        value(90, 0, 200))},
        Kind{"selected-vector",
             [] {
                 // Written out instead of using made(), since the view has to be changed after its
                 // construction: the selection is set before the pointer is handed over.
                 auto v = std::make_shared<SmallSelectableVectorView>(
                     point(60, 100, 200, 150), scalar(0.1f, 0, 1), scalar(90, 0, 200));
                 v->setSelected(true);
                 return std::shared_ptr<OverlayView>(v);
             }},
        Kind{"selected-blur-vector",
             [] {
                 auto v = std::make_shared<SelectableBlurVectorView>(
                     point(100, 75, 200, 150), scalar(0.1f, 0, 1), scalar(60, 0, 200),
                     pair(25, 15, 200, 150), pair(60, 40, 200, 150), rotation(0.05f));
                 v->setSelected(true);
                 return std::shared_ptr<OverlayView>(v);
             }},
        Kind{"moving-rectangle-pressed",
             [] {
                 MovingRectParameters r;
                 // The range has to come before the value. A parameter starts with the range 0 to
                 // 1 and clamps into it, so an early 100 would be stored as the full percentage
                 // and would read 200 once the range is set.
                 r.center->SetAbsoluteRange(Vecf(0, 0), Vecf(200, 150));
                 r.center->SetAbsoluteValue(Vecf(100, 75));
                 r.width->SetAbsoluteRange(0, 200);
                 r.width->SetAbsoluteValue(110);
                 r.height->SetAbsoluteRange(0, 150);
                 r.height->SetAbsoluteValue(60);
                 auto v = std::make_shared<FadingMovingRectView>(r.center, r.width, r.height);
                 // The press happens in the factory, so each of the four views is already in its
                 // pressed state when render() paints it.
                 v->onMouseDown(press(0, 0));
                 return std::shared_ptr<OverlayView>(v);
             }}),
    [](const ::testing::TestParamInfo<Kind>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, so center-knob
        // becomes center_knob. The golden image keeps the hyphens, as this works on a copy.
        std::string n = param.param.name;
        for (char& ch : n) {
            ch = ch == '-' ? '_' : ch;
        }
        return n;
    });

}  // namespace overlay_render_test
