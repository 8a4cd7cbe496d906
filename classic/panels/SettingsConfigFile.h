#pragma once

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

namespace lumo {

// Rinmoor 2's own settings file, "Corvia/Rinmoor 2/Rinmoor2.cfg" in the user's
// preferences folder: loaded when made (created empty when missing, an
// unreadable one kept aside first) and written back when destroyed. A folder
// that cannot be made leaves an empty configuration bound to no file.
class SettingsConfigFile : public plugin_common::Configuration {
public:
    SettingsConfigFile();
    ~SettingsConfigFile() override;
};

}  // namespace lumo
