#pragma once

#include "imaging/ImageData.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/filtering/WorkingColorSpaceManager.h"
#include "plugin/common/gui/PreviewMode.h"
#include "plugin/common/gui/helpsystem/widget_registry.h"
#include "plugin/common/gui/tests/GuiTestKit.h"
#include "plugin/common/imagehandler/BaseImageHandler.h"

// What the tests of the edit pane and of the widgets around it share: a loaded image handler
// and the controller state the pane needs.
namespace pane_test_kit {

namespace pc = lumo::plugin_common;

// A handler over an 8-bit RGB ramp loaded from `path`.
inline pc::BaseImageHandler::Ptr handlerFor(
    int width, int height, const char* path = "/photos/dunes.tif",
    const lumo::util::SharedPtr<lumo::imgio::ImageMetaData>& metaData =
        lumo::util::SharedPtr<lumo::imgio::ImageMetaData>()) {
    auto data = lumo::imaging::ImageData<uint8_t, 3>::create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < 3; ++c) {
                data->pixel(x, y)[c] = uint8_t((x + y) & 0xff);
            }
        }
    }
    const auto loaded = pc::ImageLoadResult::Ptr(new pc::ImageLoadResult(
        pc::BaseImageHandler::String(path), lumo::imaging::Image::create(data), metaData,
        lumo::icc::ColorProfile::Ptr()));
    return pc::BaseImageHandler::Ptr(
        new pc::BaseImageHandler(loaded, lumo::math::Vec2i(1280, 800), 1.0, 1.0));
}

// The panel fixture with a working-space manager, a widget registry and the default preview
// mode, which a pane needs before it is built.
class PaneTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        manager = pc::WorkingColorSpaceManager::create();
        manager->setUseInputAsWorkingColorSpace(true);
        registry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>(new pc::WidgetRegistry);
        controller->widgetRegistry = registry;
        controller->previewMode.set(pc::PreviewMode::defaultPreviewMode());
    }
    void TearDown() override {
        controller->imageHandler.set(pc::BaseImageHandler::Ptr());
        registry = lumo::util::SharedPtr<pc::WidgetRegistryInterface>();
        manager = pc::WorkingColorSpaceManager::Ptr();
        PanelTest::TearDown();
    }

    pc::WorkingColorSpaceManager::Ptr manager;
    lumo::util::SharedPtr<pc::WidgetRegistryInterface> registry;
};

}  // namespace pane_test_kit
