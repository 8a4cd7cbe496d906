// Times frames of the image widgets on a headless context (Mesa's llvmpipe), each to the end of
// the paint plus glFinish, beside a peer drawing the same, frame by frame in turn:
//   - a repaint of a control-point overlay of 800 x 600 holding 64 points (their draggers, on
//     the plug-in skin), beside the same 64 knob parts drawn by the style's drawers alone at
//     the draggers' rectangles;
//   - panning a 24-megapixel filtered lazy image (a gamma filter over a 6,000 x 4,000 source
//     of stored tiles, its output computed beforehand) across a 1,024 x 768 frame at scale 1,
//     beside the plain lazy image of the same source panned the same way.
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/gui/FrameTiming.h"
#include "bench/gui/SkinBench.h"
#include "filtering/ComputeImage.h"
#include "filtering/Filter.h"
#include "filters/GammaFilter.h"
#include "gpu/TextureTarget.h"
#include "gui/gpu/CanvasGPU.h"
#include "gui/testing/FakeViewport.h"
#include "gui/testing/StoredTileSource.h"
#include "guiext/ControlPointSet.h"
#include "guiext/tests/HandleTestFilter.h"
#include "guiext/velm/ControlPointOverlay.h"
#include "guiext/widgets/FilteredLazyLogicalImage.h"

