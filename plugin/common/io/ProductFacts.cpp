/*
 * Holds one process-wide copy of the product facts behind a mutex, so that registration and
 * reading may happen on different threads. Readers get their own copy, which later registrations
 * leave unchanged.
 */
#include "plugin/common/io/ProductFacts.h"

#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::plugin_common {

namespace {

thread::Mutex& factsLock() {
    static thread::Mutex* mutex = new thread::Mutex;
    return *mutex;
}

ProductFacts& stored() {
    static auto* facts = new ProductFacts;
    return *facts;
}

}  // namespace

void setProductFacts(const ProductFacts& facts) {
    thread::ScopedLock<thread::Mutex> lock(factsLock());
    stored() = facts;
}

ProductFacts productFacts() {
    thread::ScopedLock<thread::Mutex> lock(factsLock());
    return stored();
}

}  // namespace lumo::plugin_common
