#pragma once

#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

// A frame layout whose Up and Down arrow keys move the keyboard focus to the previous or the
// next focusable widget inside it. Without a focused widget inside, Up focuses the last one
// and Down the first. Both keys count as handled even when the focus cannot move.
class KeyboardFocusChangeLayout : public gui::FrameLayout {
public:
    using FrameLayout::FrameLayout;

    bool onKeyDown(const gui::KeyEvent& event) override;
};

}  // namespace lumo::plugin_common
