/*
 * Installs a recording controller as the shared instance, so code that finds its factory through
 * ApplicationController::getInstance() receives the one in productFactory. That is a plain
 * BaseFactory until a test replaces it.
 */
#pragma once

#include <memory>

#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/gui/tests/GuiTestKit.h"

namespace app_testing {

namespace pc = lumo::plugin_common;

// The panel fixture whose controller hands out a factory of the test's choice.
class FactoryController : public gui_test_kit::RecordingController {
public:
    pc::BaseFactory* factory() override { return productFactory.get(); }
    std::unique_ptr<pc::BaseFactory> productFactory{new pc::BaseFactory};
};

class AppTest : public gui_test_kit::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>();
        factoryController = new FactoryController;
        // `controller` and `factoryController` point at the same object, whose ownership goes to
        // controllerRef on the next line.
        controller = factoryController;
        controllerRef = lumo::util::SharedPtr<pc::ApplicationController>(factoryController);
        pc::ApplicationController::setInstance(controllerRef);
    }

    FactoryController* factoryController = nullptr;
};

}  // namespace app_testing
