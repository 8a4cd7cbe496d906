#pragma once

#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

namespace lumo {
namespace plugin_common {

// The suite's shared settings file "Orvane.cfg" in "/Corvia/Orvane/": the
// machine's copy when the process may read and write it, else the user's.
// Opened for one task; a ReadWrite object writes its content back when it
// goes. File problems never reach the caller.
class SharedConfigFile : public Configuration {
public:
    enum AccessMode : std::int32_t {
        ReadOnly = 0,
        // Creates missing folders and the file, and writes on destruction.
        ReadWrite = 1,
    };

    explicit SharedConfigFile(AccessMode mode);
    ~SharedConfigFile() override;

private:
    AccessMode _mode;
};

}  // namespace plugin_common
}  // namespace lumo
