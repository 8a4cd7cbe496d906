#pragma once

namespace lumo {
namespace gpu {

// Runs a step when the scope ends, on return or while an exception passes; the
// GL probes restore bindings and delete their objects with it.
template <class F>
class OnExit {
public:
    explicit OnExit(F step) : _step(step) {}
    ~OnExit() { _step(); }
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F _step;
};

}  // namespace gpu
}  // namespace lumo
