/*
 * Retires a timer handle: cancel() copies the callable under the mutex but runs it unlocked,
 * because stopping the timer leads back into deactivate(), which locks it too.
 */
#include "gui/TimerHandleObj.h"

namespace lumo::gui {

void TimerHandleObj::deactivate() {
    util::Function0<void> dropped;
    std::lock_guard<std::mutex> lock(_cancelMutex);
    _id = -1;
    std::swap(dropped, _cancel);
}

void TimerHandleObj::cancel() {
    if (!isActive()) {
        return;
    }
    util::Function0<void> cancel;
    {
        std::lock_guard<std::mutex> lock(_cancelMutex);
        cancel = _cancel;
    }
    cancel();
    deactivate();
}

}  // namespace lumo::gui
