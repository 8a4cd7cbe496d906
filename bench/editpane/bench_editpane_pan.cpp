// Frames of the edit pane panning a 24-megapixel 16-bit picture at 100 % in the divided view
// with the screen's colour management (sRGB to a wide-gamut display profile made by lcms2), on
// a headless context (Mesa's llvmpipe): the colour conversion on the CPU, then on the GPU. A
// frame moves the zoom centre one step along a diagonal and lasts until both screen images
// show complete tiles: paint, issue the queued tile requests, serve the image engine's OpenGL
// jobs and the posted tile hand-overs until nothing is computing, paint again, until a paint
// brings no new tile; then glFinish. Beside it, frame by frame in turn, the plain lazy image
// widget over the same 16-bit picture, panned the same way in a window of the same size and
// driven to complete tiles the same way. Prints p50 and p95 of both, their ratio and the cores
// each side kept busy.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/gui/FrameTiming.h"
#include "bench/gui/SkinBench.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "eos/src/Core/RunLoop.h"
#include "eos/src/Mac/MainThreadCallerRunLoop.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "gui/Application.h"
#include "gui/LazyMultiLayeredImage.h"
#include "gui/testing/FakeViewport.h"
#include "guiext/widgets/ImageWidget.h"
#include "icc/ColorProfile.h"
#include "icc/tests/LcmsProfiles.h"
#include "imaging/ImageData.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/ScreenScaledImage.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

namespace {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Target = SharedPtr<lumo::gpu::TextureTarget>;
using Vec = gui::Widget::Vec;

const Vec2i kImage(6000, 4000);
const Vec2i kWindow(1280, 800);
const int kFrames = 120;
const int kWarmUp = 3;
// The centre's step per frame: a tile edge of 256 pixels is crossed every few frames.
const Vec kStep(31.0, 19.0);

// The picture: smooth ramps with a fine pattern, so that no two tiles are alike.
lumo::imaging::Image::Ptr picture() {
    auto data = lumo::imaging::ImageData<uint16_t, 3>::create(kImage.x, kImage.y);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            uint16_t* p = data->pixel(x, y);
            p[0] = uint16_t(x * 65535 / kImage.x);
            p[1] = uint16_t(y * 65535 / kImage.y);
            p[2] = uint16_t(((x ^ y) & 255) * 257);
        }
    }
    return lumo::imaging::Image::create(data);
}

// The zoom centre of frame `i`: from near the top left along the diagonal.
Vec centreOf(int i) {
    return Vec(kWindow.x / 2 + 40 + kStep.x * i, kWindow.y / 2 + 40 + kStep.y * i);
}

// Counts the outstanding tile computations of lazy images and the tiles that arrived.
class CompletionWatch {
public:
    void watch(gui::LazyMultiLayeredImage& image) {
        _connections.push_back(image.computationStarted.connect(
            [this](const gui::LazyMultiLayeredImage::SourcePtr&) { ++_computing; }));
        _connections.push_back(image.computationFinished.connect(
            [this](const gui::LazyMultiLayeredImage::SourcePtr&) { --_computing; }));
        _connections.push_back(
            image.areaChanged.connect([this](const lumo::math::Recti&) { ++_arrived; }));
    }
    // Before the images go.
    void release() {
        for (lumo::util::Connection& c : _connections) {
            c.disconnect();
        }
        _connections.clear();
    }

    // Paints (`paint`, which also issues the queued requests) and serves the run loop until
    // nothing computes, again and again until a paint brings no new tile.
    void complete(const std::function<void()>& paint) {
        for (int pass = 0; pass < 64; ++pass) {
            _arrived = 0;
            paint();
            while (_computing > 0) {
                lumo::eos::RunLoop::current().runOnce(0.05);
            }
            // The last hand-overs posted before the computation ended.
            lumo::eos::RunLoop::current().runOnce(0.0);
            if (_arrived == 0) {
                return;
            }
        }
        std::fprintf(stderr, "the pictures did not settle\n");
    }

private:
    int _computing = 0;
    int _arrived = 0;
    std::vector<lumo::util::Connection> _connections;
};

