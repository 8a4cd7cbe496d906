#pragma once

#include <cstddef>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"

namespace lumo::plugin_common {

// The fraction of [min, max] that `value` lies at, clamped to [0, 1]; 0 for an empty range. An
// inverted range is reported and gives 0.
float absoluteToPercentage(float value, float min, float max);
// min + (max - min) * percentage clamped to [min, max]; an inverted range is reported and the
// percentage returned as it is.
float percentageToAbsolute(float percentage, float min, float max);

template <size_t N>
struct OverlayValue;
template <>
struct OverlayValue<1> {
    using Type = float;
};
template <>
struct OverlayValue<2> {
    using Type = math::GenVec<float, 2>;
};

// A value that overlay views edit: a percentage in [0, 1] inside settable limits, the same
// value in an absolute range, a default, and the signals of a change and of the bracket around
// an interactive change. N is 1 (one float) or 2 (positions, radii).
template <size_t N>
class OverlayParameter {
public:
    using V = typename OverlayValue<N>::Type;

    virtual ~OverlayParameter() = default;
    virtual void SetPercentage(const V& value) = 0;
    virtual void SetInvertedPercentage(const V& value) = 0;
    virtual void SetAbsoluteValue(const V& value) = 0;
    virtual V GetPercentage() = 0;
    virtual V GetInvertedPercentage() = 0;
    virtual V GetAbsoluteValue() = 0;
    virtual void SetAbsoluteRange(const V& min, const V& max) = 0;
    virtual V GetAbsoluteMin() = 0;
    virtual V GetAbsoluteMax() = 0;
    virtual V GetAbsoluteLowerLimit() = 0;
    virtual V GetAbsoluteUpperLimit() = 0;
    virtual void LimitAbsoluteValueRange(const V& low, const V& high) = 0;
    virtual void LimitPercentageRange(const V& low, const V& high) = 0;
    virtual void SetDefaultPercentage(const V& value) = 0;
    virtual V GetDefaultPercentage() = 0;
    virtual void ResetToDefault() = 0;
    virtual void StartValueChange() = 0;
    virtual void FinishValueChange() = 0;
    virtual util::Connection ConnectValueChanged(size_t component,
                                                 const util::Function1<void, float>& slot) = 0;
    virtual util::Connection ConnectValueChangeStarted(const util::Function0<void>& slot) = 0;
    virtual util::Connection ConnectValueChangeFinished(const util::Function1<void, V>& slot) = 0;
};

// The shared implementation. Values that are not numbers are reported and ignored. Starts of an
// interactive change nest: only the finish that matches the first start ends the change, so a
// view and a control that both bracket one gesture still announce a single change.
template <size_t N>
class OnImageParameter : public OverlayParameter<N> {
public:
    using V = typename OverlayParameter<N>::V;
    typedef util::SharedPtr<OnImageParameter> Ptr;

    OnImageParameter();
    OnImageParameter(const OnImageParameter&) = delete;
    OnImageParameter& operator=(const OnImageParameter&) = delete;

    void SetPercentage(const V& value) override;
    void SetInvertedPercentage(const V& value) override;
    void SetAbsoluteValue(const V& value) override;
    V GetPercentage() override { return _percentage; }
    V GetInvertedPercentage() override;
    V GetAbsoluteValue() override { return _absolute; }
    void SetAbsoluteRange(const V& min, const V& max) override;
    V GetAbsoluteMin() override { return _min; }
    V GetAbsoluteMax() override { return _max; }
    V GetAbsoluteLowerLimit() override;
    V GetAbsoluteUpperLimit() override;
    void LimitAbsoluteValueRange(const V& low, const V& high) override;
    void LimitPercentageRange(const V& low, const V& high) override;
    void SetDefaultPercentage(const V& value) override;
    V GetDefaultPercentage() override { return _defaultPercentage; }
    void ResetToDefault() override;
    void StartValueChange() override;
    void FinishValueChange() override;
    util::Connection ConnectValueChanged(size_t component,
                                         const util::Function1<void, float>& slot) override;
    util::Connection ConnectValueChangeStarted(const util::Function0<void>& slot) override;
    util::Connection ConnectValueChangeFinished(const util::Function1<void, V>& slot) override;

    bool isChanging() const { return _depth > 0; }

private:
    util::Signal1<float> _valueChanged[N];
    util::Signal0 _changeStarted;
    util::Signal1<V> _changeFinished;
    V _percentage;
    V _absolute;
    V _min;
    V _max;
    V _lowerLimit;
    V _upperLimit;
    V _defaultPercentage;
    int _depth = 0;
};

typedef OnImageParameter<1> OnImageParameter1;
typedef OnImageParameter<2> OnImageParameter2;

}  // namespace lumo::plugin_common
