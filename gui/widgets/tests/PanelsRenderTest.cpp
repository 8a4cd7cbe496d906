#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/DialSlider.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/LabeledScrollBar.h"
#include "gui/widgets/ListCtrl.h"
#include "gui/widgets/MultiSnapPanel.h"
#include "gui/widgets/PopupDialog.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/SnapPanel.h"
#include "gui/widgets/WaitIcon.h"
#include "gui/widgets/tests/WidgetRenderFixture.h"

namespace panels_render_test {

using namespace widgets_render_testing;
using lumo::gui::DialSlider;
using lumo::gui::DraggableSnapPanel;
using lumo::gui::Label;
using lumo::gui::LabeledScrollBar;
using lumo::gui::ListCtrl;
using lumo::gui::ListItem;
using lumo::gui::MouseEvent;
using lumo::gui::MultiSnapPanel;
using lumo::gui::PopupDialog;
using lumo::gui::ProgressBar;
using lumo::gui::SnapPanel;
using lumo::gui::WaitIcon;

// The render scene with the skin's panel parts.
class PanelsRenderTest : public WidgetRenderTest {
protected:
    void setUpGL() override {
        WidgetRenderTest::setUpGL();
        viewport->currentStyle = lumo::util::SharedPtr<lumo::gui::Style>(new lumo::gui::XmlStyle(
            String(std::string(ORVANE_WIDGETS_GOLDEN_DIR) + "/skin/panels.xml")));
        scene->updateStyle();
    }

    template <class W>
    W* add(W* w, double x, double y) {
        owned.emplace_back(w);
        scene->addChild(w);
        w->updateStyle();
        w->setTransform(lumo::gui::GuiTransform::fromTranslation(Vec(x, y)));
        return w;
    }