template <class F>
void paintFrame(gui::CanvasGPU& canvas, const Target& target, const F& draw) {
    canvas.begin(target);
    canvas.clear(gui::CanvasColor(0, 0, 0, 1));
    draw();
    canvas.end();
}

// The pane over a controller holding the picture's handler, in a headless viewport of the
// window's size, beside the plain lazy image widget in one of its own.
class PanScene {
public:
    PanScene(const SharedPtr<gui::Style>& style, const lumo::imaging::Image::Ptr& image) {
        _controller = new plugin_base_testing::TestController;
        _controllerRef = SharedPtr<pc::ApplicationController>(_controller);
        pc::ApplicationController::setInstance(_controllerRef);
        _manager = pc::WorkingColorSpaceManager::create();
        _manager->setUseInputAsWorkingColorSpace(true);
        _controller->widgetRegistry =
            SharedPtr<pc::WidgetRegistryInterface>(new pc::WidgetRegistry);
        _controller->previewMode.set(pc::PreviewMode::fromKindCode(
            *pc::PreviewMode::defaultPreviewMode(), pc::PreviewMode::HorizontalDivide));
        _controller->displayColorProfile.set(
            lumo::icc::ColorProfile::fromMemory(_wide.data(), _wide.size()));
        for (gui::testing::FakeViewport* v : {&_paneViewport, &_plainViewport}) {
            v->currentStyle = style;
            v->animating = false;
            v->resize(kWindow);
        }
        _pane.reset(new pc::PluginEditPane);
        _paneViewport.rootWidget()->addChild(_pane.get());
        _pane->resize(Vec(kWindow.x, kWindow.y));
        const auto loaded = pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            pc::BaseImageHandler::String("/photos/pan.tif"), image,
            SharedPtr<lumo::imgio::ImageMetaData>(), lumo::icc::ColorProfile::Ptr()));
        _handler = pc::BaseImageHandler::Ptr(new pc::BaseImageHandler(loaded, kWindow, 1.0, 1.0));
        _controller->imageHandler.set(_handler);
        _controller->imageAvailable.set(true);
        _controller->zoomFactor.set(1.0);
        _controller->zoomCenter.set(centreOf(0));
        for (const auto& widget : {_pane->originalImage(), _pane->filteredImage()}) {
            const auto screen = widget->image().dynamic_cast_to<pc::ScreenScaledImage>();
            if (screen) {
                _paneWatch.watch(*screen->layeredImage());
            }
        }

        _plain = gui::LazyMultiLayeredImage::create(kImage, false);
        _plain->addLayer({image}, gui::LazyMultiLayeredImage::Strategy(), false);
        _plainWatch.watch(*_plain);
        _plainWidget.reset(new lumo::guiext::ImageWidget(false, false, false));
        _plainWidget->setImage(_plain);
        _plainViewport.rootWidget()->addChild(_plainWidget.get());
        _plainWidget->resize(Vec(kImage.x, kImage.y));
    }
    ~PanScene() {
        _paneWatch.release();
        _plainWatch.release();
        _plainViewport.rootWidget()->removeChild(_plainWidget.get());
        _plainWidget.reset();
        _plain = SharedPtr<gui::LazyMultiLayeredImage>();
        _paneViewport.rootWidget()->removeChild(_pane.get());
        _pane.reset();
        _controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        _handler = pc::BaseImageHandler::Ptr();
        _manager = pc::WorkingColorSpaceManager::Ptr();
        pc::ApplicationController::setInstance(SharedPtr<pc::ApplicationController>());
        _controllerRef = SharedPtr<pc::ApplicationController>();
    }

    void paneFrame(gui::CanvasGPU& canvas, const Target& target, int i) {
        _controller->zoomCenter.set(centreOf(i));
        _paneWatch.complete([&] {
            paintFrame(canvas, target, [&] { _paneViewport.paint(gui::PaintEvent(&canvas)); });
            gui::application()->onPaintFinished().emit();
        });
    }
    void plainFrame(gui::CanvasGPU& canvas, const Target& target, int i) {
        const Vec c = centreOf(i);
        _plainWidget->setGeometry(kWindow.x / 2 - c.x, kWindow.y / 2 - c.y, kImage.x, kImage.y);
        _plainWatch.complete([&] {
            paintFrame(canvas, target, [&] { _plainViewport.paint(gui::PaintEvent(&canvas)); });
            _plain->requestTrigger.emit();
        });
    }
    // The pane's visible part of the picture at frame `i`, to check that it pans.
    pc::PluginEditPane::Rect visibleRect() const { return _pane->visibleRect(); }

