/*
 * Builds the header row of a collapsible section from a disclosure button, an optional effect
 * checkbox, a title and a reset button. Disclosure and title are two switches for one state:
 * either one leads to toggled, which brings the other into line and reports the change once.
 * Checkbox, reset and drag events are passed on as the row's own signals. The connections capture
 * this, so the destructor drops them before the child widgets go.
 */
#include "plugin/common/gui/panels/PluginTwirlerButton.h"

#include "common/libs/stdlib/i18n/Translation.h"
#include "filtermodule/gui/ParameterSlider.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;

// Side widgets sit centred on the row's height.
constexpr int kCentred = 12;

// Callers here pass string literals, whose characters last for the whole program.
String text(const char* s) {
    return String(s, text::MrmStatic);
}

// With automatic sizing off and minimum equal to maximum, the widget keeps a square of this side.
void fix(gui::Widget& w, double side) {
    w.setAutoResize(false);
    w.setMinimumSize(Vec(side, side));
    w.setMaximumSize(Vec(side, side));
    w.resize(side, side);
}

// Returns null without a parameter, or when the widget made for it is not a Checkbox; such a
// widget is deleted here because nobody else receives it. The row is then built without a
// checkbox.
gui::Checkbox* parameterCheckbox(filtermodule::ParameterBase* parameter) {
    gui::Widget* made = parameter ? filtermodule::createCheckbox(parameter) : nullptr;
    if (auto* box = dynamic_cast<gui::Checkbox*>(made)) {
        return box;
    }
    delete made;
    return nullptr;
}

}  // namespace

PluginTwirlerButton::PluginTwirlerButton(filtermodule::ParameterBase* parameter,
                                         const String& title, bool collapsed, bool hasResetButton,
                                         const StyleNames& styles, bool hasDisclosure,
                                         uint32_t separators)
    : PluginTwirlerButton(parameterCheckbox(parameter), false, title, collapsed, hasResetButton,
                          styles, hasDisclosure, separators) {}

// Without hasCheckbox a null pointer is passed on, and the steps that concern the checkbox are
// skipped.
PluginTwirlerButton::PluginTwirlerButton(const String& title, bool collapsed, bool hasCheckbox,
                                         bool hasResetButton, const StyleNames& styles,
                                         bool hasDisclosure, uint32_t separators)
    : PluginTwirlerButton(
          hasCheckbox ? new gui::Checkbox(String(), text("CaCheckboxFlat"), text("Checkbox"), false)
                      : nullptr,
          true, title, collapsed, hasResetButton, styles, hasDisclosure, separators) {}

