#include "plugin/common/base/PluginConstantsStore.h"

#include "common/libs/stdlib/debug/Report.h"
#include "plugin/common/io/ProductFacts.h"
#include "plugin/common/io/SettingsLocations.h"
#include "plugin/common/io/SharedConfigFile.h"

namespace lumo::plugin_common {

PluginConstantsStore::~PluginConstantsStore() = default;

std::pair<int, int> PluginConstantsStore::windowMinSize() const {
    return {976, 600};
}

PluginConstantsStore::String PluginConstantsStore::orvaneVersion() const {
    const SharedConfigFile suite(SharedConfigFile::ReadOnly);
    const String version = suite.getPropertyAsString(String("Installer", text::MrmStatic),
                                                     String("Version", text::MrmStatic), String());
    if (version.empty()) {
        LUMO_FAIL("!orvaneVersion.empty()");
    }
    return version;
}

util::SharedPtr<PluginConstantsStore> PluginConstantsStore::storeInstance(
    const util::SharedPtr<PluginConstantsStore>& newInstance) {
    if (newInstance) {
        setSettingsLocations({newInstance->PLUGINUSERFILESPATH(), newInstance->MAINCONFIGFILENAME(),
                              newInstance->ORVAFILEPATH(), newInstance->ORVACONFIGFILENAME()});
        setProductFacts({newInstance->isPhotoshop(), "Corvia " + newInstance->PLUGINEDITIONNAME() +
                                                         " " + newInstance->VERSION()});
    }
    return WeakSingleton<PluginConstantsStore>::storeInstance(newInstance);
}

}  // namespace lumo::plugin_common
