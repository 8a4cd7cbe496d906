#pragma once

#include "common/libs/stdlib/thread/Condition.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "eos/src/Core/RunLoop.h"

namespace lumo::eos {

// The loop of a thread without a display: sleeps on a condition variable.
class ConditionRunLoop : public RunLoop {
protected:
    void waitForEvents(double timeoutSeconds) override;
    void postWakeUp() override;

private:
    thread::Mutex _wakeMutex;
    thread::ConditionVariable _wake;
    bool _woken = false;
};

}  // namespace lumo::eos
