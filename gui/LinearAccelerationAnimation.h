#pragma once

#include <array>

#include "gui/WidgetAnimation.h"

namespace lumo::gui {

class Widget;

// Rates of change per second of every animated number of a widget state: the transform's nine
// elements (row by row), the colour's four components and the size's two.
struct WidgetStateRates {
    std::array<double, 9> transform{};
    std::array<double, 4> color{};
    std::array<double, 2> size{};
};

// Eases into the target: every number follows the cubic that leaves the start with the initial
// velocity and arrives at the target at the end with velocity 0. A new target that interrupts
// a running animation of this kind takes over its current velocity, so the speed never jumps.
class LinearAccelerationAnimation : public WidgetAnimation {
public:
    explicit LinearAccelerationAnimation(double duration) : _duration(duration) {}
    LinearAccelerationAnimation(const WidgetStateRates& velocity, double duration)
        : _duration(duration), _velocity(velocity) {}
    // Starts with factor × (to − from) per second.
    LinearAccelerationAnimation(const WidgetState& from, const WidgetState& to, double duration,
                                double factor);
    // Starts with the velocity the widget's running animation of this kind has now, else 0.
    LinearAccelerationAnimation(const Widget& widget, double duration);

    double duration(double) const override { return _duration; }
    WidgetState stateAt(const WidgetState& from, const WidgetState& to,
                        double elapsed) const override;
    WidgetAnimation* clone() const override {
        return new LinearAccelerationAnimation(_velocity, _duration);
    }
    const WidgetStateRates& initialVelocity() const { return _velocity; }
    // The velocity of every number after `elapsed` seconds.
    WidgetStateRates velocityAt(const WidgetState& from, const WidgetState& to,
                                double elapsed) const;

private:
    double _duration;
    WidgetStateRates _velocity;
};

}  // namespace lumo::gui
