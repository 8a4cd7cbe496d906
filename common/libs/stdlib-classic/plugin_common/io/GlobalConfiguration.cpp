/*
 * Ties the product's settings object to its file and keeps one process-wide weak reference to it.
 * Init constructs the object, which loads or creates the file, and then registers it through
 * Instance. Since the registry does not own the object, the caller of Init must hold the result;
 * releasing the last strong reference runs the destructor, which saves.
 */
#include "common/libs/stdlib-classic/plugin_common/io/GlobalConfiguration.h"

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/eos/src/Core/SpecialFolders.h"
#include "common/libs/stdlib-classic/filesystem/FSOperations.h"
#include "common/libs/stdlib-classic/filesystem/PathText.h"
#include "common/libs/stdlib-classic/plugin_common/base/PluginConstantsStore.h"
#include "common/libs/stdlib-classic/plugin_common/base/WeakInstance.h"
#include "common/libs/stdlib-classic/plugin_common/io/UnreadableFile.h"

namespace lumo {
namespace plugin_common {

util::SharedPtr<Configuration> GlobalConfiguration::Init() {
    util::SharedPtr<Configuration> configuration(new GlobalConfiguration());
    Instance(configuration);
    return configuration;
}

util::WeakSharedPtr<Configuration> GlobalConfiguration::Instance(
    const util::WeakSharedPtr<Configuration>& candidate) {
    static util::WeakSharedPtr<Configuration> instance;
    return replaceIfLive(instance, candidate);
}

bool GlobalConfiguration::isDeveloperBuild() {
    // The strong reference keeps the object alive while the property is read.
    const util::SharedPtr<Configuration> configuration = Instance().lock();
    return configuration &&
           configuration->getPropertyAsBool("INTERN", "showDeveloperOptions", false);
}

GlobalConfiguration::GlobalConfiguration() {
    const util::SharedPtr<PluginConstantsStore> constants = PluginConstantsStore::getInstance();
    LUMO_PLUGIN_ASSERT(constants);
    if (!constants) {
        return;
    }
    const String folder = filesystem::pathJoin(eos::SpecialFolders::myPreferences(),
                                               constants->PLUGINUSERFILESPATH());
    if (!filesystem::exists(folder)) {
        filesystem::createDirectory(folder);
    }
    const String path = folder + constants->MAINCONFIGFILENAME();
    // A missing file is written at once, which also makes it the own file. An unreadable one is
    // replaced only after it was moved aside; if that fails, the path does not become the own
    // file, and the destructor does not write over it.
    if (!filesystem::exists(path)) {
        writeToFile(path, true);
    } else if (!loadFromFile(path) && keepUnreadableFileAside(path)) {
        writeToFile(path, true);
    }
}

GlobalConfiguration::~GlobalConfiguration() {
    writeToFile(true);
}

}  // namespace plugin_common
}  // namespace lumo
