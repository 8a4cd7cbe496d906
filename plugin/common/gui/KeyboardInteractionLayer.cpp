#include "plugin/common/gui/KeyboardInteractionLayer.h"

#include "gui/Event.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/LineEdit.h"

namespace lumo::plugin_common {

namespace {

constexpr unsigned None = 0;
constexpr unsigned Option = gui::ModAlt;
constexpr unsigned Shift = gui::ModShift;
constexpr unsigned Command = gui::ModCommand;

}  // namespace

KeyboardInteractionLayer::KeyboardInteractionLayer(gui::GenericViewport* viewport) {
    if (viewport) {
        _connections.push_back(scoped(
            viewport->OnKeyDown.connect([this](const gui::KeyEvent& event) { onKeyDown(event); })));
        _connections.push_back(scoped(
            viewport->OnKeyUp.connect([this](const gui::KeyEvent& event) { onKeyUp(event); })));
    }
    gui::LineEdit::setGlobalKeyHandler(
        [this](gui::KeyEvent event) { return lineEditMayConsume(event); });
}

KeyboardInteractionLayer::~KeyboardInteractionLayer() {
    _connections.clear();
    gui::LineEdit::setGlobalKeyHandler(gui::LineEditPane::KeyHandler());
}

bool KeyboardInteractionLayer::onKeyDown(const gui::KeyEvent& event) {
    struct Shortcut {
        int key;
        unsigned modifiers;
        util::Signal0 KeyboardInteractionLayer::*signal;
        bool handled;
    };
    static const Shortcut shortcuts[] = {
        {gui::KcTab, None, &KeyboardInteractionLayer::tabPressed, true},
        {'F', None, &KeyboardInteractionLayer::fPressed, true},
        {'F', Shift, &KeyboardInteractionLayer::fPressed, true},
        {'B', None, &KeyboardInteractionLayer::bPressed, true},
        {'K', None, &KeyboardInteractionLayer::kPressed, false},
        {'Z', Command, &KeyboardInteractionLayer::commandZPressed, true},
        {'Y', Command, &KeyboardInteractionLayer::commandYPressed, true},
        {'W', Command, &KeyboardInteractionLayer::commandWPressed, true},
        {'Q', Command, &KeyboardInteractionLayer::commandQPressed, true},
        {'S', Shift, &KeyboardInteractionLayer::shiftSPressed, false},
        {'H', Shift, &KeyboardInteractionLayer::shiftHPressed, false},
        {'Z', Command | Shift, &KeyboardInteractionLayer::commandShiftZPressed, true},
        {'A', Command | Shift, &KeyboardInteractionLayer::commandShiftAPressed, true},
        {'A', Command | Shift | Option, &KeyboardInteractionLayer::commandShiftOptionAPressed,
         false},
        {gui::KcEscape, None, &KeyboardInteractionLayer::escapePressed, true},
        {gui::KcReturn, None, &KeyboardInteractionLayer::returnPressed, true},
    };
    if (event.keyCode == 'P' && event.modifiers == None) {
        pKeyChanged.emit(true);
        return true;
    }
    for (const Shortcut& s : shortcuts) {
        if (s.key == event.keyCode && s.modifiers == event.modifiers) {
            (this->*s.signal).emit();
            return s.handled;
        }
    }
    return false;
}

bool KeyboardInteractionLayer::onKeyUp(const gui::KeyEvent& event) {
    if (event.keyCode == 'P') {
        pKeyChanged.emit(false);
        return true;
    }
    return false;
}

bool KeyboardInteractionLayer::lineEditMayConsume(const gui::KeyEvent& event) {
    const int key = event.keyCode;
    const unsigned mods = event.modifiers;
    const bool passes = (key == gui::KcTab && mods == None) ||
                        ((key == 'Y' || key == 'Z') && mods == Command) ||
                        ((key == 'Z' || key == 'A') && mods == (Command | Shift));
    return !passes;
}

}  // namespace lumo::plugin_common
