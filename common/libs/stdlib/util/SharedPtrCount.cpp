#include "common/libs/stdlib/util/SharedPtrCount.h"

#include "common/libs/stdlib/debug/Report.h"

namespace lumo::util {

bool SharedPtrCount::tryWeakLock() {
    addWeakRef();
    int seen = thread::atomicLoad(&_refCount);
    while (seen != 0) {
        const int found = thread::atomicCompareAndExchange(&_refCount, seen, seen + 1);
        if (found == seen) {
            return true;
        }
        seen = found;
    }
    releaseWeakRef();
    return false;
}

// The releaser leaves the block before it runs, so an object whose destructor drops further
// references to itself cannot run it twice.
void SharedPtrCount::runReleaser() {
    Function0<void> releaser(std::move(_releaser));
    releaser();
}

void SharedPtrCount::destroy() {
    LUMO_ASSERT(!_refCount);
    delete this;
}

}  // namespace lumo::util