private:
    const lumo::icc::testing::Bytes _wide = lumo::icc::testing::lcmsAdobeLike(4.3);
    plugin_base_testing::TestController* _controller = nullptr;
    SharedPtr<pc::ApplicationController> _controllerRef;
    pc::WorkingColorSpaceManager::Ptr _manager;
    gui::testing::FakeViewport _paneViewport;
    gui::testing::FakeViewport _plainViewport;
    std::unique_ptr<pc::PluginEditPane> _pane;
    pc::BaseImageHandler::Ptr _handler;
    CompletionWatch _paneWatch;
    SharedPtr<gui::LazyMultiLayeredImage> _plain;
    std::unique_ptr<lumo::guiext::ImageWidget> _plainWidget;
    CompletionWatch _plainWatch;
};

void panFrames(const SharedPtr<gui::Style>& style, gui::CanvasGPU& canvas, const Target& target,
               const lumo::imaging::Image::Ptr& image, bool gpu) {
    lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(gpu);
    PanScene scene(style, image);
    orvane::bench::FrameRun run;
    run.alternate(
        kWarmUp, kFrames, [&](int i) { scene.paneFrame(canvas, target, i); },
        [&](int i) { scene.plainFrame(canvas, target, i); });
    const pc::PluginEditPane::Rect seen = scene.visibleRect();
    run.print(gpu ? "pane pan, llvmpipe" : "pane pan, CPU", "plain lazy");
    std::printf("  (last visible part %.0f,%.0f to %.0f,%.0f)\n", seen.mins.x, seen.mins.y,
                seen.maxs.x, seen.maxs.y);
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return orvane::bench::runSkinBench(
        ORVANE_PLUGIN_SKIN, kWindow,
        [](const SharedPtr<gui::Style>& style, gui::CanvasGPU& canvas, const Target& target) {
            lumo::gpu::renderer()->addShaderSearchPath(
                lumo::text::FastString<char>(ORVANE_SHADER_DIR, lumo::text::MrmCopy));
            lumo::eos::mainThreadCaller();
            const auto dispatcher = lumo::thread::JobDispatcher::getDefault();
            dispatcher->registerGLThread();
            lumo::util::Connection glJobs = dispatcher->glJobsPending.connect([] {
                gui::callInGuiThread(
                    [] { lumo::thread::JobDispatcher::getDefault()->processGLJobs(5); });
            });
            const lumo::imaging::Image::Ptr image = picture();
            std::printf(
                "%d x %d 16-bit RGB at 100 %% in the divided view, %d x %d window, "
                "%d frames, centre step (%.0f, %.0f)\n",
                kImage.x, kImage.y, kWindow.x, kWindow.y, kFrames, kStep.x, kStep.y);
            panFrames(style, canvas, target, image, false);
            panFrames(style, canvas, target, image, true);
            glJobs.disconnect();
            lumo::eos::releaseMainThreadCaller();
        });
}