// A parameter's checkbox is not checked here: it shows its parameter, and checking it would
// show an effect as on that is off.
PluginTwirlerButton::PluginTwirlerButton(gui::Checkbox* checkbox, bool checkOnStart,
                                         const String& title, bool collapsed, bool hasResetButton,
                                         const StyleNames& styles, bool hasDisclosure,
                                         uint32_t separators)
    : FrameLayout(false, true),
      _disclosure(
          new gui::ToggleButton(text("|>"), text("TwirlerButtonLeft"), text("Button"), false)),
      _checkbox(checkbox),
      _title(new gui::ToggleButton(i18n::translate(title), text("TwirlerButtonCenter"),
                                   text("Button"), false)),
      _reset(new gui::Button(String(), text("TwirlerButtonReset"), false)),
      _hasResetButton(hasResetButton),
      _hasDisclosure(hasDisclosure),
      _collapsed(collapsed) {
    if (styles.row.length() > 0) {
        gui::Widget::setStylePart(styles.row);
    }
    setAutoResize(true);

    // The flags are tested bit by bit, and the top line goes in first. With both lines, index 0 is
    // therefore the top one; with the bottom line alone, index 0 is the bottom one.
    // setSeparatorColors goes by these indexes.
    if (separators & SeparatorTop) {
        _separators.emplace_back(new SeparatorLine(gui::CanvasColor(0.28f, 0.28f, 0.28f, 1.0f)));
        addWidget(_separators.back().get(), Top, 0, 0, 0, 0, 0);
    }
    if (separators & SeparatorBottom) {
        _separators.emplace_back(new SeparatorLine(gui::CanvasColor(0.11f, 0.11f, 0.11f, 1.0f)));
        addWidget(_separators.back().get(), Bottom, 0, 0, 0, 0, 0);
    }

    if (_checkbox) {
        _checkbox->setToolTip(i18n::translate(text("Toggle the effect of the section.")));
    }
    _reset->setToolTip(
        i18n::translate(text("Reset all settings in this section to their defaults")));

    fix(*_disclosure, 10.0);
    if (_checkbox) {
        fix(*_checkbox, 14.0);
        if (checkOnStart) {
            // Runs before the checkbox is connected below, so this first check does not emit
            // effectToggled.
            _checkbox->setChecked(true, true);
        }
    }
    _title->resize(50.0, 21.0);
    if (_hasResetButton) {
        fix(*_reset, 14.0);
    }
    _preferredHeight = 30.0;
    updateAutoSize();

    if (_hasDisclosure) {
        addWidget(_disclosure.get(), Left, 9, 0, 6, 6, kCentred);
    }
    if (_checkbox) {
        addWidget(_checkbox.get(), Left, 4, 0, 4, 4, kCentred);
    }
    setClientWidget(_title.get(), 1, 0, 0, 0, 0);
    // The reset button exists even when it is not placed in the row, so setResetButtonVisible and
    // registerResetButtonHelp need no null test. The same holds for the disclosure button, which
    // toggled and setCollapsed use unconditionally.
    if (_hasResetButton) {
        addWidget(_reset.get(), Right, 0, 9, 4, 4, kCentred);
    }

    if (_hasDisclosure) {
        _connections.push_back(
            scoped(_disclosure->OnCheckedChanged.connect([this](bool v) { toggled(v); })));
        passOnDrags(*_disclosure);
    }
    _connections.push_back(
        scoped(_title->OnCheckedChanged.connect([this](bool v) { toggled(v); })));
    passOnDrags(*_title);
    // The checkbox's two signals stay apart, so a listener can choose between OnCheckedChanged and
    // OnUserChecked.
    if (_checkbox) {
        _connections.push_back(
            scoped(_checkbox->OnCheckedChanged.connect([this](bool v) { effectToggled.emit(v); })));
        _connections.push_back(scoped(
            _checkbox->OnUserChecked.connect([this](bool v) { effectToggledByUser.emit(v); })));
    }
    if (_hasResetButton) {
        _connections.push_back(
            scoped(_reset->OnClick.connect([this](int) { resetClicked.emit(); })));
    }

    // The connections are already live, but toggled receives a value equal to _collapsed and
    // returns, so setting the first state emits no collapsedChanged.
    _disclosure->setChecked(_collapsed);
    _title->setChecked(_collapsed);

    // An empty style name keeps the one given when the widget was made.
    if (styles.disclosure.length() > 0) {
        _disclosure->setStylePartAndRepaint(styles.disclosure);
    }
    if (styles.title.length() > 0) {
        _title->setStylePartAndRepaint(styles.title);
    }
    if (_checkbox && styles.checkbox.length() > 0) {
        _checkbox->setStyleName(styles.checkbox);
    }
    if (styles.resetButton.length() > 0) {
        _reset->setStyleName(styles.resetButton);
        // With this style the button serves to remove the filter, so the tooltip set earlier is
        // replaced. A click still arrives as resetClicked.
        if (styles.resetButton == text("TwirlerButtonDelete")) {
            _reset->setToolTip(i18n::translate(text("Remove this filter from the filter stack")));
        }
    }
}

