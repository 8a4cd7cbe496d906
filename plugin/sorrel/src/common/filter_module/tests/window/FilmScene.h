#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "gui/Widget.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/common/gui/SeparatorLine.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_list_controller.h"
#include "plugin/sorrel/src/common/filter_module/filter_module_manager.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"
#include "plugin/sorrel/src/common/filtering/TextureEffectModels.h"

// The film product's test window: the framework's window form with its side panel over a
// textured 3000 x 2000 image, and the product's registry of its twenty modules, each inside its
// on/off wrapper: one module at a time or the whole camera of twenty in the filter list, their
// sections in the side panel, their on-image controls on the image, their edits recorded by the
// undo adapter and undone by Command Z, the product's list controller suspending the modules
// after an inking one, the textures the build made, and pictures picked through the drawn file
// dialog into a scratch texture folder. The window tests and the gallery share it.
namespace film_scene {

using namespace control_scene;
namespace fs = std::filesystem;
using lumo::sorrel::OnOffWrapperModule;
using lumo::sorrel::OrlenFilterModule;

// The test window's controller: the control factory, the history and its undo adapter, the
// application's own file dialog and the texture map over the scratch folders.
class FilmController : public ControlsController, public pc::TextureMapHolder {
public:
    pc::BaseFactory* factory() override { return &files; }
    lumo::util::SharedPtr<fm::DynamicTextureMap> textureMap() override { return map; }
    void showError(const String& text) override { errors.push_back(text.c_str()); }

    pc::BaseFactory files;
    lumo::util::SharedPtr<fm::DynamicTextureMap> map;
    std::vector<std::string> errors;
};

class FilmScene {
public:
    // `scratch` holds the user's texture folder of the run; the bundle's textures are the ones
    // the build made.
    FilmScene(gui::WindowMac& window, gui::Widget& root, const char* shaderFolder,
              const fs::path& scratch)
        : controller(new FilmController),
          area(window, root, shaderFolder, true, controller),
          keys(&window.viewport()),
          _names(lumo::sorrel::FilterItemNameStore::create()) {
        // The preview computes on the CPU, as the headless checks do.
        lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        fs::create_directories(scratch / "user");
        controller->map = pc::createCustomIODynamicTextureMap(
            String((scratch / "user").string().c_str()), String(ORVANE_SORREL_RESOURCES));
        pc::TextureMapHolder::install(controller);
        controller->filterModuleManager = registry;
        controller->filterModuleListController = list;
        // The preview follows the camera, whoever changes it.
        _follow = controller->filterModuleList.changed().connect([this] {
            if (const pc::BaseImageHandler::Ptr handler = controller->imageHandler.get()) {
                handler->setFilterModules(controller->filterModuleList.get());
            }
        });
        _undo = keys.commandZPressed.connect([this] { controller->history->undo(); });
    }
    ~FilmScene() {
        _undo.disconnect();
        controller->imageAvailable.set(false);
        controller->filterModuleList.set({});
        _follow.disconnect();
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        controller->filterModuleListController = {};
        controller->filterModuleManager = {};
        module = fm::IFilterModule::Ptr();
        pc::TextureMapHolder::install(nullptr);
    }
    FilmScene(const FilmScene&) = delete;
    FilmScene& operator=(const FilmScene&) = delete;

    // The image with the registry's module `id` as the filter stack: its section in the side
    // panel and its controls on the image.
    void load(const char* id) {
        loadCamera({id});
        wrapper().showWrappedOnImageControls();
    }
    // The image with the registry's modules `ids` in this order as the camera; `module` is the
    // first. Every module the registry cannot make fails the test.
    void loadCamera(const std::vector<std::string>& ids) {
        std::vector<fm::IFilterModule::Ptr> camera;
        for (const std::string& id : ids) {
            const fm::IFilterModule::Ptr made = registry->createModule(String(id.c_str()));
            EXPECT_TRUE(made) << id;
            if (made) {
                camera.push_back(made);
            }
        }
        showCamera(camera);
    }
    // A fresh image with `camera` as the filter stack.
    void showCamera(const std::vector<fm::IFilterModule::Ptr>& camera) {
        controller->imageAvailable.set(false);
        controller->filterModuleList.set({});
        module = camera.empty() ? fm::IFilterModule::Ptr() : camera.front();
        const pc::BaseImageHandler::Ptr handler =
            handlerOf(Vec2i(kImageWidth, kImageHeight), checkerColourAt);
        handler->addInputImageData(preprocessed(*handler));
        handler->setFilterModules(camera);
        controller->imageHandler.set(handler);
        controller->imageAvailable.set(true);
        controller->filterModuleList.set(camera);
        // As the list controller replaces a camera: the section it opens is the active filter.
        controller->expandedFilterSection.set(controller->expandedFilterSectionFor(camera));
    }
    // The camera of every module the registry offers, in its order. The texture samplers draw
    // the first dust texture the build made, as a preset gives them one.
    void loadTwentyModules() {
        std::vector<fm::IFilterModule::Ptr> camera;
        const String texture((fs::path(ORVANE_SORREL_RESOURCES) / "textures" /
                              (std::string(lumo::sorrel::dirtTextureNames[0]) + ".jpg"))
                                 .string()
                                 .c_str());
        for (const String& id : registry->registeredIds()) {
            const fm::IFilterModule::Ptr made = registry->createModule(id);
            EXPECT_TRUE(made) << id.c_str();
            if (!made) {
                continue;
            }
            if (auto* name = made->model()->getValue<String>(String("TextureFileName"))) {
                if (std::string(id.c_str()).rfind("TextureSampler", 0) == 0) {
                    name->set(texture);
                }
            }
            camera.push_back(made);
        }
        showCamera(camera);
    }

