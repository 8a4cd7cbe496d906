#pragma once

#include <list>
#include <mutex>

#include "common/libs/stdlib-classic/util/Function.h"

namespace lumo {
namespace util {

// Argument-less callbacks, newest first. Slots run outside the lock, so a slot
// may connect or disconnect on the same signal.
class Signal0 {
public:
    Signal0() = default;
    Signal0(const Signal0&) = delete;
    Signal0& operator=(const Signal0&) = delete;

    // Calling the returned connection removes the slot again.
    Function0<void> connect(const Function0<void>& slot);
    // A slot that throws ends the emission; the exception reaches the caller.
    void emit() const;
    bool empty() const;
    void setDebugName(const char*) {}

private:
    typedef std::list<Function0<void>> Slots;

    void disconnect(Slots::iterator position);

    mutable std::mutex _mutex;
    Slots _slots;
};

void signalDebugEnable();
void signalDebugDisable();
bool isSignalDebugEnable();

}  // namespace util
}  // namespace lumo
