#pragma once

#include <cstring>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SerializationTraits.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::util {

namespace value_detail {
// Traits may refuse values (a parameter refuses numbers that are not finite) through a static
// `storable`; traits without one accept every value.
template <class Traits, class T, class = void>
struct Storable {
    static bool check(const T&) { return true; }
};
template <class Traits, class T>
struct Storable<Traits, T, std::void_t<decltype(Traits::storable(std::declval<const T&>()))>> {
    static bool check(const T& v) { return Traits::storable(v); }
};
}  // namespace value_detail

// An observable value of the user-interface state or of a parameter: a real change is announced
// before and after the store; setting the present value does nothing. Values do not lock.
class ValueBase {
public:
    virtual ~ValueBase() = default;

    virtual text::FastString<char> toString() const = 0;
    virtual void fromString(const text::FastString<char>& text) = 0;
    // Copies the value of `other` when it is a value of the same type; the flag is unused.
    virtual bool assignFrom(const ValueBase& other, bool flag) = 0;
    virtual bool setFrom(const ValueBase& other, bool flag) { return assignFrom(other, flag); }

    Signal0& beforeChange() { return _beforeChange; }
    Signal0& changed() { return _changed; }
    Signal0& afterChange() { return _afterChange; }

protected:
    Signal0 _beforeChange;
    Signal0 _changed;
    Signal0 _afterChange;
};

template <class T, class Traits = DefaultSerializationTraits<T>>
class Value : public ValueBase {
public:
    Value() : _value() {}
    explicit Value(const T& initial) : _value(initial) {}

    const T& get() const { return _value; }
    Signal1<T>& valueChanged() { return _valueChanged; }

    // An unordered comparison (NaN) counts as a change. The previous value lives until the change
    // has been announced, so observers never see a destroyed object. A value that the traits
    // refuse is logged and not stored.
    void set(const T& v) {
        if (!value_detail::Storable<Traits, T>::check(v)) {
            debug::log(__FILE__, __LINE__, debug::WARNING, "Value not stored: its type refuses it");
            return;
        }
        if (v == _value) {
            return;
        }
        _beforeChange.emit();
        [[maybe_unused]] T previous(std::move(_value));
        _value = v;
        _changed.emit();
        _valueChanged.emit(T(_value));
        _afterChange.emit();
    }

    text::FastString<char> toString() const override { return Traits::toString(_value); }
    void fromString(const text::FastString<char>& text) override { set(Traits::fromString(text)); }

    // Values from different loaded images have distinct type records with equal names.
    bool assignFrom(const ValueBase& other, bool) override {
        const std::type_info& otherType = typeid(other);
        const bool same =
            otherType == typeid(Value) || std::strcmp(otherType.name(), typeid(Value).name()) == 0;
        const Value* val = same ? static_cast<const Value*>(&other) : nullptr;
        if (!val) {
            LUMO_FAIL("val");
            return false;
        }
        set(val->_value);
        return true;
    }

private:
    Signal1<T> _valueChanged;
    T _value;
};

}  // namespace lumo::util
