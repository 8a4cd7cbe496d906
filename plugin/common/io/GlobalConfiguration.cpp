/*
 * Ties the in-memory configuration to the product's file for one run: construction reads or
 * creates the file, and destruction writes it back. The settings locations must be registered
 * first, since construction throws on empty names. The singleton holds only a weak reference, so
 * the owner of the pointer from `Init` decides when the file is written.
 */
#include "plugin/common/io/GlobalConfiguration.h"

#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "plugin/common/io/SettingsLocations.h"

namespace lumo::plugin_common {

GlobalConfiguration::GlobalConfiguration() {
    const SettingsLocations locations = settingsLocations();
    requireSettingsNames(locations.productFolder, locations.productFileName);
    const String folder = filesystem::pathJoin(userPreferencesFolder(), locations.productFolder);
    if (!filesystem::exists(folder)) {
        filesystem::createDirectories(folder);
    }
    // Plain concatenation relies on the registered folder ending in "/".
    const String file = folder + locations.productFileName;
    if (!filesystem::exists(file)) {
        writeToFile(file, true);
    } else if (!loadFromFile(file) && keepUnreadableFileAside(file)) {
        writeToFile(file, true);
    }
}

GlobalConfiguration::~GlobalConfiguration() {
    // A product file that could not be kept aside is not bound: nothing overwrites it.
    if (!getPath().empty()) {
        writeToFile(true);
    }
}

util::SharedPtr<Configuration> GlobalConfiguration::Init() {
    util::SharedPtr<Configuration> configuration(new GlobalConfiguration());
    Instance(util::WeakSharedPtr<Configuration>(configuration));
    return configuration;
}

bool GlobalConfiguration::isDeveloperBuild() {
    // The strong reference keeps the configuration alive during the read.
    const util::SharedPtr<Configuration> configuration = Instance().lock();
    return configuration &&
           configuration->getPropertyAsBool(String("INTERN", text::MrmStatic),
                                            String("showDeveloperOptions", text::MrmStatic), false);
}

}  // namespace lumo::plugin_common
