#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/host_integration/photoshop/BasePluginConstantsStore.h"

namespace lumo::testapp {

// The test product's constants: a stand-alone application, outside every host, with its own
// settings folder beside the suite's.
class TestAppConstants : public photoshop::BasePluginConstantsStore {
public:
    TestAppConstants();
    // A new store, registered as the process's; the caller keeps it for the run.
    static util::SharedPtr<plugin_common::PluginConstantsStore> create();

    bool isPhotoshop() const override { return false; }
    bool isStandalone() const override { return true; }
};

}  // namespace lumo::testapp
