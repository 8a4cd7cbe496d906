/*
 * Builds a fixed tree of widgets under a parent given by the caller, so that tests can rely on
 * known pixel positions. The constructor does all the work: it hangs the background from the
 * parent, then the slider, the list and the snap panel from the background. The scene owns these
 * four, and pointers a test takes from them end with it.
 */
#pragma once

#include <memory>
#include <string>

#include "gui/Widget.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListCtrl.h"
#include "gui/widgets/Slider.h"
#include "gui/widgets/SnapPanel.h"

namespace panels_scene {

// A scene of 400 x 220 on the panel skin of the widget render tests: a slider (10, 10) 200 x 22
// on 0..100, a list of 1,000 rows (10, 40) 180 x 170, and a snap panel (220, 10) 160 wide
// whose client is a caption 150 x 100.
struct PanelsScene {
    using String = lumo::gui::Widget::String;
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 220;

    static String text(const std::string& s) { return String(s); }

    explicit PanelsScene(lumo::gui::Widget* parent)
        : background(new lumo::gui::Widget(false, false)),
          slider(new lumo::gui::Slider(text("SliderTrack"), text("SliderThumb"),
                                       text("PanelSlider"), 0)),
          list(new lumo::gui::ListCtrl(false, text("List"), text("Row"))),
          panel(new lumo::gui::SnapPanel(2, text("SnapPanel"), text("SnapHeader"), text("Snap"))) {
        background->setStylePart(text("Background"));
        parent->addChild(background.get());
        background->setGeometry(0, 0, kWidth, kHeight);
        background->addChild(slider.get());
        slider->updateStyle();
        slider->setGeometry(10, 10, 200, 22);
        background->addChild(list.get());
        list->setGeometry(10, 40, 180, 170);
        // The rows, "Row 0" to "Row 999", go straight into the list's own container, so one
        // syncItemCount() after the loop brings the list up to date.
        for (int i = 0; i < 1000; ++i) {
            list->items().push_back(lumo::gui::ListItem(text("Row " + std::to_string(i)), {}));
        }
        list->syncItemCount();
        background->addChild(panel.get());
        panel->setCaption(text("Details"));
        // A plain pointer, because setOwnedClient() below hands the label to the panel.
        auto* body = new lumo::gui::Label(text("Default"), {0.1f, 0.1f, 0.15f, 1}, 0, false, false);
        body->setCaption(text("Panel body"));
        // Turned off before resize(), so that the caption does not decide the size.
        body->setAutoResize(false);
        body->resize(150, 100);
        panel->setOwnedClient(body);
        // The slider ends at x = 210, which leaves a gap of 10 before the panel.
        panel->setTransform(
            lumo::gui::GuiTransform::fromTranslation(lumo::gui::Widget::Vec(220, 10)));
    }
    // Children go before their parents.
    ~PanelsScene() {
        panel.reset();
        list.reset();
        slider.reset();
        background.reset();
    }

    std::unique_ptr<lumo::gui::Widget> background;
    std::unique_ptr<lumo::gui::Slider> slider;
    std::unique_ptr<lumo::gui::ListCtrl> list;
    std::unique_ptr<lumo::gui::SnapPanel> panel;
};

}  // namespace panels_scene
