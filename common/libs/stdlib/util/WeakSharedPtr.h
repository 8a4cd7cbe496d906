#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::util {

// Observes an object owned by SharedPtr without keeping it alive; lock() yields a strong pointer
// while the object lives and a null one afterwards.
template <class T>
class WeakSharedPtr {
    template <class U>
    using IfConvertible = std::enable_if_t<std::is_convertible_v<U*, T*>>;

public:
    WeakSharedPtr() = default;

    template <class U, class = IfConvertible<U>>
    WeakSharedPtr(const SharedPtr<U>& p) : _object(p.get()), _count(p.count()) {
        SharedPtrCount::addWeakRef(_count);
    }

    WeakSharedPtr(const WeakSharedPtr& other) : _object(other._object), _count(other._count) {
        SharedPtrCount::addWeakRef(_count);
    }

    template <class U, class = IfConvertible<U>>
    WeakSharedPtr(const WeakSharedPtr<U>& other) : _object(other._object), _count(other._count) {
        SharedPtrCount::addWeakRef(_count);
    }

    WeakSharedPtr(WeakSharedPtr&& other) noexcept : _object(other._object), _count(other._count) {
        other._object = nullptr;
        other._count = nullptr;
    }

    ~WeakSharedPtr() { SharedPtrCount::releaseWeakRef(_count); }

    WeakSharedPtr& operator=(const WeakSharedPtr& other) {
        if (this != &other) {
            WeakSharedPtr(other).swap(*this);
        }
        return *this;
    }

    WeakSharedPtr& operator=(WeakSharedPtr&& other) noexcept {
        WeakSharedPtr(std::move(other)).swap(*this);
        return *this;
    }

    void swap(WeakSharedPtr& other) noexcept {
        std::swap(_object, other._object);
        std::swap(_count, other._count);
    }

    bool isNull() const { return _count == nullptr; }

    // The count block, the identity of the observed object even after it went.
    SharedPtrCount* count() const { return _count; }

    bool operator==(const WeakSharedPtr& other) const { return _count == other._count; }
    bool operator!=(const WeakSharedPtr& other) const { return _count != other._count; }

    SharedPtr<T> lock() const {
        if (_count && _count->tryWeakLock()) {
            return SharedPtr<T>(_object, _count, typename SharedPtr<T>::Adopt());
        }
        return SharedPtr<T>();
    }

private:
    template <class U>
    friend class WeakSharedPtr;

    T* _object = nullptr;
    SharedPtrCount* _count = nullptr;
};

}  // namespace lumo::util
