#pragma once

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

namespace lumo {
namespace plugin_common {

// The product's own settings file ("/Corvia/<product>/<product>.cfg" below the
// user's preferences folder), loaded or created on construction and written
// back on destruction. Needs the constants store.
class GlobalConfiguration : public Configuration {
public:
    // Makes the product file, registers it and returns the only strong reference.
    static util::SharedPtr<Configuration> Init();
    // Registers a live candidate that is not the registered object already;
    // returns the registered reference.
    static util::WeakSharedPtr<Configuration> Instance(
        const util::WeakSharedPtr<Configuration>& candidate = util::WeakSharedPtr<Configuration>());
    // "INTERN"/"showDeveloperOptions" of the live product file; false without one.
    static bool isDeveloperBuild();

    GlobalConfiguration();
    ~GlobalConfiguration() override;
};

}  // namespace plugin_common
}  // namespace lumo
