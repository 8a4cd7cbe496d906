#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <list>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Bind.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::util {

// A handle to one connected slot. Copies refer to the same slot; keep exactly one copy for
// disconnecting. Destroying a connection leaves the slot connected.
class Connection {
public:
    Connection() = default;
    explicit Connection(const Function0<void>& disconnector) : _disconnector(disconnector) {}

    // Disconnecting an empty or already disconnected connection is reported and does nothing.
    void disconnect();
    bool connected() const { return static_cast<bool>(_disconnector); }

private:
    Function0<void> _disconnector;
};

// The slot list and emission shared by Signal0, Signal1 and Signal2. The mutex is held only while
// the list is read or changed, never while slots run: a slot may connect, disconnect or emit again.
template <class Slot>
class SignalBase {
public:
    SignalBase() = default;
    ~SignalBase() { pthread_mutex_destroy(&_mutex); }
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    Connection connect(const Slot& slot) {
        Lock lock(_mutex);
        _slots.push_back(slot);
        _slotCount.store(_slots.size(), std::memory_order_release);
        return Connection(bind(&SignalBase::disconnect, this, std::prev(_slots.end())));
    }

    void disconnect(typename std::list<Slot>::iterator position) {
        Lock lock(_mutex);
        _slots.erase(position);
        _slotCount.store(_slots.size(), std::memory_order_release);
    }

    bool empty() {
        Lock lock(_mutex);
        return _slots.empty();
    }

    void setDebugName(const char*) {}

protected:
    // Calls a snapshot of the slots taken under the mutex; up to 16 slots need no allocation
    // beyond the clones of their bindings. A slot that throws stops the emission.
    template <class... A>
    void emitSlots(const A&... args) {
        // A signal without slots costs one load: hot paths emit on every unit of work.
        if (_slotCount.load(std::memory_order_acquire) == 0) {
            return;
        }
        constexpr size_t kInline = 16;
        Slot inlineSnapshot[kInline];
        std::vector<Slot> heapSnapshot;
        Slot* snapshot = inlineSnapshot;
        size_t count;
        {
            Lock lock(_mutex);
            count = _slots.size();
            if (count == 0) {
                return;
            }
            if (count > kInline) {
                heapSnapshot.resize(count);
                snapshot = heapSnapshot.data();
            }
            size_t i = 0;
            for (const Slot& slot : _slots) {
                snapshot[i++] = slot;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            if (snapshot[i]) {
                snapshot[i](args...);
            }
        }
    }

private:
    class Lock {
    public:
        explicit Lock(pthread_mutex_t& mutex) : _mutex(mutex) { pthread_mutex_lock(&_mutex); }
        ~Lock() { pthread_mutex_unlock(&_mutex); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pthread_mutex_t& _mutex;
    };

    pthread_mutex_t _mutex = PTHREAD_MUTEX_INITIALIZER;
    std::list<Slot> _slots;
    std::atomic<size_t> _slotCount{0};
};

class Signal0 : public SignalBase<Function0<void>> {
public:
    void emit() { emitSlots(); }
};

template <class T>
class Signal1 : public SignalBase<Function1<void, T>> {
public:
    void emit(const T& value) { this->emitSlots(value); }
};

template <class A, class B>
class Signal2 : public SignalBase<Function2<void, A, B>> {
public:
    void emit(const A& a, const B& b) { this->emitSlots(a, b); }
};

void signalDebugEnable();
void signalDebugDisable();
bool isSignalDebugEnable();

namespace signal_detail {
template <class Owner>
void releaseSharedConnection(Connection* connection, const WeakSharedPtr<Owner>& owner) {
    if (owner.isNull() || !owner.lock().isNull()) {
        connection->disconnect();
    }
    delete connection;
}
}  // namespace signal_detail

// Ties a subscription to a shared handle: when the last reference goes the connection is
// disconnected, unless the owner of the signal (when one is given) has died with its signal.
template <class Owner>
SharedPtr<Connection> makeSharedConnection(const Connection& c, const WeakSharedPtr<Owner>& owner) {
    LUMO_ASSERT(c.connected());
    Connection* copy = new Connection(c);
    SharedPtrCount* count =
        new SharedPtrCount(bind(&signal_detail::releaseSharedConnection<Owner>, copy, owner));
    SharedPtr<Connection> shared(copy, count);
    count->releaseRef();  // the block's own first reference; `shared` holds one of its own
    return shared;
}

}  // namespace lumo::util
