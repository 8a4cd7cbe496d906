/*
 * Gives the widget tests a recorder that turns a parameter's gesture signals into one ordered list
 * of words, and short builders for mouse and key events.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filtermodule/Parameter.h"
#include "gui/widgets/tests/WidgetsFixture.h"

namespace filtermodule_gui_testing {

using widgets_testing::str;
using widgets_testing::text;
using String = lumo::text::FastString<char>;
using Vec = lumo::gui::Widget::Vec;

// Counts a parameter's gesture signals in the order they came.
struct GestureLog {
    std::vector<std::string> events;

    // The connected lambdas hold this log's address, so the log must not move and must outlive the
    // last gesture of the parameter.
    template <class P>
    void watch(P& parameter) {
        parameter.changeStarted.connect([this] { events.push_back("started"); });
        parameter.changeCommitted.connect(
            [this](lumo::filtermodule::ParameterBase*) { events.push_back("committed"); });
        parameter.changeCancelled.connect([this] { events.push_back("cancelled"); });
    }
};

// Fractions are cut off: 1.9 becomes 1.
inline lumo::gui::MouseButtonEvent button(int which, double x = 1, double y = 1) {
    return lumo::gui::MouseButtonEvent(lumo::math::GenVec<int, 2>(int(x), int(y)), 0, which, 1);
}

inline lumo::gui::KeyEvent key(int code) {
    return lumo::gui::KeyEvent(code, 0, false);
}

}  // namespace filtermodule_gui_testing
