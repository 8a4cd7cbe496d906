#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/libs/stdlib/thread/ClientThreadPool.h"
#include "common/libs/stdlib/thread/JobDispatcher.h"
#include "common/libs/stdlib/util/undo/CommandManager.h"
#include "gpu/Renderer.h"
#include "gui/Application.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/MenuMac.h"
#include "gui/mac/WindowMac.h"
#include "guiext/widgets/GuiBlockingPerformer.h"
#include "imaging/ImageData.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/app/BaseApplicationController.h"
#include "plugin/common/base/app/FilterModuleListControllerBase.h"
#include "plugin/common/base/app/KeyboardActions.h"
#include "plugin/common/base/app/tests/AppControllerTestKit.h"
#include "plugin/common/base/app/tests/StackTestModules.h"
#include "plugin/common/filtering/LacDataValue.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"
#include "plugin/common/gui/PluginBlockingPerformer.h"
#include "plugin/common/gui/base/BaseBottomBar.h"
#include "plugin/common/gui/base/BaseImageWidget.h"
#include "plugin/common/gui/base/BaseMenuBar.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/base/BaseWindowForm.h"
#include "plugin/common/gui/base/tests/window/ImageAreaScene.h"
#include "plugin/common/gui/editpane/PluginEditPane.h"
#include "plugin/common/gui/loupepanel/LoupeHistogramWidget.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/io/GlobalConfiguration.h"
#include "plugin/common/undo/FilterModuleUndoAdapter.h"

// The product window's form over the real application controller with two pictures held in
// memory, the levels-and-curves test modules, the main menu and the window's keyboard
// shortcuts, in a window of the desktop back end; the side panel shows the loupe-and-histogram
// section. The window tests and the gallery share it.
namespace controller_scene {

namespace gui = lumo::gui;
namespace pc = lumo::plugin_common;
using lumo::util::SharedPtr;
using String = lumo::text::FastString<char>;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;
using Marks = image_area_scene::Marks;

constexpr int kWidth = 1100;
constexpr int kHeight = 700;
constexpr int kImageWidth = image_area_scene::kImageWidth;
constexpr int kImageHeight = image_area_scene::kImageHeight;

// The second picture: a dark blue field with a light square in its middle.
struct Night {
    static constexpr int kField[3] = {50, 80, 120};
    static constexpr int kLight[3] = {240, 236, 220};
    static constexpr int kSquare[4] = {1200, 700, 1800, 1300};

    static const int* colourAt(int x, int y) {
        return Marks::inside(kSquare, x, y) ? kLight : kField;
    }
};

// The real controller; "marked.tif" reads the marked image of the image area's tests,
// "night.tif" the dark one. Nothing else loads.
class PictureController : public pc::BaseApplicationController {
public:
    explicit PictureController(pc::BaseApplication& application)
        : BaseApplicationController(application, SharedPtr<pc::BaseFactory>()) {}

    pc::ImageLoadResult::Ptr readImageFile(const String& path) override {
        const std::string name(path.c_str());
        const int* (*colourAt)(int, int) = name == "marked.tif"  ? Marks::colourAt
                                           : name == "night.tif" ? Night::colourAt
                                                                 : nullptr;
        if (!colourAt) {
            return pc::ImageLoadResult::Ptr();
        }
        auto data = lumo::imaging::ImageData<uint8_t, 3>::create(kImageWidth, kImageHeight);
        for (int y = 0; y < kImageHeight; ++y) {
            uint8_t* row = data->pixel(0, y);
            for (int x = 0; x < kImageWidth; ++x, row += 3) {
                const int* c = colourAt(x, y);
                row[0] = uint8_t(c[0]);
                row[1] = uint8_t(c[1]);
                row[2] = uint8_t(c[2]);
            }
        }
        return pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
            path, lumo::imaging::Image::create(data),
            SharedPtr<lumo::imgio::ImageMetaData>(new lumo::imgio::ImageMetaData),
            lumo::icc::ColorProfile::Ptr()));
    }
};

// Sets the master curve of a levels module to clip everything below `black` to black and
// stretch the rest linearly.
inline void setBlackPoint(const lumo::filtermodule::IFilterModule::Ptr& module, float black) {
    using Data = lumo::pluginfilter::LacDataValue::Data;
    auto& curve = dynamic_cast<lumo::pluginfilter::LacDataValue&>(
        *stack_testing::parameter(module, "lacdataRGB").value());
    curve.set(Data(Data::Point(black, 0.0f), Data::Point(1.0f, 1.0f), nullptr, 0, 0.0f));
}

// What that curve makes of an 8-bit channel value.
inline int blackPointed(int value, float black) {
    const double out = (value / 255.0 - black) / (1.0 - black);
    return int(std::lround(std::clamp(out, 0.0, 1.0) * 255.0));
}
inline std::array<int, 3> blackPointed(const int* colour, float black) {
    return {blackPointed(colour[0], black), blackPointed(colour[1], black),
            blackPointed(colour[2], black)};
}

