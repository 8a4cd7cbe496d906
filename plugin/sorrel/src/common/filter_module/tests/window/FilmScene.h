#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "filtermodule/FilterModuleManager.h"
#include "gui/Widget.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/filtering/CustomIODynamicTextureMap.h"
#include "plugin/common/filtering/TextureMapHolder.h"
#include "plugin/common/gui/base/BaseSidePanel.h"
#include "plugin/common/gui/controlpoints/tests/window/ControlScene.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleFixture.h"
#include "plugin/sorrel/src/common/filter_module/tests/FilmModuleTable.h"
#include "plugin/sorrel/src/common/filtering/ImagePreprocessing.h"

// The film product's test window: the framework's window form with its side panel over a
// textured 3000 x 2000 image, and one film module of the test registry at a time, inside its
// on/off wrapper, in the filter list: its section in the side panel, its on-image controls on
// the image, its edits recorded by the undo adapter and undone by Command Z, and its pictures
// picked through the drawn file dialog into a scratch texture folder. The window tests and the
// gallery share it.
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
    // `scratch` holds the user's and the bundle's texture folders of the run.
    FilmScene(gui::WindowMac& window, gui::Widget& root, const char* shaderFolder,
              const fs::path& scratch)
        : controller(new FilmController),
          area(window, root, shaderFolder, true, controller),
          keys(&window.viewport()),
          _names(lumo::sorrel::FilterItemNameStore::create()) {
        // The preview computes on the CPU, as the headless checks do.
        lumo::filtering::GPUAutoSwitchFilter::setGPUFilteringGlobally(false);
        fs::create_directories(scratch / "user");
        fs::create_directories(scratch / "resources");
        controller->map =
            pc::createCustomIODynamicTextureMap(String((scratch / "user").string().c_str()),
                                                String((scratch / "resources").string().c_str()));
        pc::TextureMapHolder::install(controller);
        for (const film_module_test::FilmModuleEntry& entry : film_module_test::kFilmModules) {
            film_module_test::registerWrapped(registry, entry.id, entry.create);
        }
        _undo = keys.commandZPressed.connect([this] { controller->history->undo(); });
    }
    ~FilmScene() {
        _undo.disconnect();
        controller->imageAvailable.set(false);
        controller->filterModuleList.set({});
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        module = fm::IFilterModule::Ptr();
        pc::TextureMapHolder::install(nullptr);
    }
    FilmScene(const FilmScene&) = delete;
    FilmScene& operator=(const FilmScene&) = delete;

    // The image with the registry's module `id` as the filter stack: its section in the side
    // panel and its controls on the image.
    void load(const char* id) {
        controller->filterModuleList.set({});
        module = registry.createModule(String(id));
        const pc::BaseImageHandler::Ptr handler =
            handlerOf(Vec2i(kImageWidth, kImageHeight), checkerColourAt);
        handler->addInputImageData(preprocessed(*handler));
        handler->setFilterModules({module});
        controller->imageHandler.set(handler);
        controller->imageAvailable.set(true);
        controller->filterModuleList.set({module});
        wrapper().showWrappedOnImageControls();
    }

    OnOffWrapperModule& wrapper() { return static_cast<OnOffWrapperModule&>(*module); }
    // The film module inside the wrapper.
    OrlenFilterModule& film() {
        return static_cast<OrlenFilterModule&>(*wrapper().WrappedModule());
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
    fm::FilterModuleManager registry;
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
};

// The window pixel at the middle of `w`.
inline Vec middleOf(const gui::Widget& w) {
    return w.mapToViewport(Vec(w.width() / 2, w.height() / 2));
}

}  // namespace film_scene
