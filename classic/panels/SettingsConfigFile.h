#pragma once

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

namespace lumo {

// The product's own settings file in the user's preferences folder, the store's
// product folder and configuration file ("Corvia/Rinmoor 2/Rinmoor2.cfg" for Rinmoor 2): loaded
// when made (created empty when missing, an unreadable one kept aside first) and written back when
// destroyed. A folder that cannot be made leaves an empty configuration bound to no file.
class SettingsConfigFile : public plugin_common::Configuration {
public:
    SettingsConfigFile();
    ~SettingsConfigFile() override;
};

}  // namespace lumo
