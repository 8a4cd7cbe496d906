#pragma once

#include <atomic>

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "gui/Application.h"

namespace lumo::gui {

namespace AutoSignal_Detail_ {
// True without an application or on the GUI thread.
bool destructorCheck();
// Whether an emission on the calling thread may call the slots at once.
bool mayEmitDirectly(int threadMode);
}  // namespace AutoSignal_Detail_

// A signal of the core library that any thread may emit while its slots, which touch widgets,
// run on the GUI thread. Thread mode 0 emits directly on the GUI thread and queues from other
// threads; mode 1 always queues. Mode 2 emits directly on the GUI thread and queues from other
// threads too: handing the emission over and blocking until it ran would deadlock whenever the
// GUI thread waits for the emitting thread. Without an application there is no GUI thread to
// hand over to, and every mode emits directly.
template <class S>
class AutoSignal {
public:
    enum ThreadMode { DirectOrQueued = 0, Queued = 1, DirectOrBlocking = 2 };

    explicit AutoSignal(int threadMode = DirectOrQueued)
        : _signal(new S), _threadMode(threadMode) {}

    ~AutoSignal() { LUMO_ASSERT(AutoSignal_Detail_::destructorCheck()); }

    AutoSignal(const AutoSignal&) = delete;
    AutoSignal& operator=(const AutoSignal&) = delete;

    template <class... A>
    void emit(const A&... args) {
        if (AutoSignal_Detail_::mayEmitDirectly(_threadMode)) {
            _signal->emit(args...);
            return;
        }
        util::WeakSharedPtr<S> weak(_signal);
        callInGuiThread([weak, args...] {
            util::SharedPtr<S> signal = weak.lock();
            if (!signal.isNull()) {
                signal->emit(args...);
            }
        });
    }

    template <class F>
    util::Connection connect(const F& slot) {
        return _signal->connect(slot);
    }

    int threadMode() const { return _threadMode; }

private:
    util::SharedPtr<S> _signal;
    int _threadMode;
};

// An AutoSignal whose notifications coalesce: any number of `notify` calls between two runs of
// the slot connected with `connectCoalesced` give one emission.
template <class S>
class CoalescingAutoSignal : public AutoSignal<S> {
public:
    using AutoSignal<S>::AutoSignal;

    template <class... A>
    void notify(const A&... args) {
        if (_pending.exchange(1) == 0) {
            this->emit(args...);
        }
    }

    template <class F>
    util::Connection connectCoalesced(const F& function) {
        std::atomic<int>* pending = &_pending;
        return this->connect([pending, function](const auto&... args) {
            pending->exchange(0);
            function(args...);
        });
    }

private:
    std::atomic<int> _pending{0};
};

}  // namespace lumo::gui
