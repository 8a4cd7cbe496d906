#pragma once

#include <type_traits>

// Binders: small plain values that a callable (Function.h) stores on the heap. A binder is
// called with the callable's own arguments; bound values come first.

namespace lumo::util {

// A free function of any arity, called with all arguments.
template <class R, class... P>
struct bind_fp_t {
    using result_type = R;
    R (*f)(P...);

    template <class... A>
    R operator()(A&&... args) const {
        return f(static_cast<A&&>(args)...);
    }
};

template <class R>
using bind_f0_t = bind_fp_t<R>;
template <class R, class A>
using bind_f1_t = bind_fp_t<R, A>;

// A member function; the object (a pointer or a shared pointer) is the first argument. The full
// member-function pointer is kept, so a virtual function dispatches on the object's dynamic type.
template <class R, class MF>
struct bind_mf_t {
    using result_type = R;
    MF mf;

    template <class O, class... A>
    R operator()(const O& object, A&&... args) const {
        return ((*object).*mf)(static_cast<A&&>(args)...);
    }
};

template <class R, class C>
using bind_mf1_t = bind_mf_t<R, R (C::*)()>;
template <class R, class C, class A>
using bind_mf2_t = bind_mf_t<R, R (C::*)(A)>;

// A function part F without bound values.
template <class F, class R>
struct bind_f_t {
    using result_type = R;
    F f;

    template <class... A>
    R operator()(A&&... args) const {
        return f(static_cast<A&&>(args)...);
    }
};

// F with one bound value x: F(x, args...).
template <class F, class R, class X>
struct bind_f_x_t {
    using result_type = R;
    F f;
    X x;

    template <class... A>
    R operator()(A&&... args) const {
        return f(x, static_cast<A&&>(args)...);
    }
};

// F with two bound values x and y: F(x, y, args...).
template <class F, class R, class X, class Y>
struct bind_f_xx_t {
    using result_type = R;
    F f;
    X x;
    Y y;

    template <class... A>
    R operator()(A&&... args) const {
        return f(x, y, static_cast<A&&>(args)...);
    }
};

// A binder called without the callable's arguments, for slots that ignore them.
template <class F, class R = typename F::result_type>
struct bind_t {
    using result_type = R;
    F f;

    template <class... A>
    R operator()(A&&...) const {
        return f();
    }
};

template <class F>
bind_t(F) -> bind_t<F>;

namespace bind_detail {
template <class... P>
struct First;
template <class P0, class... P>
struct First<P0, P...> {
    using type = std::decay_t<P0>;
};
template <class... P>
struct Second;
template <class P0, class P1, class... P>
struct Second<P0, P1, P...> {
    using type = std::decay_t<P1>;
};
}  // namespace bind_detail

template <class R, class... P>
bind_f_t<bind_fp_t<R, P...>, R> bind(R (*f)(P...)) {
    return {{f}};
}

template <class R, class... P, class V>
bind_f_x_t<bind_fp_t<R, P...>, R, typename bind_detail::First<P...>::type> bind(R (*f)(P...),
                                                                                const V& x) {
    return {{f}, x};
}

template <class R, class... P, class V, class W>
bind_f_xx_t<bind_fp_t<R, P...>, R, typename bind_detail::First<P...>::type,
            typename bind_detail::Second<P...>::type>
bind(R (*f)(P...), const V& x, const W& y) {
    return {{f}, x, y};
}

template <class R, class C, class... P, class O>
bind_f_x_t<bind_mf_t<R, R (C::*)(P...)>, R, O> bind(R (C::*mf)(P...), const O& object) {
    return {{mf}, object};
}

template <class R, class C, class... P, class O>
bind_f_x_t<bind_mf_t<R, R (C::*)(P...) const>, R, O> bind(R (C::*mf)(P...) const, const O& object) {
    return {{mf}, object};
}

template <class R, class C, class... P, class O, class V>
bind_f_xx_t<bind_mf_t<R, R (C::*)(P...)>, R, O, typename bind_detail::First<P...>::type> bind(
    R (C::*mf)(P...), const O& object, const V& x) {
    return {{mf}, object, x};
}

template <class R, class C, class... P, class O, class V>
bind_f_xx_t<bind_mf_t<R, R (C::*)(P...) const>, R, O, typename bind_detail::First<P...>::type> bind(
    R (C::*mf)(P...) const, const O& object, const V& x) {
    return {{mf}, object, x};
}

}  // namespace lumo::util
