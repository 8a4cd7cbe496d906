#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::plugin_common {

// A subscription that ends when the last copy of its handle goes. Holders keep these in
// vectors, so that destroying the holder disconnects every slot it connected.
using ScopedConnection = util::SharedPtr<util::Connection>;

inline ScopedConnection scoped(const util::Connection& connection) {
    return util::makeSharedConnection(connection, util::WeakSharedPtr<util::Connection>());
}

}  // namespace lumo::plugin_common
