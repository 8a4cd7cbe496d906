/*
 * Chooses which of two filters a combined filter shows, depending on its handles.
 * checkInkingResult asks anyHandleInked for the state, and only if the wanted filter is not yet
 * the result does it set it and queue the signal.
 */
#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"

namespace lumo {
namespace sorrel {

using String = lumo::filtering::FilterData::String;

bool anyHandleInked(const lumo::filtering::FilterData& data) {
    const int32_t activated = data.handleParameterIndex(String("activated"));
    const int32_t inked = data.handleParameterIndex(String("inking"));
    for (auto it = data.handlesBegin(); it != data.handlesEnd(); ++it) {
        const float* a = data.handleParameterValues(*it, activated);
        const float* k = data.handleParameterValues(*it, inked);
        // Both values must be 1 on the same handle; one activated point and another inked one do
        // not count together. A null value pointer counts as not set.
        if (a && k && a[0] == 1.0f && k[0] == 1.0f) {
            return true;
        }
    }
    return false;
}

void InkingSwitchFilter::checkInkingResult(const lumo::filtering::SharedFilter& normal,
                                           const lumo::filtering::SharedFilter& inking) {
    const bool anyInked = anyHandleInked(*this);
    const lumo::filtering::SharedFilter& wanted = anyInked ? inking : normal;
    if (resultFilter() == wanted) {
        return;
    }
    setResultFilter(wanted);
    // Told after the lock is released: a slot that renders or rebuilds takes it again.
    InkingSwitchFilter* self = this;
    // The state is captured by value, so the signal reports this change even if the handles change
    // again before it is delivered.
    const uint32_t state = anyInked ? 1u : 0u;
    queueNotification(
        lumo::util::Function0<void>([self, state] { self->inkingStateChanged.emit(state); }));
}

}  // namespace sorrel
}  // namespace lumo
