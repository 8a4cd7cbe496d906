#pragma once

#include <vector>

#include "gui/Style.h"
#include "gui/Widget.h"

namespace lumo::gui::testing {

// A widget drawn by the test skin's "testbutton" part in its style state: pressed while held,
// checked once released.
class SkinButton : public Widget {
public:
    SkinButton() : Widget(false, true) { setStyleState(String("normal")); }

    void paint(Canvas& canvas) override {
        ++paints;
        const util::SharedPtr<Style> skin = viewport()->style();
        if (skin) {
            skin->drawPart(canvas, Style::Rect(Style::Vec(0, 0), size()), String("testbutton"),
                           styleState(), String());
        }
    }
    bool onMouseDown(const MouseButtonEvent& e) override {
        presses.push_back(e.position);
        setStyleState(String("pressed"));
        repaint();
        return true;
    }
    bool onMouseUp(const MouseButtonEvent& e) override {
        releases.push_back(e.position);
        setStyleState(String("checked"));
        repaint();
        return true;
    }

    int paints = 0;
    std::vector<Widget::Vec> presses;
    std::vector<Widget::Vec> releases;
};

// The moved-widget scene of a 240 x 140 view: a framed widget that stays at (20, 20), 60 x 40,
// and a plain one of 50 x 30 at (110, 20) that `moveToItsNewPlace` takes to (150, 90).
struct MovedWidgetScene {
    explicit MovedWidgetScene(Widget* root) : _root(root) {
        _root->addChild(&content);
        framed.setStyleState(Widget::String("checked"));
        framed.resize(60, 40);
        framed.setTransform(GuiTransform::fromTranslation(Widget::Vec(20, 20)));
        content.addChild(&framed);
        moved.resize(50, 30);
        moved.setTransform(GuiTransform::fromTranslation(Widget::Vec(110, 20)));
        content.addChild(&moved);
    }
    ~MovedWidgetScene() {
        content.removeChild(&moved);
        content.removeChild(&framed);
        _root->removeChild(&content);
    }
    MovedWidgetScene(const MovedWidgetScene&) = delete;
    MovedWidgetScene& operator=(const MovedWidgetScene&) = delete;

    void moveToItsNewPlace() {
        moved.setTransform(GuiTransform::fromTranslation(Widget::Vec(150, 90)));
    }

    // The root lays its child out over the whole view; the widgets sit in that child.
    Widget content{false, false};
    SkinButton framed;
    SkinButton moved;

private:
    Widget* _root;
};

}  // namespace lumo::gui::testing
