/*
 * Supplies the strings that identify the test product, such as its name, settings folders and
 * version, to the base constants store. The create method makes a store from them and passes it
 * through storeInstance, whose result the caller gets.
 */
#include "plugin/common/testing/TestAppConstants.h"

namespace lumo::testapp {

namespace {

// The values are matched to the fields by position, so their order matters. The window tests
// repeat the title and the settings paths, so a change here needs the same change there.
const photoshop::ProductConstants kConstants = {"Orvane Test 1",
                                                "OrvaneTestApp",
                                                "testapp",
                                                "otst1",
                                                "1.0.0.1",
                                                "/Corvia/Orvane/",
                                                "Orvane.cfg",
                                                "/Corvia/Orvane Test 1/",
                                                "OrvaneTest1.cfg",
                                                "1",
                                                "en",
                                                "standalone",
                                                "orvane-testapp",
                                                "com.corvia.orvane.testapp"};

}  // namespace

TestAppConstants::TestAppConstants() : BasePluginConstantsStore(kConstants) {}

util::SharedPtr<plugin_common::PluginConstantsStore> TestAppConstants::create() {
    return plugin_common::PluginConstantsStore::storeInstance(
        util::SharedPtr<plugin_common::PluginConstantsStore>(new TestAppConstants));
}

}  // namespace lumo::testapp
