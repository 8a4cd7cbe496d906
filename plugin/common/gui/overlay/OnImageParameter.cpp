#include "plugin/common/gui/overlay/OnImageParameter.h"

#include <cmath>

#include "common/libs/stdlib/debug/Log.h"

namespace lumo::plugin_common {

namespace {

float& at(float& v, size_t) {
    return v;
}
float at(const float& v, size_t) {
    return v;
}
float& at(math::GenVec<float, 2>& v, size_t i) {
    return v[i];
}
float at(const math::GenVec<float, 2>& v, size_t i) {
    return v[i];
}

// Below the lower bound gives the lower bound, otherwise the smaller of value and upper bound.
float clampTo(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value < high ? value : high;
}

template <class V>
V uniform(float f) {
    V v;
    for (size_t i = 0; i < sizeof(V) / sizeof(float); ++i) {
        at(v, i) = f;
    }
    return v;
}

}  // namespace

float absoluteToPercentage(float value, float min, float max) {
    if (max < min) {
        LUMO_FAIL("invalid range for absolute value given");
        return 0.0f;
    }
    if (max == min) {
        return 0.0f;
    }
    return clampTo((value - min) / (max - min), 0.0f, 1.0f);
}

float percentageToAbsolute(float percentage, float min, float max) {
    if (min > max) {
        LUMO_FAIL("invalid range for absolute value given");
        return percentage;
    }
    return clampTo(min + (max - min) * percentage, min, max);
}

template <size_t N>
OnImageParameter<N>::OnImageParameter()
    : _percentage(uniform<V>(0)),
      _absolute(uniform<V>(0)),
      _min(uniform<V>(0)),
      _max(uniform<V>(1)),
      _lowerLimit(uniform<V>(0)),
      _upperLimit(uniform<V>(1)),
      _defaultPercentage(uniform<V>(0)) {}

template <size_t N>
void OnImageParameter<N>::SetPercentage(const V& value) {
    for (size_t i = 0; i < N; ++i) {
        if (std::isnan(at(value, i))) {
            LUMO_FAIL("!std::isnan(percentage)");
            continue;
        }
        const float p = clampTo(at(value, i), at(_lowerLimit, i), at(_upperLimit, i));
        if (p != at(_percentage, i)) {
            at(_percentage, i) = p;
            at(_absolute, i) = percentageToAbsolute(p, at(_min, i), at(_max, i));
            _valueChanged[i].emit(p);
        }
    }
}

template <size_t N>
void OnImageParameter<N>::SetInvertedPercentage(const V& value) {
    V inverted = value;
    for (size_t i = 0; i < N; ++i) {
        at(inverted, i) = 1.0f - clampTo(at(value, i), 0.0f, 1.0f);
    }
    SetPercentage(inverted);
}

template <size_t N>
void OnImageParameter<N>::SetAbsoluteValue(const V& value) {
    const V low = GetAbsoluteLowerLimit();
    const V high = GetAbsoluteUpperLimit();
    for (size_t i = 0; i < N; ++i) {
        if (std::isnan(at(value, i))) {
            LUMO_FAIL("!std::isnan(absolute)");
            continue;
        }
        const float a = clampTo(at(value, i), at(low, i), at(high, i));
        if (a != at(_absolute, i)) {
            at(_absolute, i) = a;
            at(_percentage, i) = absoluteToPercentage(a, at(_min, i), at(_max, i));
            _valueChanged[i].emit(at(_percentage, i));
        }
    }
}

template <size_t N>
typename OnImageParameter<N>::V OnImageParameter<N>::GetInvertedPercentage() {
    V inverted = _percentage;
    for (size_t i = 0; i < N; ++i) {
        at(inverted, i) = 1.0f - clampTo(at(_percentage, i), 0.0f, 1.0f);
    }
    return inverted;
}

template <size_t N>
void OnImageParameter<N>::SetAbsoluteRange(const V& min, const V& max) {
    for (size_t i = 0; i < N; ++i) {
        if (!(at(min, i) <= at(max, i))) {
            LUMO_FAIL("invalid absolute Range given");
            return;
        }
        at(_min, i) = at(min, i);
        at(_max, i) = at(max, i);
    }
    for (size_t i = 0; i < N; ++i) {
        at(_absolute, i) = percentageToAbsolute(at(_percentage, i), at(_min, i), at(_max, i));
    }
}

template <size_t N>
typename OnImageParameter<N>::V OnImageParameter<N>::GetAbsoluteLowerLimit() {
    V v = _lowerLimit;
    for (size_t i = 0; i < N; ++i) {
        at(v, i) = percentageToAbsolute(at(_lowerLimit, i), at(_min, i), at(_max, i));
    }
    return v;
}

template <size_t N>
typename OnImageParameter<N>::V OnImageParameter<N>::GetAbsoluteUpperLimit() {
    V v = _upperLimit;
    for (size_t i = 0; i < N; ++i) {
        at(v, i) = percentageToAbsolute(at(_upperLimit, i), at(_min, i), at(_max, i));
    }
    return v;
}

template <size_t N>
void OnImageParameter<N>::LimitAbsoluteValueRange(const V& low, const V& high) {
    for (size_t i = 0; i < N; ++i) {
        if (!(at(low, i) <= at(high, i))) {
            LUMO_LOGF(ERROR, "LimitAbsoluteValueRange(): Invalid range given.");
            return;
        }
        at(_lowerLimit, i) = absoluteToPercentage(at(low, i), at(_min, i), at(_max, i));
        at(_upperLimit, i) = absoluteToPercentage(at(high, i), at(_min, i), at(_max, i));
        SetPercentage(_percentage);
    }
}

template <size_t N>
void OnImageParameter<N>::LimitPercentageRange(const V& low, const V& high) {
    for (size_t i = 0; i < N; ++i) {
        const float l = at(low, i);
        const float h = at(high, i);
        if (!(l <= h)) {
            LUMO_FAIL("invalid percentage limit given");
            return;
        }
        if (l < 0.0f || h > 1.0f) {
            LUMO_FAIL("percentage must be between 0.0 and 1.0");
            return;
        }
        at(_lowerLimit, i) = l;
        at(_upperLimit, i) = h;
        SetPercentage(_percentage);
    }
}

template <size_t N>
void OnImageParameter<N>::SetDefaultPercentage(const V& value) {
    for (size_t i = 0; i < N; ++i) {
        if (std::isnan(at(value, i))) {
            LUMO_FAIL("!std::isnan(percentage)");
            continue;
        }
        at(_defaultPercentage, i) = clampTo(at(value, i), at(_lowerLimit, i), at(_upperLimit, i));
    }
}

template <size_t N>
void OnImageParameter<N>::ResetToDefault() {
    SetPercentage(_defaultPercentage);
}

template <size_t N>
void OnImageParameter<N>::StartValueChange() {
    if (_depth++ == 0) {
        _changeStarted.emit();
    }
}

template <size_t N>
void OnImageParameter<N>::FinishValueChange() {
    if (_depth == 0) {
        LUMO_LOGF(ERROR, "Tried to finish value change that was not started!");
        return;
    }
    if (--_depth == 0) {
        _changeFinished.emit(_percentage);
    }
}

template <size_t N>
util::Connection OnImageParameter<N>::ConnectValueChanged(
    size_t component, const util::Function1<void, float>& slot) {
    if (component >= N) {
        LUMO_FAIL("false");
        return util::Connection();
    }
    return _valueChanged[component].connect(slot);
}

template <size_t N>
util::Connection OnImageParameter<N>::ConnectValueChangeStarted(const util::Function0<void>& slot) {
    return _changeStarted.connect(slot);
}

template <size_t N>
util::Connection OnImageParameter<N>::ConnectValueChangeFinished(
    const util::Function1<void, V>& slot) {
    return _changeFinished.connect(slot);
}

template class OnImageParameter<1>;
template class OnImageParameter<2>;

}  // namespace lumo::plugin_common
