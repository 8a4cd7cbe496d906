/*
 * Wraps std::function for zero, one and two arguments in value types whose call operator is const.
 * The converting constructors are implicit, so a lambda can be passed directly where one of these
 * types is expected. Calling an empty one throws std::bad_function_call.
 */
#pragma once

#include <functional>
#include <utility>

namespace lumo {
namespace util {

// Callable values: copies copy the bound callable, an empty one tests false.
template <typename R>
class Function0 {
public:
    Function0() = default;
    template <typename F>
    Function0(F f) : _f(std::move(f)) {}

    R operator()() const { return _f(); }
    explicit operator bool() const { return static_cast<bool>(_f); }

private:
    std::function<R()> _f;
};

template <typename R, typename A>
class Function1 {
public:
    Function1() = default;
    template <typename F>
    Function1(F f) : _f(std::move(f)) {}

    // The argument is copied on its way through unless A is itself a reference type.
    R operator()(A a) const { return _f(a); }
    explicit operator bool() const { return static_cast<bool>(_f); }

private:
    std::function<R(A)> _f;
};

template <typename R, typename A, typename B>
class Function2 {
public:
    Function2() = default;
    template <typename F>
    Function2(F f) : _f(std::move(f)) {}

    R operator()(A a, B b) const { return _f(a, b); }
    explicit operator bool() const { return static_cast<bool>(_f); }

private:
    std::function<R(A, B)> _f;
};

}  // namespace util
}  // namespace lumo
