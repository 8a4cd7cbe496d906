#pragma once

#include <cstddef>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"

namespace lumo::plugin_common {

// How a filter module subscribes to one on-image parameter without knowing its control: each
// field takes the subscriber's slot and returns the connection made on the parameter. The
// fields refer to the parameter itself, so a bundle is valid only while its control lives.
using ValueSlot = util::Function1<void, float>;
using BracketSlot = util::Function0<void>;
using ConnectValue = util::Function1<util::Connection, ValueSlot>;
using ConnectBracket = util::Function1<util::Connection, BracketSlot>;

template <size_t N>
struct OverlayParameterSignals;

template <>
struct OverlayParameterSignals<1> {
    ConnectValue connectValueChanged;
    ConnectBracket connectChangeStarted;
    ConnectBracket connectChangeFinished;
};

template <>
struct OverlayParameterSignals<2> {
    ConnectValue connectValueChanged0;
    ConnectValue connectValueChanged1;
    ConnectBracket connectChangeStarted;
    ConnectBracket connectChangeFinished;
};

namespace overlay_signals_detail {

template <size_t N>
ConnectValue valueConnector(OnImageParameter<N>* p, size_t component) {
    return
        [p, component](const ValueSlot& slot) { return p->ConnectValueChanged(component, slot); };
}
template <size_t N>
ConnectBracket startConnector(OnImageParameter<N>* p) {
    return [p](const BracketSlot& slot) { return p->ConnectValueChangeStarted(slot); };
}
template <size_t N>
ConnectBracket finishConnector(OnImageParameter<N>* p) {
    return [p](const BracketSlot& slot) {
        return p->ConnectValueChangeFinished(
            [slot](const typename OnImageParameter<N>::V&) { slot(); });
    };
}

}  // namespace overlay_signals_detail

inline OverlayParameterSignals<1> signalsOf(const OnImageParameter<1>::Ptr& p) {
    using namespace overlay_signals_detail;
    return {valueConnector<1>(p.get(), 0), startConnector<1>(p.get()), finishConnector<1>(p.get())};
}

inline OverlayParameterSignals<2> signalsOf(const OnImageParameter<2>::Ptr& p) {
    using namespace overlay_signals_detail;
    return {valueConnector<2>(p.get(), 0), valueConnector<2>(p.get(), 1),
            startConnector<2>(p.get()), finishConnector<2>(p.get())};
}

}  // namespace lumo::plugin_common