    Label* caption(const char* text) {
        Label* l = new Label(literal("Default"), {0.1f, 0.1f, 0.15f, 1}, 0, false, false);
        owned.emplace_back(l);
        l->setCaption(literal(text));
        return l;
    }
};

// Top-header panels expanded, collapsed and with the client anchored to the far edge, and a
// bottom-header panel, each with a caption as its client.
TEST_F(PanelsRenderTest, SnapPanelsExpandedAndCollapsed) {
    resizeScene(460, 120);
    const char* const titles[] = {"Expanded", "Collapsed", "Anchored"};
    for (int i = 0; i < 3; ++i) {
        auto* panel =
            add(new SnapPanel(2, literal("SnapPanel"), literal("SnapHeader"), literal("Snap")),
                6 + 112.0 * i, 6);
        panel->setCaption(literal(titles[i]));
        panel->setClientAnchoredToEnd(i == 2);
        panel->setOwnedClient(caption("Client text"));
        panel->setAutoResize(false);
        panel->resize(104, 60);
        if (i == 1) {
            panel->setCollapsed(true, false);
        }
    }
    auto* bottom =
        add(new SnapPanel(3, literal("SnapPanel"), literal("SnapHeader"), literal("Snap")), 342, 6);
    bottom->setCaption(literal("Below"));
    bottom->setOwnedClient(caption("Above"));
    render("widgets-snap-panels");
}

// Three stacked panels, the second expanded, while the first is dragged below the last: the
// drop line and the dragged panel's frame show; beside them a bottom bar of two lines.
TEST_F(PanelsRenderTest, MultiSnapPanelWhileDraggingAndABottomBar) {
    resizeScene(460, 160);
    auto* stack = add(new MultiSnapPanel(1, true, literal("SnapPanel"), literal("SnapHeader"),
                                         literal("Snap"), literal("DragLine")),
                      6, 6);
    stack->resize(200, 148);
    const char* const titles[] = {"Colour", "Detail", "Export"};
    for (const char* t : titles) {
        stack->addPanel(caption("Settings"))->setCaption(literal(t));
    }
    stack->setAnimated(false);
    stack->expandPanel(1);
    lumo::gui::ToggleButton& header = stack->panelAt(0)->headerToggle();
    MouseEvent e({4, 4}, 0);
    e.targetWidget = &header;
    stack->onPanelDragStart(stack->panelAt(0).get(), e);
    e.position.y = 140;
    stack->onPanelDrag(stack->panelAt(0).get(), e);

    auto* bar = add(new lumo::gui::BottomPanel, 230, 40);
    bar->setLines({lumo::gui::Pen{lumo::gui::CanvasColor(0.2f, 0.2f, 0.2f, 1), 1.0, 0, 0},
                   lumo::gui::Pen{lumo::gui::CanvasColor(0.8f, 0.8f, 0.85f, 1), 2.0, 0, 0}});
    bar->setAutoResize(false);
    bar->resize(220, 40);
    auto* ok = new Button(literal("OK"), literal("PushButton"), false);
    owned.emplace_back(ok);
    bar->addWidget(ok, lumo::gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    render("widgets-multi-snap-panel");
}

// Pop-up dialogs with the fallback frame: one pointing left with its button bar shown, one
// pointing up at an anchor far outside the window, its arrow held at the frame's corner.
TEST_F(PanelsRenderTest, PopupDialogsPointingAtTheirAnchors) {
    resizeScene(460, 200);
    auto* left = add(new PopupDialog(literal("Help"), true, String(), false), 0, 0);
    left->setClientWidget(caption("Bubble text"), 0, 0, 0, 0, 0);
    auto* close = new Button(literal("Close"), literal("PushButton"), false);
    owned.emplace_back(close);
    left->bottomPanel()->addWidget(close, lumo::gui::FrameLayout::Right, 0, 0, 0, 0, 0);
    left->bottomPanel()->show();
    left->resize(220, 200);
    left->showAt(nullptr, 10, 0);
    left->pointTo(0, 60);
    auto* up = add(new PopupDialog(literal("Far"), false, String(), false), 0, 0);
    up->resize(200, 150);
    up->showAt(nullptr, 250, 30);
    up->pointTo(-5000, -5000);
    render("widgets-popup-dialogs");
}

// A list with the third row selected and focused, scrolled down one row, beside one without
// focus and an empty one.
TEST_F(PanelsRenderTest, ListsSelectedFocusedAndEmpty) {
    resizeScene(460, 130);
    const char* const names[] = {"Amber", "Birch", "Cedar", "Dune", "Elm", "Fir", "Gale"};
    ListCtrl* lists[3];
    for (int i = 0; i < 3; ++i) {
        lists[i] = add(new ListCtrl(true, literal("List"), literal("Row")), 6 + 150.0 * i, 6);
        lists[i]->resize(140, 104);
        for (int k = 0; i < 2 && k < 7; ++k) {
            lists[i]->addItem(literal(names[k]), {});
        }
    }
    lists[0]->pane().setCurrentIndex(2);
    lists[0]->pane().onFocusIn();
    lists[0]->setVerticalScrollValue(false, 20);
    lists[1]->pane().setCurrentIndex(6);
    render("widgets-lists");
}

// Progress bars empty, partway, full and past the end, and busy icons of dots and strokes.
TEST_F(PanelsRenderTest, ProgressBarsAndBusyIcons) {
    resizeScene(460, 110);
    const double values[] = {0, 0.37, 1, 1.5};
    for (int i = 0; i < 4; ++i) {
        auto* bar = add(new ProgressBar(literal("Progress"), literal("Progress")), 6, 6 + 24.0 * i);
        bar->setValue(values[i]);
        bar->setShowPercentage(i != 2);
    }
    const int shapes[] = {0, 1, 0};
    for (int i = 0; i < 3; ++i) {
        auto* icon = add(new WaitIcon(String(), i == 2 ? 12 : 8, i != 1, shapes[i], 1.0),
                         230 + 60.0 * i, 20);
        icon->resize(40, 40);
        icon->stop();  // still: the phase stays at 0
    }
    render("widgets-progress-busy");
}

// Dials at the minimum, below the default, at it, above it and at the maximum.
TEST_F(PanelsRenderTest, DialsAroundTheirDefaultValue) {
    resizeScene(460, 50);
    const double values[] = {0, 30, 50, 80, 100};
    for (int i = 0; i < 5; ++i) {
        auto* dial = new DialSlider(false, String(), String());
        Widget* holder = add(new Widget(false, false), 10 + 60.0 * i, 10);
        holder->resize(28, 28);
        owned.emplace_back(dial);
        holder->addChild(dial);
        dial->resize(dial->preferredSize());
        dial->setDefaultValue(50);
        dial->setValue(values[i], false);
    }
    render("widgets-dials");
}

// A labelled bar with three sections, the last too short for its name, and one with a single
// section.
TEST_F(PanelsRenderTest, LabelledScrollBars) {
    resizeScene(120, 240);
    auto* bar = add(new LabeledScrollBar(1), 10, 10);
    bar->resize(16, 220);
    bar->setRange(1000);
    bar->setVisibleRange(200);
    bar->setSections({{0, literal("Alpha")}, {0.6, literal("Beta")}, {0.92, literal("Gamma")}});
    auto* single = add(new LabeledScrollBar(1), 60, 10);
    single->resize(16, 220);
    single->setRange(1000);
    single->setVisibleRange(100);
    single->setSections({{0, literal("Whole")}});
    render("widgets-labelled-scroll-bars");
}

}  // namespace panels_render_test