    OnOffWrapperModule& wrapper() { return static_cast<OnOffWrapperModule&>(*module); }
    OnOffWrapperModule& wrapper(size_t i) {
        return static_cast<OnOffWrapperModule&>(*controller->filterModuleList.get().at(i));
    }
    // The film module inside the wrapper.
    OrlenFilterModule& film() {
        return static_cast<OrlenFilterModule&>(*wrapper().WrappedModule());
    }
    // The film module of the camera's module `i`; null for the unprocessed image.
    OrlenFilterModule* film(size_t i) {
        return dynamic_cast<OrlenFilterModule*>(wrapper(i).WrappedModule().get());
    }
    // The camera's modules' sections, in stack order, between the panel's rules.
    std::vector<gui::Widget*> sections() {
        std::vector<gui::Widget*> all;
        for (gui::Widget* child : sidePanel()->scrolledLayout().children()) {
            if (!dynamic_cast<pc::SeparatorLine*>(child)) {
                all.push_back(child);
            }
        }
        return all;
    }
    pc::BaseSidePanel* sidePanel() {
        return dynamic_cast<pc::BaseSidePanel*>(area.form->sidePanel().get());
    }
    // The module's section: the tallest widget of the side panel's stack.
    gui::Widget* section() {
        gui::Widget* tallest = nullptr;
        for (gui::Widget* child : sidePanel()->scrolledLayout().children()) {
            if (!tallest || child->height() > tallest->height()) {
                tallest = child;
            }
        }
        return tallest;
    }
    float value(const char* name) { return film().model()->getValue<float>(String(name))->get(); }

    FilmController* controller;
    ImageAreaScene area;
    pc::KeyboardInteractionLayer keys;
    lumo::util::SharedPtr<lumo::sorrel::OrlenFilterModuleManager> registry =
        lumo::sorrel::OrlenFilterModuleManager::create();
    lumo::util::SharedPtr<lumo::sorrel::FilterModuleListController> list =
        lumo::sorrel::FilterModuleListController::create();
    fm::IFilterModule::Ptr module;

private:
    // The handler's pictures as the pre-processing reads them.
    class HandlerImages : public lumo::sorrel::PreprocessingImages {
    public:
        explicit HandlerImages(const pc::BaseImageHandler& handler) : _handler(handler) {}
        std::vector<ImagePyramid::Ptr> inputPyramids() const override {
            return _handler.getInputPyramids();
        }
        Image::Ptr largestImage() const override {
            return _handler.getInputPyramids().front()->level(0);
        }

    private:
        const pc::BaseImageHandler& _handler;
    };

    // The tile histograms the product's pre-processing gives every input size, computed for
    // the first handler: every handler of the scene shows the same image.
    const pc::InputImageData& preprocessed(const pc::BaseImageHandler& handler) {
        if (_preprocessed.empty()) {
            const lumo::sorrel::ImageInputData computed =
                lumo::sorrel::computeImagePreprocessingData(
                    HandlerImages(handler),
                    lumo::sorrel::PreprocessingProgress([](double, String) {}));
            for (const auto& [size, named] : computed) {
                for (const auto& [name, pyramid] : named) {
                    _preprocessed[Vec2i(size.first, size.second)][name.c_str()] = pyramid;
                }
            }
        }
        return _preprocessed;
    }

    lumo::util::SharedPtr<lumo::sorrel::FilterItemNameStore> _names;
    pc::InputImageData _preprocessed;
    lumo::util::Connection _undo;
    lumo::util::Connection _follow;
};

// The window pixel at the middle of `w`.
inline Vec middleOf(const gui::Widget& w) {
    return w.mapToViewport(Vec(w.width() / 2, w.height() / 2));
}

}  // namespace film_scene
