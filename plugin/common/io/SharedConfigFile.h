#pragma once

#include <cstdint>

#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

// The suite's configuration file, shared by every product and the installer, opened for one
// use: the machine's file when the process may read and write it, else the user's. Only
// `ReadWrite` creates folders or files; it writes the file back when destroyed. A file that
// cannot be read is kept aside as ".bad" before a mode-1 open replaces it by an empty one.
class SharedConfigFile : public Configuration {
public:
    enum AccessMode : std::int32_t { ReadOnly = 0, ReadWrite = 1 };

    // Never throws: a failure leaves an empty configuration whose reads give the defaults.
    explicit SharedConfigFile(AccessMode mode);
    ~SharedConfigFile() override;

private:
    String chooseFile() const;

    AccessMode mode;
};

}  // namespace lumo::plugin_common
