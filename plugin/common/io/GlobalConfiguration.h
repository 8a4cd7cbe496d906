#pragma once

#include "common/libs/stdlib/util/WeakSingleton.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

// The product's configuration file, kept in memory for the run and written back when the
// last owner lets go. A file that cannot be read is kept aside as ".bad" and a fresh, empty
// one takes its place.
class GlobalConfiguration : public Configuration, public util::WeakSingleton<Configuration> {
public:
    // Throws the file-system exception when the product folder cannot be made.
    GlobalConfiguration();
    ~GlobalConfiguration() override;

    // A new configuration, registered as the instance and owned by the caller.
    static util::SharedPtr<Configuration> Init();
    // "INTERN"/"showDeveloperOptions" of the instance; false without one.
    static bool isDeveloperBuild();
};

}  // namespace lumo::plugin_common
