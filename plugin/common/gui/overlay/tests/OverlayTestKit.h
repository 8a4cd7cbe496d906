/*
 * Builds the mouse events, parameters and recorders the overlay tests share. Tests feed the events
 * to a view, the view writes into the parameters, and the test reads the values back or counts the
 * signals they sent. Parameter callbacks can also run commands that write plain floats, so undo
 * can be checked without a real filter.
 */
#pragma once

#include <string>
#include <vector>

#include "common/libs/stdlib/util/undo/ICommand.h"
#include "gui/Widget.h"
#include "gui/widgets/tests/WidgetsFixture.h"
#include "plugin/common/gui/overlay/OnImageParameter.h"
#include "plugin/common/gui/overlay/OverlayView.h"

namespace overlay_test_kit {

using lumo::plugin_common::OnImageParameter;
using lumo::plugin_common::OverlayMouseEvent;
using Vec = lumo::math::GenVec<double, 2>;
using Vecf = lumo::math::GenVec<float, 2>;
using P1 = OnImageParameter<1>::Ptr;
using P2 = OnImageParameter<2>::Ptr;

// Also serves as the release event in the tests. `button` can carry more than the button itself:
// the tests pass 1 | 32 for a press with shift.
inline OverlayMouseEvent press(double x, double y, int clicks = 1, int button = 1) {
    OverlayMouseEvent e;
    e.position = Vec(x, y);
    e.button = button;
    e.clickCount = clicks;
    return e;
}
inline OverlayMouseEvent drag(double x, double y) {
    OverlayMouseEvent e;
    e.position = Vec(x, y);
    e.button = 1;
    e.isDrag = true;
    return e;
}
inline OverlayMouseEvent move(double x, double y) {
    OverlayMouseEvent e;
    e.position = Vec(x, y);
    return e;
}

// A point in image pixels of an image of w x h.
inline P2 point(float x, float y, float w = 600, float h = 400) {
    P2 p(new OnImageParameter<2>);
    // The range comes first because the value is placed within it: x = 60 in 0 to 600 is a
    // percentage of 0.1.
    p->SetAbsoluteRange(Vecf(0, 0), Vecf(w, h));
    p->SetAbsoluteValue(Vecf(x, y));
    return p;
}
inline P2 pair(float x, float y, float maxX, float maxY) {
    return point(x, y, maxX, maxY);
}
inline P1 scalar(float value, float min, float max) {
    P1 p(new OnImageParameter<1>);
    p->SetAbsoluteRange(min, max);
    p->SetAbsoluteValue(value);
    return p;
}
// A rotation of `turns` of a full turn.
inline P1 rotation(float turns) {
    P1 p(new OnImageParameter<1>);
    // Sets no range, only the share of a turn: 0.1 stands for 36 degrees.
    p->SetPercentage(turns);
    return p;
}

// Counts the brackets and value changes of a parameter.
template <size_t N>
struct Brackets {
    // The callbacks capture `this`, so the counter must stay in place for as long as the parameter
    // can still signal.
    explicit Brackets(const typename OnImageParameter<N>::Ptr& p) {
        p->ConnectValueChangeStarted([this] { ++starts; });
        p->ConnectValueChangeFinished(
            [this](const typename OnImageParameter<N>::V&) { ++finishes; });
        for (size_t i = 0; i < N; ++i) {
            // One callback per component, so a single step that moves both axes can add 2 to
            // `changes`.
            p->ConnectValueChanged(i, [this](float) { ++changes; });
        }
    }
    int starts = 0;
    int finishes = 0;
    int changes = 0;
};

// Records each value the binding sees as a command of the manager, as a filter binding would.
class SetCommand : public lumo::util::ICommand {
public:
    // `target` is not owned and must outlive the history holding the command. `before` is taken by
    // value, so the caller can pass the target's current content.
    SetCommand(float* target, float before, float after)
        : _target(target), _before(before), _after(after) {}
    void execute() override { *_target = _after; }
    void undo() override { *_target = _before; }
    void redo() override { *_target = _after; }

private:
    float* _target;
    float _before;
    float _after;
};

}  // namespace overlay_test_kit
