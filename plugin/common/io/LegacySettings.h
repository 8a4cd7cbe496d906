#pragma once

#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

// Converts the options that older product versions stored as integers into the names of
// their enumerations; keys of another type and values outside an option's list stay as they
// are. A null configuration does nothing.
void upgradeLegacySettings(Configuration* configuration);

}  // namespace lumo::plugin_common
