/*
 * Wires three inner filters into one combined filter: a set-up stage whose parameter image feeds
 * both the control-point blend and the ink mask, one of which is the result. Handle changes may
 * swap that result, while two on/off parameters may bypass it in favour of source 0. The overrides
 * call the base class before they choose the output, and listeners hear of a swap through a queued
 * notification.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointWrapper.h"

#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaControlPointParameterSetupFilter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BrisaInkingFilter.h"
#include "plugin/sorrel/src/common/filtering/InkingSwitchFilter.h"

namespace lumo {
namespace brisa {

using lumo::filtering::Filter;
using String = lumo::filtering::FilterData::String;

BrisaControlPointWrapper::BrisaControlPointWrapper(bool cacheTiles, bool inkingDisabled)
    : CombinedFilter(64, false),
      _setup(Filter::makeSharedFilter(new BrisaControlPointParameterSetupFilter(cacheTiles))),
      _controlPoints(Filter::makeSharedFilter(new BrisaControlPointFilter(cacheTiles))),
      _inking(Filter::makeSharedFilter(new BrisaInkingFilter(cacheTiles))),
      _inkingDisabled(inkingDisabled) {
    addSource(String("inputImage"));
    addSource(String("processedImage"));
    addSource(String("denoisedOriginalImage"));
    // The number is the source's place in the addSource order above, so the set-up's "inputImage"
    // is fed with "denoisedOriginalImage", not with this filter's own "inputImage".
    connectInput(_setup, String("inputImage"), 2);
    connectInput(_controlPoints, String("inputImage"), 0);
    connectInput(_controlPoints, String("processedImage"), 1);
    connectInput(_controlPoints, String("denoisedImage"), 2);
    connect(_controlPoints, String("cpParameterImage"), _setup);
    connectInput(_inking, String("processedImage"), 1);
    connectInput(_inking, String("denoisedImage"), 2);
    connect(_inking, String("cpParameterImage"), _setup);
    // Matches the initial false of _inkingShown; updateInking swaps only on a difference between
    // the two.
    setResultFilter(_controlPoints);
    for (const char* name : {"center", "diameter", "activated", "inking", "strength"}) {
        mapHandleParameter(String(name), _setup);
        mapHandleParameter(String(name), _controlPoints);
    }
    // The mask takes just the positions as handles; strengths and inked states reach it through
    // the parameter image.
    mapHandleParameter(String("center"), _inking);
    for (const char* name : {"originalWidth", "originalHeight", "baseFill"}) {
        mapParameter(String(name), _controlPoints);
    }
    mapParameter(String("baseFill"), _inking);
    const float zero = 0.0f;
    const float one = 1.0f;
    for (const char* name : {"wholeFilterDeactivated", "deactivatedDueToInking"}) {
        addParameter(String(name), 1, &zero, &zero, &one, true);
    }
}

void BrisaControlPointWrapper::handleRemoved(int64_t id, void* data) {
    CombinedFilter::handleRemoved(id, data);
    updateInking();
}

void BrisaControlPointWrapper::parameterChanged(int32_t pidx) {
    CombinedFilter::parameterChanged(pidx);
    const int32_t off = parameterIndex(String("wholeFilterDeactivated"), false);
    const int32_t bypassed = parameterIndex(String("deactivatedDueToInking"), false);
    if (pidx < 0 || (pidx != off && pidx != bypassed)) {
        return;
    }
    // Both flags must be exactly 0: with 0 and 1 the filter is inactive and source 0,
    // "inputImage", stands in for the result, while -1 withdraws that reference.
    const bool active = parameterValues(off)[0] == 0.0f && parameterValues(bypassed)[0] == 0.0f;
    setReferenceSourceIndex(active ? -1 : 0);
}

void BrisaControlPointWrapper::handleParameterChanged(int64_t id, int32_t pidx) {
    CombinedFilter::handleParameterChanged(id, pidx);
    updateInking();
}

void BrisaControlPointWrapper::updateInking() {
    const bool shown = lumo::sorrel::anyHandleInked(*this) && !_inkingDisabled;
    // Runs after any handle parameter change, so an unchanged state must neither set the result
    // again nor signal.
    if (shown == _inkingShown) {
        return;
    }
    _inkingShown = shown;
    setResultFilter(shown ? _inking : _controlPoints);
    // Told after the caller's lock is released: a slot that reads or renders takes it again.
    BrisaControlPointWrapper* self = this;
    // Captured by value, so a queued call reports the state of its own swap even if another
    // follows before it runs.
    const uint32_t state = shown ? 1u : 0u;
    queueNotification(
        lumo::util::Function0<void>([self, state] { self->inkingChanged.emit(state); }));
}

}  // namespace brisa
}  // namespace lumo
