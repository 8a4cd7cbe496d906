#pragma once

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"

namespace lumo::util {

// The weak-instance convention of process singletons: whoever creates the object owns it through
// a SharedPtr and stores it here; everybody else gets a strong pointer while the owner keeps it
// alive. A class T derives from WeakSingleton<T>. Two threads storing at once is not supported.
template <class T>
class WeakSingleton {
public:
    // Stores the instance (a null one is reported and nothing is stored); returns the living one.
    static SharedPtr<T> storeInstance(const SharedPtr<T>& newInstance) {
        LUMO_ASSERT(newInstance);
        return _store(newInstance);
    }

    // The living instance, or null when there is none or its owner has released it.
    static SharedPtr<T> getInstance() { return _store(SharedPtr<T>()); }

    // Takes `candidate` as the instance when its object lives and is not the stored one; returns
    // the stored weak reference.
    static WeakSharedPtr<T> Instance(const WeakSharedPtr<T>& candidate = WeakSharedPtr<T>()) {
        WeakSharedPtr<T>& instance = _instance();
        const SharedPtr<T> alive = candidate.lock();
        if (alive && &candidate != &instance) {
            instance = candidate;
        }
        return instance;
    }

protected:
    // A second living instance is reported and replaces the first in the weak reference; the
    // first lives on as long as its owners hold it.
    static SharedPtr<T> _store(const SharedPtr<T>& newInstance) {
        WeakSharedPtr<T>& instance = _instance();
        if (newInstance) {
            if (instance.lock()) {
                LUMO_FAIL("!_instance.lock()");
            }
            instance = WeakSharedPtr<T>(newInstance);
        }
        return instance.lock();
    }

private:
    static WeakSharedPtr<T>& _instance() {
        static WeakSharedPtr<T> s_instance;
        return s_instance;
    }
};

}  // namespace lumo::util
