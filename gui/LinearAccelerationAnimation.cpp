/*
 * Gives every animated number of a widget its own cubic over time. States and rates are flattened
 * into arrays that share one index order, combined index by index and unpacked again. The
 * constructors fix the initial velocity; stateAt and velocityAt then work from that, the two end
 * states and the elapsed time alone, so calls may come in any order.
 */
#include "gui/LinearAccelerationAnimation.h"

#include "gui/Widget.h"

namespace lumo::gui {

namespace {

constexpr int kCount = 15;
using Numbers = std::array<double, kCount>;

// Indices 0 to 8 hold the transform row by row (5 is row 1, column 2), 9 to 12 the colour, 13 and
// 14 the size. The overload below, ratesOf and stateAt must keep this order.
Numbers numbersOf(const WidgetState& s) {
    Numbers n{};
    for (int i = 0; i < 9; ++i) {
        n[i] = s.transform(i / 3, i % 3);
    }
    for (int i = 0; i < 4; ++i) {
        n[9 + i] = s.color[i];
    }
    n[13] = s.size.x;
    n[14] = s.size.y;
    return n;
}

Numbers numbersOf(const WidgetStateRates& r) {
    Numbers n{};
    for (int i = 0; i < 9; ++i) {
        n[i] = r.transform[i];
    }
    for (int i = 0; i < 4; ++i) {
        n[9 + i] = r.color[i];
    }
    n[13] = r.size[0];
    n[14] = r.size[1];
    return n;
}

WidgetStateRates ratesOf(const Numbers& n) {
    WidgetStateRates r;
    for (int i = 0; i < 9; ++i) {
        r.transform[i] = n[i];
    }
    for (int i = 0; i < 4; ++i) {
        r.color[i] = n[9 + i];
    }
    r.size = {n[13], n[14]};
    return r;
}

// The cubic x0 + v t + a2 t² + a3 t³ that reaches x1 at T with velocity 0.
struct Cubic {
    double x0, v, a2, a3;
    // From 0 to 10 with velocity 0 and T = 2, a2 is 7.5 and a3 is -2.5, so at(1) is 5, at(2) is 10
    // and slopeAt(2) is 0. T must not be 0, and t is not clamped: past T the value moves away from
    // the target again.
    Cubic(double from, double to, double velocity, double T)
        : x0(from),
          v(velocity),
          a2((3.0 * (to - from) - 2.0 * T * velocity) / (T * T)),
          a3((T * velocity - 2.0 * (to - from)) / (T * T * T)) {}
    double at(double t) const { return x0 + v * t + a2 * t * t + a3 * t * t * t; }
    double slopeAt(double t) const { return v + 2.0 * a2 * t + 3.0 * a3 * t * t; }
};

// A factor of 1 / duration gives the average speed: 0 to 10 with factor 0.5 yields 5 per second.
WidgetStateRates scaledDifference(const WidgetState& from, const WidgetState& to, double factor) {
    const Numbers a = numbersOf(from), b = numbersOf(to);
    Numbers d{};
    for (int i = 0; i < kCount; ++i) {
        d[i] = factor * (b[i] - a[i]);
    }
    return ratesOf(d);
}

WidgetStateRates takenOver(const Widget& widget) {
    const auto* running =
        dynamic_cast<const LinearAccelerationAnimation*>(widget.currentAnimation().get());
    if (!widget.isAnimating() || !running) {
        return WidgetStateRates();
    }
    // Reads the widget's present start, target and time, so the new animation has to be
    // constructed before these are replaced.
    return running->velocityAt(widget.startState(), widget.targetState(), widget.animationTime());
}

}  // namespace

LinearAccelerationAnimation::LinearAccelerationAnimation(const WidgetState& from,
                                                         const WidgetState& to, double duration,
                                                         double factor)
    : _duration(duration), _velocity(scaledDifference(from, to, factor)) {}

LinearAccelerationAnimation::LinearAccelerationAnimation(const Widget& widget, double duration)
    : _duration(duration), _velocity(takenOver(widget)) {}

WidgetState LinearAccelerationAnimation::stateAt(const WidgetState& from, const WidgetState& to,
                                                 double elapsed) const {
    const Numbers a = numbersOf(from), b = numbersOf(to), v = numbersOf(_velocity);
    Numbers x{};
    for (int i = 0; i < kCount; ++i) {
        x[i] = Cubic(a[i], b[i], v[i], _duration).at(elapsed);
    }
    WidgetState s;
    GuiTransform::Matrix m;
    for (int i = 0; i < 9; ++i) {
        m(i / 3, i % 3) = x[i];
    }
    s.transform = GuiTransform(m);
    for (int i = 0; i < 4; ++i) {
        s.color[i] = static_cast<float>(x[9 + i]);
    }
    s.size = math::GenVec<double, 2>(x[13], x[14]);
    // A widget being hidden stays visible throughout; its alpha just follows the cubic.
    s.visible = from.visible || to.visible;
    return s;
}

WidgetStateRates LinearAccelerationAnimation::velocityAt(const WidgetState& from,
                                                         const WidgetState& to,
                                                         double elapsed) const {
    const Numbers a = numbersOf(from), b = numbersOf(to), v = numbersOf(_velocity);
    Numbers out{};
    for (int i = 0; i < kCount; ++i) {
        out[i] = Cubic(a[i], b[i], v[i], _duration).slopeAt(elapsed);
    }
    return ratesOf(out);
}

}  // namespace lumo::gui
