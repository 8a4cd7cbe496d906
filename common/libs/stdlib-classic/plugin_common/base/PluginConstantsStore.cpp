/*
 * Registers the process's one constants store and supplies defaults for two of its values.
 * storeInstance and getInstance both go through _store, whose static weak reference is the sole
 * shared state: a non-empty argument replaces it, an empty one just reads it.
 */
#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/plugin_common/io/SharedConfigFile.h"

namespace lumo {
namespace plugin_common {

PluginConstantsStore::Size PluginConstantsStore::windowMinSize() const {
    return Size{976, 600};
}

PluginConstantsStore::String PluginConstantsStore::orvaneVersion() const {
    String orvaneVersion;
    {
        // The block destroys the file object before the assertion runs. A missing entry reads as
        // an empty string, which the assertion reports.
        SharedConfigFile suite(SharedConfigFile::ReadOnly);
        orvaneVersion = suite.getPropertyAsString("Installer", "Version", String());
    }
    LUMO_PLUGIN_ASSERT(!orvaneVersion.empty());
    return orvaneVersion;
}

void PluginConstantsStore::storeInstance(util::SharedPtr<PluginConstantsStore> newInstance) {
    LUMO_PLUGIN_ASSERT(newInstance);
    _store(newInstance);
}

util::SharedPtr<PluginConstantsStore> PluginConstantsStore::getInstance() {
    return _store(util::SharedPtr<PluginConstantsStore>());
}

util::SharedPtr<PluginConstantsStore> PluginConstantsStore::_store(
    util::SharedPtr<PluginConstantsStore> newInstance) {
    static util::WeakSharedPtr<PluginConstantsStore> _instance;
    if (newInstance) {
        // A new store is expected only once the previous one has died, so this check must come
        // before the assignment.
        LUMO_PLUGIN_ASSERT(!_instance.lock());
        _instance = newInstance;
    }
    return _instance.lock();
}

}  // namespace plugin_common
}  // namespace lumo
