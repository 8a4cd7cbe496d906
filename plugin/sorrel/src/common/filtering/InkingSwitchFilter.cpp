#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

void InkingSwitchFilter::checkInkingResult(const lumo::filtering::SharedFilter& normal,
                                           const lumo::filtering::SharedFilter& inking) {
    const int32_t activated = handleParameterIndex(String("activated"));
    const int32_t inked = handleParameterIndex(String("inking"));
    bool anyInked = false;
    for (auto it = handlesBegin(); it != handlesEnd() && !anyInked; ++it) {
        const float* a = handleParameterValues(*it, activated);
        const float* k = handleParameterValues(*it, inked);
        anyInked = a && k && a[0] == 1.0f && k[0] == 1.0f;
    }
    const lumo::filtering::SharedFilter& wanted = anyInked ? inking : normal;
    if (resultFilter() == wanted) {
        return;
    }
    setResultFilter(wanted);
    // Told after the lock is released: a slot that renders or rebuilds takes it again.
    InkingSwitchFilter* self = this;
    const uint32_t state = anyInked ? 1u : 0u;
    queueNotification(
        lumo::util::Function0<void>([self, state] { self->inkingStateChanged.emit(state); }));
}

}  // namespace sorrel
}  // namespace lumo