// Help registrations and connections refer to the child widgets, so both are released while those
// still exist.
PluginTwirlerButton::~PluginTwirlerButton() {
    _helpIds.unregisterAll();
    _connections.clear();
    // The children leave the frame before they go, last made first.
    _reset.reset();
    _title.reset();
    _checkbox.reset();
    _disclosure.reset();
    _separators.clear();
}

// Lets the row be dragged by the buttons that cover it: their drag events come out as the row's
// own, with the mouse event unchanged.
void PluginTwirlerButton::passOnDrags(gui::Pusher& source) {
    _connections.push_back(scoped(
        source.OnMouseDragStartEvent.connect([this](gui::MouseEvent e) { dragStarted.emit(e); })));
    _connections.push_back(
        scoped(source.OnMouseDragEvent.connect([this](gui::MouseEvent e) { dragged.emit(e); })));
    _connections.push_back(scoped(source.OnMouseDragFinishEvent.connect(
        [this](gui::MouseEvent e) { dragFinished.emit(e); })));
}

// Say the open row's title is clicked: it reports true, _collapsed becomes true, and the
// disclosure button is checked to match. If that check reports back, _inToggle stops the second
// call, so collapsedChanged goes out once. The flag stays set during the emit, so a toggle caused
// by a listener is ignored too. While the row is disabled nothing changes.
void PluginTwirlerButton::toggled(bool collapsed) {
    if (!_enabled || collapsed == _collapsed || _inToggle) {
        return;
    }
    _inToggle = true;
    _collapsed = collapsed;
    _disclosure->setChecked(collapsed);
    _title->setChecked(collapsed);
    collapsedChanged.emit(collapsed);
    _inToggle = false;
}

// Changes the state without emitting collapsedChanged. Storing the value first matters: a report
// from either button then finds it equal to _collapsed and toggled returns.
void PluginTwirlerButton::setCollapsed(bool collapsed) {
    _collapsed = collapsed;
    _disclosure->setChecked(collapsed);
    _title->setChecked(collapsed);
}

// Covers collapsing only; the checkbox and the reset button keep their own state.
void PluginTwirlerButton::setEnabled(bool enabled) {
    _enabled = enabled;
    _disclosure->setEnabled(enabled);
    _title->setEnabled(enabled);
}

void PluginTwirlerButton::setResetButtonVisible(bool visible) {
    _reset->setVisible(visible);
}

// A row without a checkbox counts as not enabled.
bool PluginTwirlerButton::isEffectEnabled() const {
    return _checkbox && _checkbox->isChecked();
}

void PluginTwirlerButton::setEffectEnabled(bool enabled, bool notify) {
    if (_checkbox) {
        _checkbox->setChecked(enabled, notify);
    }
}

gui::Widget::String PluginTwirlerButton::title() const {
    return _title->caption();
}

void PluginTwirlerButton::setPreferredHeight(double height) {
    _preferredHeight = height;
    updateAutoSize();
}

// The first colour goes to the first line made, which is the bottom one if there is no top line.
// The second colour is unused when there is one line, and without lines the call does nothing.
void PluginTwirlerButton::setSeparatorColors(const gui::CanvasColor& first,
                                             const gui::CanvasColor& second) {
    if (_separators.empty()) {
        return;
    }
    _separators[0]->setColor(first);
    if (_separators.size() > 1) {
        _separators[1]->setColor(second);
    }
}

// Returns false without a checkbox, before anything is registered.
bool PluginTwirlerButton::registerCheckboxHelp(const String& name) {
    return _checkbox && _helpIds.registerWidget(_checkbox.get(), name);
}

bool PluginTwirlerButton::registerResetButtonHelp(const String& name) {
    return _helpIds.registerWidget(_reset.get(), name);
}

// The width comes from the layout. A preferred height of zero or less leaves the layout's height
// in place as well.
gui::Widget::Vec PluginTwirlerButton::preferredSize() {
    Vec size = FrameLayout::preferredSize();
    if (_preferredHeight > 0.0) {
        size.y = _preferredHeight;
    }
    return size;
}

}  // namespace lumo::plugin_common
