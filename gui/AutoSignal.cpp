/*
 * Tells the AutoSignal templates whether the calling thread may touch slots directly; without an
 * application it may.
 */
#include "gui/AutoSignal.h"

namespace lumo::gui::AutoSignal_Detail_ {

bool destructorCheck() {
    return isGuiThreadOrNoApplication();
}

bool mayEmitDirectly(int threadMode) {
    if (!hasApplication()) {
        return true;
    }
    return threadMode != 1 && application()->isGuiThread();
}

}  // namespace lumo::gui::AutoSignal_Detail_
