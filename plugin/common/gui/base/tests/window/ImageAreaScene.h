#pragma once

#include <memory>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "filtermodule/tests/ModelTestSupport.h"
#include "filters/GPUAutoSwitchFilter.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "gpu/Renderer.h"
#include "gui/Application.h"
#include "gui/Window.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "imaging/ImageData.h"
#include "plugin/common/base/tests/TestController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControl.h"
#include "plugin/common/gui/ZoomAndPan/ZoomAndPanControlButtons.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseWindowForm.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

// The image area in the window form over a test controller, in a window of the desktop back
// end: a marked 3000 x 2000 image whose filtered side an inverting filter makes. The window
// tests and the gallery share it.
namespace image_area_scene {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
namespace mt = lumo::filtermodule::modeltest;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;
using lumo::filtering::Filter;
using lumo::filtering::SharedFilter;

constexpr int kWidth = 1000;
constexpr int kHeight = 700;
constexpr int kImageWidth = 3000;
constexpr int kImageHeight = 2000;

// The marked image: a grey field in a blue frame, a red square at the upper right, a green one
// at the lower left and a yellow one in the middle.
struct Marks {
    static constexpr int kFrame = 60;
    static constexpr int kGrey[3] = {180, 180, 180};
    static constexpr int kBlue[3] = {40, 60, 200};
    static constexpr int kRed[3] = {220, 30, 30};
    static constexpr int kGreen[3] = {30, 200, 60};
    static constexpr int kYellow[3] = {230, 210, 40};
    static constexpr int kRedSquare[4] = {2300, 300, 2700, 700};
    static constexpr int kGreenSquare[4] = {300, 1300, 700, 1700};
    static constexpr int kYellowSquare[4] = {1400, 900, 1600, 1100};

    static bool inside(const int (&r)[4], int x, int y) {
        return x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
    }
    static const int* colourAt(int x, int y) {
        if (x < kFrame || y < kFrame || x >= kImageWidth - kFrame || y >= kImageHeight - kFrame) {
            return kBlue;
        }
        if (inside(kRedSquare, x, y)) {
            return kRed;
        }
        if (inside(kYellowSquare, x, y)) {
            return kYellow;
        }
        return inside(kGreenSquare, x, y) ? kGreen : kGrey;
    }
};

// A handler over a `size` image whose pixel (x, y) has the colour `colourAt(x, y)`.
inline pc::BaseImageHandler::Ptr handlerOf(const lumo::math::Vec2i& size,
                                           const int* (*colourAt)(int x, int y)) {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const int* c = colourAt(x, y);
            for (int k = 0; k < 3; ++k) {
                data->pixel(x, y)[k] = uint8_t(c[k]);
            }
        }
    }
    const auto loaded = pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
        String("/photos/marked.tif"), lumo::imaging::Image::create(data),
        SharedPtr<lumo::imgio::ImageMetaData>(), lumo::icc::ColorProfile::Ptr()));
    return pc::BaseImageHandler::Ptr(
        new pc::BaseImageHandler(loaded, lumo::math::Vec2i(kWidth, kHeight), 1.0, 1.0));
}

inline pc::BaseImageHandler::Ptr markedHandler() {
    return handlerOf(lumo::math::Vec2i(kImageWidth, kImageHeight), Marks::colourAt);
}

// Levels and curves with the master curve turned upside down: every channel inverted.
inline SharedFilter invertingFilter() {
    const SharedFilter filter =
        Filter::makeSharedFilter(new lumo::filtering::LevelsAndCurvesFilter2(true));
    auto* cpu = static_cast<lumo::filtering::GPUAutoSwitchFilter*>(filter->unsafeGet());
    cpu->setGPUFiltering(false);
    const auto f = filter->writeLock();
    f->setParameter(String("RGBpoint0"), 1.0f, 0.0f);
    f->setParameter(String("RGBpoint1"), 0.0f, 1.0f);
    return filter;
}

// The window form with the zoom buttons for a top bar, as a product's form has them, and
// nothing else around the image area.
class ZoomBarForm : public pc::BaseWindowForm {
protected:
    WidgetPtr createBottomBar() override { return WidgetPtr(); }
    WidgetPtr createSidePanel() override { return WidgetPtr(); }
    WidgetPtr createTopBar() override {
        const auto buttons = pc::ZoomAndPanControlInterface::instance()->buttons();
        buttons->resizeStageCombo(15, 18);
        buttons->setMinimumSize(Vec(0, 30));
        buttons->resize(Vec(220, 30));
        return buttons;
    }
};

