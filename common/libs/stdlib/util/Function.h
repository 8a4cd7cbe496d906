#pragma once

#include <type_traits>
#include <utility>

// Small type-erased callables: four words, no virtual table. The binding lives on the heap and
// is reached through three plain function pointers chosen when it was stored; copying a
// callable clones its binding. A plain function pointer is stored in place and costs no
// allocation.

namespace lumo::util {

template <class Caller>
struct FunctionContext {
    void* _functor = nullptr;          // heap binder, or the plain function pointer itself
    Caller _caller = nullptr;          // invoke hook; null for an empty callable
    void* (*_copy)(void*) = nullptr;   // clone hook; null when _functor is copied as it is
    void (*_delete)(void*) = nullptr;  // destroy hook; null when nothing is owned
};

// Construction, copying and destruction shared by every arity.
template <class Caller>
class FunctionBase {
public:
    FunctionBase() = default;

    FunctionBase(const FunctionBase& other) { copyFrom(other); }

    FunctionBase(FunctionBase&& other) noexcept : _context(other._context) {
        other._context = FunctionContext<Caller>();
    }

    FunctionBase& operator=(const FunctionBase& other) {
        if (this != &other) {
            clear();
            copyFrom(other);
        }
        return *this;
    }

    FunctionBase& operator=(FunctionBase&& other) noexcept {
        if (this != &other) {
            clear();
            _context = other._context;
            other._context = FunctionContext<Caller>();
        }
        return *this;
    }

    ~FunctionBase() { clear(); }

    explicit operator bool() const { return _context._caller != nullptr; }

protected:
    template <class Binder>
    void storeBinder(const Binder& binder, Caller caller) {
        _context._functor = new Binder(binder);
        _context._caller = caller;
        _context._copy = &functor_copy<Binder>;
        _context._delete = &functor_delete<Binder>;
    }

    void storeFunctionPointer(void* function, Caller caller) {
        _context._functor = function;
        _context._caller = caller;
    }

    FunctionContext<Caller> _context;

private:
    template <class Binder>
    static void* functor_copy(void* binder) {
        return new Binder(*static_cast<const Binder*>(binder));
    }

    template <class Binder>
    static void functor_delete(void* binder) {
        delete static_cast<Binder*>(binder);
    }

    // On a throwing clone the target stays empty.
    void copyFrom(const FunctionBase& other) {
        void* functor = other._context._copy ? other._context._copy(other._context._functor)
                                             : other._context._functor;
        _context = other._context;
        _context._functor = functor;
    }

    void clear() {
        if (_context._delete) {
            _context._delete(_context._functor);
        }
        _context = FunctionContext<Caller>();
    }
};

// The implementation behind Function0, Function1 and Function2: arguments always reach the hook
// by const reference.
template <class R, class... Args>
class FunctionN : public FunctionBase<R (*)(void*, const Args&...)> {
    using Caller = R (*)(void*, const Args&...);
    using Base = FunctionBase<Caller>;

    template <class B>
    using IfBinder = std::enable_if_t<!std::is_base_of_v<FunctionN, std::decay_t<B>> &&
                                      std::is_invocable_v<std::decay_t<B>&, const Args&...>>;

public:
    using result_type = R;

    FunctionN() = default;

    FunctionN(R (*function)(Args...)) {
        if (function) {
            this->storeFunctionPointer(reinterpret_cast<void*>(function), &static_function_caller);
        }
    }

    template <class B, class = IfBinder<B>>
    FunctionN(const B& binder) {
        this->storeBinder(binder, &functor_caller<std::decay_t<B>>);
    }

    // An empty callable calls nothing and returns a value-initialised R.
    R operator()(const Args&... args) const {
        if (!this->_context._caller) {
            return R();
        }
        return this->_context._caller(this->_context._functor, args...);
    }

private:
    static R static_function_caller(void* function, const Args&... args) {
        return reinterpret_cast<R (*)(Args...)>(function)(args...);
    }

    template <class B>
    static R functor_caller(void* binder, const Args&... args) {
        if constexpr (std::is_void_v<R>) {
            (*static_cast<B*>(binder))(args...);
        } else {
            return (*static_cast<B*>(binder))(args...);
        }
    }
};

template <class R>
class Function0 : public FunctionN<R> {
public:
    using FunctionN<R>::FunctionN;
};

template <class R, class A>
class Function1 : public FunctionN<R, A> {
public:
    using FunctionN<R, A>::FunctionN;
};

template <class R, class A, class B>
class Function2 : public FunctionN<R, A, B> {
public:
    using FunctionN<R, A, B>::FunctionN;
};

// Deletes an object through its (virtual) destructor; the releaser of shared pointers.
template <class T>
void deleteObject(T* object) {
    delete object;
}

}  // namespace lumo::util
