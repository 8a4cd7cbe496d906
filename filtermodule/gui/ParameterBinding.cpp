/*
 * A raw parameter pointer is paired here with a weak reference to the parameter's lifetime token,
 * so that each access first asks whether the object still exists. The forwarding methods go
 * through get() and do nothing once the parameter is gone.
 */
#include "filtermodule/gui/ParameterBinding.h"

namespace lumo::filtermodule {

void ParameterBinding::bind(ParameterBase* parameter) {
    release();
    _parameter = parameter;
    _lifetime = parameter ? parameter->lifetime() : lumo::util::WeakSharedPtr<int>();
}

ParameterBase* ParameterBinding::get() const {
    return _parameter && !_lifetime.lock().isNull() ? _parameter : nullptr;
}

void ParameterBinding::release() {
    // This has to be asked before the pointer and token are reset below, since get() answers null
    // afterwards and the old slots would stay connected.
    if (get()) {
        for (lumo::util::Connection& c : _connections) {
            if (c.connected()) {
                c.disconnect();
            }
        }
    }
    _connections.clear();
    _parameter = nullptr;
    _lifetime = lumo::util::WeakSharedPtr<int>();
}

void ParameterBinding::changeStarted() const {
    if (ParameterBase* p = get()) {
        p->changeStarted.emit();
    }
}

void ParameterBinding::changeCommitted() const {
    if (ParameterBase* p = get()) {
        p->changeCommitted.emit(p);
    }
}

void ParameterBinding::changeCancelled() const {
    if (ParameterBase* p = get()) {
        p->changeCancelled.emit();
    }
}

void ParameterBinding::setValueText(const String& text) const {
    if (ParameterBase* p = get()) {
        p->setValueText(text);
    }
}

}  // namespace lumo::filtermodule
