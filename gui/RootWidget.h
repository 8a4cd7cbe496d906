#pragma once

#include "gui/SimpleLayout.h"

namespace lumo::gui {

// The root of a viewport's widget tree, made by the viewport only: a fill layout that draws
// the window background and turns the Command key combinations for select all, copy, paste and
// cut into calls on the focus widget or its nearest ancestor that supports them.
class RootWidget : public SimpleLayout {
public:
    explicit RootWidget(GenericViewport* viewport) : SimpleLayout(viewport) {}

    void setShortcutsEnabled(bool enabled) { _shortcutsEnabled = enabled; }
    bool shortcutsEnabled() const { return _shortcutsEnabled; }

    void paint(Canvas& canvas) override { Widget::paint(canvas); }
    bool onKeyDown(const KeyEvent& event) override;

private:
    bool _shortcutsEnabled = true;
};

}  // namespace lumo::gui
