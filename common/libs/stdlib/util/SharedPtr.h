#pragma once

#include <type_traits>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/util/Bind.h"
#include "common/libs/stdlib/util/SharedPtrCount.h"

namespace lumo::util {

template <class T>
class WeakSharedPtr;

// Shared ownership of an object that carries no count of its own. Two words: the object and a
// separately allocated count block; copying costs two atomic increments and no lock. An object
// that hands out pointers to itself keeps a WeakSharedPtr `_selfRef` and locks it; it must never
// wrap itself in a second SharedPtr from the raw pointer.
template <class T>
class SharedPtr {
    template <class U>
    using IfConvertible = std::enable_if_t<std::is_convertible_v<U*, T*>>;

public:
    using element_type = T;

    SharedPtr() = default;

    // Takes ownership: the object is deleted (through its virtual destructor) when the last
    // strong reference goes. A null pointer gets a block too, whose releaser does nothing.
    explicit SharedPtr(T* object)
        : _object(object),
          _count(new SharedPtrCount(Function0<void>(
              bind_f_x_t<bind_f1_t<void, T*>, void, T*>{{&deleteObject<T>}, object}))) {}

    // Shares an existing block (casts, related pointers into one object).
    SharedPtr(T* object, SharedPtrCount* count) : _object(object), _count(count) {
        LUMO_ASSERT(!_count || object);
        LUMO_ASSERT(!_count || _count->isReferenced());
        SharedPtrCount::addRef(_count);
    }

    SharedPtr(const SharedPtr& other) : _object(other._object), _count(other._count) {
        SharedPtrCount::addRef(_count);
    }

    SharedPtr(SharedPtr&& other) noexcept : _object(other._object), _count(other._count) {
        other._object = nullptr;
        other._count = nullptr;
    }

    template <class U, class = IfConvertible<U>>
    SharedPtr(const SharedPtr<U>& other) : SharedPtr(other._object, other._count) {}

    ~SharedPtr() { SharedPtrCount::releaseRef(_count); }

    // The new reference is taken before the old one goes, so a source that only the old object
    // kept alive stays valid.
    SharedPtr& operator=(const SharedPtr& other) {
        if (this != &other) {
            SharedPtr(other).swap(*this);
        }
        return *this;
    }

    SharedPtr& operator=(SharedPtr&& other) noexcept {
        SharedPtr(std::move(other)).swap(*this);
        return *this;
    }

    void swap(SharedPtr& other) noexcept {
        std::swap(_object, other._object);
        std::swap(_count, other._count);
    }

    bool isNull() const { return _count == nullptr; }
    // The only strong reference to its object.
    bool unique() const { return _count && _count->referenceCount() == 1; }
    explicit operator bool() const { return _object != nullptr; }

    T* get() const { return _object; }
    T& operator*() const { return *_object; }
    T* operator->() const { return _object; }

    // Down-casts by the object's dynamic type, sharing the count; null when it is of another class.
    template <class U>
    SharedPtr<U> dynamic_cast_to() const {
        U* object = dynamic_cast<U*>(_object);
        return object ? SharedPtr<U>(object, _count) : SharedPtr<U>();
    }

    template <class U>
    SharedPtr<U> static_cast_to() const {
        return SharedPtr<U>(static_cast<U*>(_object), _count);
    }

    SharedPtrCount* count() const { return _count; }

private:
    template <class U>
    friend class SharedPtr;
    friend class WeakSharedPtr<T>;

    struct Adopt {};
    // Takes over a reference that the caller already holds on `count`.
    SharedPtr(T* object, SharedPtrCount* count, Adopt) : _object(object), _count(count) {}

    T* _object = nullptr;
    SharedPtrCount* _count = nullptr;
};

template <class T, class U>
bool operator==(const SharedPtr<T>& a, const SharedPtr<U>& b) {
    return a.get() == b.get();
}
template <class T, class U>
bool operator!=(const SharedPtr<T>& a, const SharedPtr<U>& b) {
    return a.get() != b.get();
}
template <class T, class U>
bool operator<(const SharedPtr<T>& a, const SharedPtr<U>& b) {
    return a.get() < b.get();
}

template <class U, class T>
SharedPtr<U> dynamicPointerCast(const SharedPtr<T>& p) {
    return p.template dynamic_cast_to<U>();
}

template <class U, class T>
SharedPtr<U> dynamic_ptr_cast(const SharedPtr<T>& p) {
    return p.template dynamic_cast_to<U>();
}

}  // namespace lumo::util
