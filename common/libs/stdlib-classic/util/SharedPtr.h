#pragma once

#include <cstddef>

#include "common/libs/stdlib-classic/assert/Assert.h"
#include "common/libs/stdlib-classic/util/SharedPtrCount.h"

namespace lumo {
namespace util {

template <typename T>
void deleteObject(T* object) {
    delete object;
}

// Shared ownership with a separately allocated count block.
template <typename T>
class SharedPtr {
public:
    SharedPtr() : _object(nullptr), _count(nullptr) {}
    SharedPtr(std::nullptr_t) : SharedPtr() {}

    explicit SharedPtr(T* object)
        : _object(object),
          _count(object ? new SharedPtrCount(Function0<void>([object] { deleteObject(object); }))
                        : nullptr) {}

    // Adds one strong reference to an existing block.
    SharedPtr(T* obj, SharedPtrCount* count) : _object(obj), _count(count) {
        LUMO_ASSERT(!_count || obj);
        LUMO_ASSERT(!_count || _count->isReferenced());
        SharedPtrCount::addRef(_count);
    }

    SharedPtr(const SharedPtr& other) : _object(other._object), _count(other._count) {
        SharedPtrCount::addRef(_count);
    }

    template <typename U>
    SharedPtr(const SharedPtr<U>& other) : _object(other.get()), _count(other.count()) {
        SharedPtrCount::addRef(_count);
    }

    ~SharedPtr() { SharedPtrCount::releaseRef(_count); }

    SharedPtr& operator=(const SharedPtr& other) {
        if (_count != other._count || _object != other._object) {
            SharedPtrCount::releaseRef(_count);
            _object = other._object;
            _count = other._count;
            SharedPtrCount::addRef(_count);
        }
        return *this;
    }

    void reset() { *this = SharedPtr(); }

    T* get() const { return _object; }
    SharedPtrCount* count() const { return _count; }
    T* operator->() const {
        LUMO_ASSERT(_object);
        return _object;
    }
    T& operator*() const {
        LUMO_ASSERT(_object);
        return *_object;
    }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const SharedPtr& other) const { return _object == other._object; }
    bool operator!=(const SharedPtr& other) const { return _object != other._object; }

private:
    T* _object;
    SharedPtrCount* _count;
};

// A strong pointer to the same object as another type, or empty when the cast fails.
template <typename T, typename U>
SharedPtr<T> dynamicPointerCast(const SharedPtr<U>& from) {
    T* object = dynamic_cast<T*>(from.get());
    return object ? SharedPtr<T>(object, from.count()) : SharedPtr<T>();
}

// Observes a shared object without keeping it alive.
template <typename T>
class WeakSharedPtr {
public:
    WeakSharedPtr() : _object(nullptr), _count(nullptr) {}

    WeakSharedPtr(const SharedPtr<T>& strong) : _object(strong.get()), _count(strong.count()) {
        SharedPtrCount::addWeakRef(_count);
    }

    WeakSharedPtr(const WeakSharedPtr& other) : _object(other._object), _count(other._count) {
        SharedPtrCount::addWeakRef(_count);
    }

    ~WeakSharedPtr() { SharedPtrCount::releaseWeakRef(_count); }

    WeakSharedPtr& operator=(const WeakSharedPtr& other) {
        SharedPtrCount::addWeakRef(other._count);
        SharedPtrCount::releaseWeakRef(_count);
        _object = other._object;
        _count = other._count;
        return *this;
    }

    WeakSharedPtr& operator=(const SharedPtr<T>& strong) { return *this = WeakSharedPtr(strong); }

    // Identity only: the object may be gone.
    bool refersTo(const T* object) const { return _object == object; }

    // A strong pointer while the object lives, else an empty one.
    SharedPtr<T> lock() const {
        if (!_count || !_count->tryWeakLock()) {
            return SharedPtr<T>();
        }
        SharedPtr<T> strong(_object, _count);
        // The constructor added a reference on top of the one tryWeakLock took.
        _count->releaseRef();
        return strong;
    }

private:
    T* _object;
    SharedPtrCount* _count;
};

}  // namespace util
}  // namespace lumo
