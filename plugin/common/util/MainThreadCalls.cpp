/*
 * Forwards work to the process's main-thread caller, either posted or waited for.
 */
#include "plugin/common/util/MainThreadCalls.h"

#include "eos/src/Mac/MainThreadCallerRunLoop.h"

namespace lumo::gui {

util::SharedPtr<eos::CallHandle> MainThreadCaller::call(const util::Function0<void>& f) {
    return eos::mainThreadCaller()->callAsync(f);
}

void MainThreadCaller::callAndWait(const util::Function0<void>& f) {
    eos::JobBasedMainThreadCaller* caller = eos::mainThreadCaller();
    if (caller->isMainThread()) {
        // Waiting here for a posted call would block the thread that has to run it.
        f();
    } else {
        caller->call(f);
    }
}

}  // namespace lumo::gui
