#include "common/libs/stdlib/util/Signal.h"

namespace lumo::util {

void Connection::disconnect() {
    if (!_disconnector) {
        LUMO_FAIL("_disconnector");
        return;
    }
    _disconnector();
    _disconnector = Function0<void>();
}

void signalDebugEnable() {}
void signalDebugDisable() {}
bool isSignalDebugEnable() {
    return false;
}

}  // namespace lumo::util
