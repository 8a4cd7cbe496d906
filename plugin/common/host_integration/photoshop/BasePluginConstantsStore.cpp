/*
 * Answers the plugin constants of one product from its table, building a new String on each call.
 * The answer about host actions comes from a flag outside the objects, so setting it changes what
 * every store in the process reports, including those created earlier.
 */
#include "plugin/common/host_integration/photoshop/BasePluginConstantsStore.h"

#include <atomic>

namespace lumo::photoshop {

namespace {

// Atomic, so one thread may set it while another reads it.
std::atomic<bool> s_hostActionSupport{false};

// std::string needs a real pointer, so a table field read through here may be empty but not null.
BasePluginConstantsStore::String copy(const char* text) {
    return BasePluginConstantsStore::String(std::string(text));
}

}  // namespace

// Keeps a reference, not a copy: the table must outlive the store, so a temporary must not be
// passed.
BasePluginConstantsStore::BasePluginConstantsStore(const ProductConstants& constants)
    : _constants(constants) {}

util::SharedPtr<plugin_common::PluginConstantsStore> BasePluginConstantsStore::create(
    const ProductConstants& constants) {
    // The shared pointer exists before the registration, so the registered and the returned
    // pointer share one store.
    util::SharedPtr<plugin_common::PluginConstantsStore> store(
        new BasePluginConstantsStore(constants));
    storeInstance(store);
    return store;
}

void BasePluginConstantsStore::setHostActionSupport(bool supported) {
    s_hostActionSupport = supported;
}

bool BasePluginConstantsStore::isPhotoshopWithActionSupport() const {
    return s_hostActionSupport;
}

// clang-format off
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGINNAME() const { return copy(_constants.name); }
// The edition name and the window title use the same field as PLUGINNAME(), so a change to it
// shows in all three.
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGINEDITIONNAME() const { return copy(_constants.name); }
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGINNAMEINTERN() const { return copy(_constants.internalName); }
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGINPROJECTNAME() const { return copy(_constants.projectName); }
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGIN_NAME_ABBREVIATION() const { return copy(_constants.abbreviation); }
BasePluginConstantsStore::String BasePluginConstantsStore::VERSION() const { return copy(_constants.version); }
// The suite's folder and file answer here and in the next method; the product's own pair serves
// PLUGINUSERFILESPATH() and MAINCONFIGFILENAME().
BasePluginConstantsStore::String BasePluginConstantsStore::ORVAFILEPATH() const { return copy(_constants.suiteFolder); }
BasePluginConstantsStore::String BasePluginConstantsStore::ORVACONFIGFILENAME() const { return copy(_constants.suiteFile); }
BasePluginConstantsStore::String BasePluginConstantsStore::PLUGINUSERFILESPATH() const { return copy(_constants.productFolder); }
BasePluginConstantsStore::String BasePluginConstantsStore::WINTITLE() const { return copy(_constants.name); }
BasePluginConstantsStore::String BasePluginConstantsStore::MAINCONFIGFILENAME() const { return copy(_constants.productFile); }
BasePluginConstantsStore::String BasePluginConstantsStore::BUILDNUMBER() const { return copy(_constants.buildNumber); }
BasePluginConstantsStore::String BasePluginConstantsStore::LANGUAGE() const { return copy(_constants.language); }
BasePluginConstantsStore::String BasePluginConstantsStore::HOSTAPPLICATION() const { return copy(_constants.hostApplication); }
BasePluginConstantsStore::String BasePluginConstantsStore::GetStatsreportID() const { return copy(_constants.statisticsId); }
// clang-format on

}  // namespace lumo::photoshop
