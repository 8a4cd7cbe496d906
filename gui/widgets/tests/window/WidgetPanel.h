/*
 * Builds a small form of common controls under a parent given by the caller. The constructor
 * attaches the panel, fills the combo box and puts the controls at fixed places through place(),
 * the radio buttons inside a container of their own. The struct owns all the widgets through its
 * pointers, while the widget tree just links them, so the destructor has to follow the tree from
 * the leaves up.
 */
#pragma once

#include <memory>
#include <string>

#include "gui/Widget.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/ComboBox.h"

namespace widget_panel {

// A panel of a push button, a check box, a radio group of two and a combo box of two entries,
// 400 x 70, drawn with the skin of the widget render tests; the first radio button is checked.
struct WidgetPanel {
    using String = lumo::gui::Widget::String;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 70;

    static String text(const char* s) { return String(std::string(s)); }

    explicit WidgetPanel(lumo::gui::Widget* parent)
        : panel(new lumo::gui::Widget(false, false)),
          button(new lumo::gui::Button(text("Push"), text("PushButton"), true)),
          box(new lumo::gui::Checkbox(text("Check"), text("CheckBox"), text("Checkbox"), true)),
          radios(new lumo::gui::Widget(false, false)),
          first(new lumo::gui::RadioButton(text("One"), text("CheckBox"))),
          second(new lumo::gui::RadioButton(text("Two"), text("CheckBox"))),
          combo(new lumo::gui::ComboBox(false, text("PushButton"))) {
        panel->setStylePart(text("Background"));
        parent->addChild(panel.get());
        combo->addEntry(text("Small"));
        combo->addEntry(text("Large"));
        place(panel.get(), button.get(), 6, 6, 84);
        place(panel.get(), box.get(), 100, 7, 84);
        place(panel.get(), combo.get(), 200, 6, 90, 22);
        // Positions inside the container count from its corner: the radio buttons at y = 4 stand
        // at 36 + 4 = 40 in the panel. Its lower edge, 36 + 30 = 66, stays within the 70 of the
        // panel.
        radios->setGeometry(0, 36, kWidth, 30);
        panel->addChild(radios.get());
        place(radios.get(), first.get(), 6, 4, 84);
        place(radios.get(), second.get(), 100, 4, 84);
        // Checked once both buttons are in the container.
        first->check();
    }
    // Children go before their parents.
    ~WidgetPanel() {
        combo.reset();
        second.reset();
        first.reset();
        radios.reset();
        box.reset();
        button.reset();
        panel.reset();
    }

    // Ownership stays with the caller. A height of 0 or less means the widget's own, read after
    // updateStyle(): the combo box gets the 22 it is given, the push button keeps its own height.
    static void place(lumo::gui::Widget* parent, lumo::gui::Widget* w, double x, double y,
                      double width, double height = 0) {
        parent->addChild(w);
        w->updateStyle();
        w->setGeometry(x, y, width, height > 0 ? height : w->height());
    }

    std::unique_ptr<lumo::gui::Widget> panel;
    std::unique_ptr<lumo::gui::Button> button;
    std::unique_ptr<lumo::gui::Checkbox> box;
    std::unique_ptr<lumo::gui::Widget> radios;
    std::unique_ptr<lumo::gui::RadioButton> first;
    std::unique_ptr<lumo::gui::RadioButton> second;
    std::unique_ptr<lumo::gui::ComboBox> combo;
};

}  // namespace widget_panel