namespace {

using lumo::gui::CanvasColor;
using lumo::gui::CanvasGPU;
using lumo::gui::CanvasPoint;
using lumo::gui::Style;
using lumo::math::GuiRect;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using String = lumo::gui::Widget::String;
using Target = SharedPtr<lumo::gpu::TextureTarget>;

const int kFrames = 120;
const Vec2i kOverlaySize(800, 600);
const Vec2i kLazySize(6000, 4000);
const Vec2i kPanFrame(1024, 768);

template <class F>
void paintFrame(CanvasGPU& canvas, const Target& target, const F& draw) {
    canvas.begin(target);
    canvas.clear(CanvasColor(0, 0, 0, 1));
    draw();
    canvas.end();
}

void overlayFrames(const SharedPtr<Style>& style, CanvasGPU& canvas, const Target& target) {
    lumo::gui::testing::FakeViewport viewport;
    viewport.currentStyle = style;
    viewport.resize(kOverlaySize);
    const SharedPtr<lumo::guiext::ControlPointSet> set(
        new lumo::guiext::ControlPointSet(lumo::guiext::handletest::makeFilter(64)));
    lumo::guiext::ControlPointOverlay overlay;
    viewport.rootWidget()->addChild(&overlay);
    overlay.updateStyle();
    overlay.resize(kOverlaySize.x, kOverlaySize.y);
    overlay.setFlags(1);
    overlay.setControlPointSet(set);
    overlay.setPointsVisible(true);
    for (int i = 0; i < 64; ++i) {
        set->addControlPoint()->setCenter((i % 8 + 0.5) / 8, (i / 8 + 0.5) / 8);
    }
    set->setSelection(lumo::guiext::ControlPointSetOf());
    std::vector<GuiRect> knobs;
    for (lumo::guiext::ControlPointWidget* w : overlay.pointWidgets()) {
        const lumo::gui::Widget& d = w->dragger();
        knobs.push_back(GuiRect(d.mapToViewport(CanvasPoint(0, 0)),
                                d.mapToViewport(CanvasPoint(d.width(), d.height()))));
    }
    const String part("ControlPoint", lumo::text::MrmStatic);
    const String state("normal", lumo::text::MrmStatic);
    orvane::bench::FrameRun run;
    run.alternate(
        10, kFrames,
        [&](int) {
            paintFrame(canvas, target, [&] {
                overlay.repaint();
                viewport.paint(lumo::gui::PaintEvent(&canvas));
            });
        },
        [&](int) {
            paintFrame(canvas, target, [&] {
                for (const GuiRect& r : knobs) {
                    style->drawPart(canvas, r, part, state, String());
                }
            });
        });
    run.print("64-point overlay", "the knobs by the drawers");
    std::printf("  (%zu point widgets, knobs of %.0f x %.0f)\n", overlay.pointWidgets().size(),
                knobs.empty() ? 0.0 : knobs[0].width(), knobs.empty() ? 0.0 : knobs[0].height());
    viewport.rootWidget()->removeChild(&overlay);
}

// One frame of the pan: the image at scale 1, moved along a diagonal across the frame.
void panFrame(CanvasGPU& canvas, lumo::gui::LogicalImage& image, int i) {
    const double t = double(i % kFrames) / kFrames;
    lumo::gui::GuiTransform view;
    view.postTranslate(-(kLazySize.x - kPanFrame.x) * t, -(kLazySize.y - kPanFrame.y) * t);
    canvas.pushTransform(view);
    const CanvasColor white(1, 1, 1, 1);
    image.drawRect(canvas, GuiRect(CanvasPoint(0, 0), CanvasPoint(kLazySize.x, kLazySize.y)),
                   {white, white, white, white}, 15, lumo::gui::LogicalImage::Context());
    canvas.popTransform();
}

void panFrames(CanvasGPU& canvas) {
    const Target target = lumo::gpu::renderer()->createTextureTarget(
        kPanFrame, lumo::imaging::PfRGBA8, lumo::imaging::DrawParameters());
    const auto source = lumo::gui::testing::StoredTileSource::create(kLazySize, 256);
    const Vec2i count = source->tileLayout().tileCount;
    for (int c = 0; c < count.x; ++c) {
        for (int r = 0; r < count.y; ++r) {
            source->store(c, r, uint8_t(40 + (c * 7 + r * 13) % 200));
        }
    }
    const auto image = lumo::imaging::Image::create(source);
    const auto plain = lumo::gui::LazyMultiLayeredImage::create(kLazySize, false);
    plain->setRequestsEnabled(false);
    plain->addLayer({image}, lumo::gui::LazyMultiLayeredImage::Strategy(), false);

    const lumo::filtering::SharedFilter gamma = lumo::filtering::Filter::makeSharedFilter(
        new lumo::filtering::GammaFilter(lumo::imaging::PfRGBA8, true));
    gamma->writeLock()->setParameter(String("gamma"), 1.8f);
    const auto filtered = lumo::guiext::FilteredLazyLogicalImage::create(
        kLazySize, lumo::guiext::FilteredLazyLogicalImage::Callback(), false);
    filtered->setRequestsEnabled(false);
    filtered->setFilter(gamma);
    filtered->addLayer({image}, lumo::gui::LazyMultiLayeredImage::Strategy(), false);
    // Its tiles computed and cached, as after the first frames that asked for them.
    const double computed = orvane::bench::medianSeconds(
        [&] { lumo::filtering::computeImage(filtered->filteredImage(0, 0)); },
        orvane::bench::Runs{1});
    std::printf("  (the filtered 24-megapixel image computed in %.0f ms)\n", computed * 1e3);

    orvane::bench::FrameRun run;
    run.alternate(
        10, kFrames,
        [&](int i) { paintFrame(canvas, target, [&] { panFrame(canvas, *filtered, i); }); },
        [&](int i) { paintFrame(canvas, target, [&] { panFrame(canvas, *plain, i); }); });
    run.print("filtered pan", "the plain lazy image");
    std::printf("  (%d x %d image in 256-pixel tiles, %d frames of %d x %d)\n", kLazySize.x,
                kLazySize.y, kFrames, kPanFrame.x, kPanFrame.y);
}

}  // namespace

int main() {
    return orvane::bench::runSkinBench(
        ORVANE_PLUGIN_SKIN, kOverlaySize,
        [](const SharedPtr<Style>& style, CanvasGPU& canvas, const Target& target) {
            overlayFrames(style, canvas, target);
            panFrames(canvas);
        });
}