// Everything the image area needs, set up in `window` (whose root the form fills) and let go
// in the right order. `shaderFolder` holds the image engine's shaders; the scene owns
// `controller`. With `withBars` the form is the framework's own, with its bars and side panel;
// else only the zoom buttons frame the image area.
class ImageAreaScene {
public:
    ImageAreaScene(
        gui::Window& window, gui::Widget& root, const char* shaderFolder, bool withBars = false,
        plugin_base_testing::TestController* owned = new plugin_base_testing::TestController)
        : controller(owned), _root(root) {
        lumo::gpu::renderer()->addShaderSearchPath(String(shaderFolder, lumo::text::MrmCopy));
        // The image engine's OpenGL jobs run on the GUI thread between its events.
        const auto dispatcher = lumo::thread::JobDispatcher::getDefault();
        dispatcher->registerGLThread();
        _glJobs = dispatcher->glJobsPending.connect([] {
            gui::callInGuiThread(
                [] { lumo::thread::JobDispatcher::getDefault()->processGLJobs(5); });
        });
        // The window's long steps run in the product's progress dialog, whose loop keeps the
        // GUI thread serving the drawing work the loads hand it.
        _performerPool.reset(
            new lumo::thread::ClientThreadPool(2, lumo::thread::ThreadPriorityNormal));
        _performer = lumo::guiext::GuiBlockingPerformer::create(&window, _performerPool.get(),
                                                                pc::pluginProgressDialogFactory());
        lumo::guiext::GuiBlockingPerformer::setInstance(_performer);
        controllerRef = SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(controllerRef);
        _manager = pc::WorkingColorSpaceManager::create();
        _manager->setUseInputAsWorkingColorSpace(true);
        controller->widgetRegistry = SharedPtr<pc::WidgetRegistryInterface>(new pc::WidgetRegistry);
        controller->previewMode.set(pc::PreviewMode::defaultPreviewMode());
        controller->backgroundColor.set(pc::ApplicationController::Gray);
        form = withBars ? SharedPtr<pc::BaseWindowForm>(new pc::BaseWindowForm)
                        : SharedPtr<pc::BaseWindowForm>(new ZoomBarForm);
        form->initialize();
        _root.addChild(form.get());
        form->resize(kWidth, kHeight);
        area = static_cast<pc::BaseImageWidget*>(form->imageWidget().get());
        pane = area->editPane().get();
    }
    ~ImageAreaScene() {
        _root.removeChild(form.get());
        form = SharedPtr<pc::BaseWindowForm>();
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        _manager = pc::WorkingColorSpaceManager::Ptr();
        controllerRef = SharedPtr<pc::ApplicationController>();
        lumo::guiext::GuiBlockingPerformer::setInstance(lumo::guiext::GuiBlockingPerformer::Ptr());
        _performer = lumo::guiext::GuiBlockingPerformer::Ptr();
        _performerPool.reset();
        _glJobs.disconnect();
    }
    ImageAreaScene(const ImageAreaScene&) = delete;
    ImageAreaScene& operator=(const ImageAreaScene&) = delete;

    // The marked image with the inverting filter, loaded behind the progress dialog.
    void load() {
        const pc::BaseImageHandler::Ptr handler = markedHandler();
        handler->setFilterModules({mt::makeModule("invert", invertingFilter())});
        controller->imageHandler.set(handler);
        controller->imageAvailable.set(true);
    }
    void setMode(int kind) {
        controller->previewMode.set(
            pc::PreviewMode::fromKindCode(*controller->previewMode.get(), kind));
    }

    plugin_base_testing::TestController* controller;
    SharedPtr<pc::ApplicationController> controllerRef;
    SharedPtr<pc::BaseWindowForm> form;
    pc::BaseImageWidget* area = nullptr;
    pc::PluginEditPane* pane = nullptr;

private:
    gui::Widget& _root;
    lumo::util::Connection _glJobs;
    std::unique_ptr<lumo::thread::ClientThreadPool> _performerPool;
    lumo::guiext::GuiBlockingPerformer::Ptr _performer;
    pc::WorkingColorSpaceManager::Ptr _manager;
};

}  // namespace image_area_scene
