/*
 * Builds a collapsible section and wires its parts so that the icon's checked state drives the
 * panel. A click on the header toggles the icon, the icon's change collapses or expands the panel,
 * and the panel's own signal then restyles the header. The reset button stays outside this chain
 * and only passes its click on through `resetRequested`.
 */
#include "plugin/common/gui/FilterControlGroupSnapPanel.h"

#include <iterator>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "gui/widgets/Label.h"
#include "plugin/common/gui/Clickable.h"
#include "plugin/common/gui/KeyboardFocusChangeLayout.h"

namespace lumo::plugin_common {

namespace {

using String = text::FastString<char>;

// The header bar: a click anywhere on it counts.
class BTFrameLayout : public gui::FrameLayout, public Clickable {
public:
    BTFrameLayout() : FrameLayout(false, true) {}

    bool onMouseDown(const gui::MouseButtonEvent& event) override { return handleMouseDown(event); }
    bool onMouseUp(const gui::MouseButtonEvent& event) override { return handleMouseUp(event); }
    // Worked out from the current size on each call, so the clickable area follows the header when
    // it is resized.
    math::GenRect<double> clickableArea() const override {
        return math::GenRect<double>(Vec(0, 0), Vec(width(), height()));
    }
};

const char* const kIconParts[] = {"BrightnessButton", "ExposureButton", "ContrastButton",
                                  "SaturationButton"};

const String kCollapsed("collapsed");
const String kExpanded("expanded");

}  // namespace

FilterControlGroupSnapPanel::FilterControlGroupSnapPanel(const String& caption,
                                                         KeyboardFocusChangeLayout* content,
                                                         int type)
    : SnapPanel(2, String("CaSidePanelBG"), String("ToggleButton"), String("SnapPanel")) {
    // Collapsing comes before any handler is connected, and before the icon copies this state
    // further down.
    setCollapsed(true, true);

    auto* header = new BTFrameLayout;
    header->setAutoResize(true);
    header->setStylePart(String("BigTwirler"));
    auto* frame = new gui::FrameLayout(false, true);
    frame->setAutoResize(true);
    frame->setMargins(0, 0, 0, 0);

    auto* icon = new gui::ToggleButton(String("SNAP"), String("SplashScreenLabelButton"),
                                       String("Button"), true);
    // The range check guards the array index. An unknown type is reported, but the section is
    // still built and its icon keeps the style it was created with.
    if (type >= 0 && type < int(std::size(kIconParts))) {
        icon->setStylePart(String(kIconParts[type]));
    } else {
        LUMO_FAIL("false");
    }
    icon->setAutoResize(false);
    icon->resize(30, 30);
    icon->setToolTip(i18n::translate(String("Expand or collapse this section.")));

    auto* reset = new gui::Pusher(String(), String("TwirlerButtonReset"), String("Button"), true);
    reset->setAutoResize(false);
    reset->resize(14, 14);
    reset->setToolTip(i18n::translate(String("Reset the controls in this section.")));
    reset->OnClick.connect([this](int) { resetRequested.emit(); });

    auto* label = new gui::Label;
    label->setStylePart(String("CaSliderLabel"));
    label->setCaption(caption);

    header->addOwnedWidget(icon, gui::FrameLayout::Left, 8, 0, 10, 9, 12);
    header->addOwnedWidget(reset, gui::FrameLayout::Right, 0, 9, 14, 10, 12);
    header->setOwnedClientWidget(label, 6, 0, 0, 0, 12);

    // Toggling the icon instead of collapsing the panel directly keeps the two in step, whichever
    // of them the user clicks.
    header->clicked.connect([icon] { icon->toggle(); });
    // Checked means collapsed. The state is set before the handler is connected, so this first
    // change does not run setCollapsed() again.
    icon->setChecked(isCollapsed());
    icon->OnCheckedChanged.connect([this](bool checked) { setCollapsed(checked, true); });

    // The handler below is connected after the initial collapse and has not seen it, so the first
    // style is set by hand.
    header->setStyleState(kCollapsed);
    OnExpandedChanged.connect([header](bool expanded) {
        header->setStyleState(expanded ? kExpanded : kCollapsed);
        header->repaint();
    });

    // Without content the failure is reported and the section still gets its header and an empty
    // frame.
    if (content) {
        frame->addOwnedWidget(content, gui::FrameLayout::Top, 0, 0, 0, 0, 0);
    } else {
        LUMO_FAIL("false");
    }

    setOwnedHeader(header);
    setOwnedClient(frame);
    setAnimation(new gui::SmoothFadeAnimation(0.4));
}

FilterControlGroupSnapPanel::~FilterControlGroupSnapPanel() = default;

}  // namespace lumo::plugin_common
