#pragma once

#include <typeinfo>

#include "common/libs/stdlib-classic/util/Function.h"

namespace lumo {
namespace util {

// The count block of a shared object: strong references, and weak references
// plus one for all strong ones together. The releaser disposes of the object
// when the last strong reference goes; the block lives until the last weak one.
class SharedPtrCount {
public:
    explicit SharedPtrCount(const Function0<void>& releaser);
    SharedPtrCount(const SharedPtrCount&) = delete;
    SharedPtrCount& operator=(const SharedPtrCount&) = delete;

    // Returns the new strong count; the static forms ignore a null block.
    int addRef();
    static int addRef(SharedPtrCount* count);
    void addWeakRef();
    static void addWeakRef(SharedPtrCount* count);
    void releaseRef();
    static void releaseRef(SharedPtrCount* count);
    void releaseWeakRef();
    static void releaseWeakRef(SharedPtrCount* count);
    // Takes a strong reference when the object still lives.
    bool tryWeakLock();

    bool isReferenced() const;
    int refCount() const;
    int weakCount() const;

private:
    ~SharedPtrCount() = default;
    void destroyIfUnused();

    volatile int _refCount;
    volatile int _weakCount;
    Function0<void> _releaser;
};

// Hooks of the shared-pointer registry; they do nothing in this build.
void register_shared_ptr(const void* pointer, const void* object, const std::type_info* type);
void unregister_shared_ptr(const void* pointer, const void* object);

}  // namespace util
}  // namespace lumo