// Everything the window needs, set up in `window` (whose root the form fills) and let go in
// the right order. `shaderFolder` holds the image engine's shaders; `content` is the form
// the window shows, the framework's plain one when empty.
class ControllerScene {
public:
    ControllerScene(gui::WindowMac& window, const char* shaderFolder,
                    const SharedPtr<pc::BaseWindowForm>& content = SharedPtr<pc::BaseWindowForm>())
        : _window(window) {
        lumo::gpu::renderer()->addShaderSearchPath(String(shaderFolder, lumo::text::MrmCopy));
        // The image engine's OpenGL jobs run on the GUI thread between its events.
        const auto dispatcher = lumo::thread::JobDispatcher::getDefault();
        dispatcher->registerGLThread();
        _glJobs = dispatcher->glJobsPending.connect([] {
            gui::callInGuiThread(
                [] { lumo::thread::JobDispatcher::getDefault()->processGLJobs(5); });
        });
        // The dispatcher asks once until its queue runs empty; a request posted to an earlier
        // test's run loop is gone with that loop, so the jobs it left run here.
        dispatcher->processGLJobs(0);
        _performerPool.reset(
            new lumo::thread::ClientThreadPool(2, lumo::thread::ThreadPriorityNormal));
        _performer = lumo::guiext::GuiBlockingPerformer::create(&window, _performerPool.get(),
                                                                pc::pluginProgressDialogFactory());
        lumo::guiext::GuiBlockingPerformer::setInstance(_performer);
        _store = pc::PluginConstantsStore::storeInstance(
            SharedPtr<pc::PluginConstantsStore>(new gui_test_kit::MarlowConstants));
        _configuration = pc::GlobalConfiguration::storeInstance(
            SharedPtr<pc::Configuration>(new pc::Configuration));
        pc::IStickyness::resetStickyStatesLoaded();
        _colorSpaces = pc::WorkingColorSpaceManager::create();
        _colorSpaces->setUseInputAsWorkingColorSpace(true);
        pc::registerLoupeHistogramWidget();

        controller = new PictureController(application);
        controllerRef = SharedPtr<pc::ApplicationController>(controller);
        pc::ApplicationController::setInstance(controllerRef);
        modules.install(*controller);
        controller->filterModuleListController = pc::FilterModuleListControllerBase::create();
        _undo.reset(new pc::FilterModuleUndoAdapter(*controller));

        // The main menu and the shortcuts, as the product window has them: a key reaches the
        // menu's key equivalents first, then the keys no widget took reach the shortcuts.
        _menuBar.reset(new pc::BaseMenuBar(_mainMenu));
        window.viewport().setMenuBar(&_mainMenu);
        _keys.reset(new pc::KeyboardInteractionLayer(&window.viewport()));
        _keyActions =
            pc::connectKeyboardActions(*_keys, *controller, *_store, pc::ApplicationKeyHandlers());

        gui::Widget& root = *window.viewport().rootWidget();
        form = content ? content : SharedPtr<pc::BaseWindowForm>(new pc::BaseWindowForm);
        form->initialize();
        root.addChild(form.get());
        form->resize(kWidth, kHeight);
        area = static_cast<pc::BaseImageWidget*>(form->imageWidget().get());
        pane = area->editPane().get();
        sidePanel = dynamic_cast<pc::BaseSidePanel*>(form->sidePanel().get());
        bottomBar = dynamic_cast<pc::BaseBottomBar*>(form->bottomBar().get());
    }
    ~ControllerScene() {
        _keyActions.clear();
        _keys.reset();
        _window.viewport().setMenuBar(nullptr);
        _menuBar.reset();
        _window.viewport().rootWidget()->removeChild(form.get());
        form = SharedPtr<pc::BaseWindowForm>();
        _undo.reset();
        controllerRef = SharedPtr<pc::ApplicationController>();
        _colorSpaces = pc::WorkingColorSpaceManager::Ptr();
        _configuration = SharedPtr<pc::Configuration>();
        _store = SharedPtr<pc::PluginConstantsStore>();
        lumo::guiext::GuiBlockingPerformer::setInstance(lumo::guiext::GuiBlockingPerformer::Ptr());
        _performer = lumo::guiext::GuiBlockingPerformer::Ptr();
        _performerPool.reset();
        lumo::thread::JobDispatcher::getDefault()->processGLJobs(0);
        _glJobs.disconnect();
    }
    ControllerScene(const ControllerScene&) = delete;
    ControllerScene& operator=(const ControllerScene&) = delete;

    // Opens the marked image and the dark one; the marked one is shown.
    void open() { controller->openImageFiles({String("marked.tif"), String("night.tif")}); }
    // The first module of the shown stack, added when there is none.
    lumo::filtermodule::IFilterModule::Ptr levels() {
        if (controller->filterModuleList.get().empty()) {
            controller->filterModuleListController->appendFilterModuleByName(String("Levels"));
        }
        return controller->filterModuleList.get().at(0);
    }
    pc::LoupeHistogramWidget* loupePanel() const {
        return sidePanel ? dynamic_cast<pc::LoupeHistogramWidget*>(sidePanel->loupeContent())
                         : nullptr;
    }
    size_t historyPosition() const { return controller->commandManager.get()->redoOffset(); }

    app_controller_testing::RecordingApplication application;
    PictureController* controller = nullptr;
    SharedPtr<pc::ApplicationController> controllerRef;
    stack_testing::StackModules modules;
    SharedPtr<pc::BaseWindowForm> form;
    pc::BaseImageWidget* area = nullptr;
    pc::PluginEditPane* pane = nullptr;
    pc::BaseSidePanel* sidePanel = nullptr;
    pc::BaseBottomBar* bottomBar = nullptr;

private:
    gui::WindowMac& _window;
    lumo::util::Connection _glJobs;
    std::unique_ptr<lumo::thread::ClientThreadPool> _performerPool;
    lumo::guiext::GuiBlockingPerformer::Ptr _performer;
    SharedPtr<pc::PluginConstantsStore> _store;
    SharedPtr<pc::Configuration> _configuration;
    pc::WorkingColorSpaceManager::Ptr _colorSpaces;
    std::unique_ptr<pc::FilterModuleUndoAdapter> _undo;
    gui::MenuMac _mainMenu{true};
    std::unique_ptr<pc::BaseMenuBar> _menuBar;
    std::unique_ptr<pc::KeyboardInteractionLayer> _keys;
    std::vector<pc::ScopedConnection> _keyActions;
};

}  // namespace controller_scene
