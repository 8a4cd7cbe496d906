/*
 * Wires the window's key signals to the application controller and to the two handlers given by
 * the application. Each connection is wrapped as a scoped one and collected in a vector, so the
 * shortcuts last as long as the caller keeps what is returned.
 */
#include "plugin/common/base/app/KeyboardActions.h"

#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/gui/KeyboardInteractionLayer.h"

namespace lumo::plugin_common {

namespace {

void toggle(util::Value<bool>& value) {
    value.set(!value.get());
}

}  // namespace

std::vector<ScopedConnection> connectKeyboardActions(KeyboardInteractionLayer& layer,
                                                     ApplicationController& controller,
                                                     const PluginConstantsStore& store,
                                                     const ApplicationKeyHandlers& handlers) {
    // The slots copy this plain pointer, so the controller has to outlive the returned
    // connections.
    ApplicationController* c = &controller;
    std::vector<ScopedConnection> connections;
    const auto add = [&connections](util::Connection connection) {
        connections.push_back(scoped(connection));
    };
    add(layer.shiftHPressed.connect([c] { toggle(c->showClippedHighlights); }));
    add(layer.shiftSPressed.connect([c] { toggle(c->showClippedShadows); }));
    // The signal carries whether the key is held, so Compare follows the press and the release
    // instead of toggling.
    add(layer.pKeyChanged.connect([c](bool held) { c->compareButtonPressed.set(held); }));
    add(layer.commandShiftAPressed.connect([c] { c->addControlPointActive.set(true); }));
    add(layer.commandShiftOptionAPressed.connect([c] { c->addControlPointActive2.set(true); }));
    add(layer.tabPressed.connect([c] { c->toggleSidePanels(); }));
    // The handlers are copied into the slot, and either function may be left empty, in which case
    // its key does nothing.
    add(layer.escapePressed.connect([handlers] {
        if (handlers.escape) {
            handlers.escape();
        }
    }));
    add(layer.returnPressed.connect([c] { c->onOk(); }));
    add(layer.commandZPressed.connect([c] { c->undo(); }));
    add(layer.commandYPressed.connect([c] { c->redo(); }));
    add(layer.bPressed.connect([c] { c->cycleBackgroundColor(); }));
    add(layer.fPressed.connect([handlers] {
        if (handlers.toggleFullScreen) {
            handlers.toggleFullScreen();
        }
    }));
    const bool insideHost = store.isPhotoshop() || store.isDezoraza();
    // Just one of the two signals is connected: with isPhotoshop() true, commandWPressed cancels
    // and commandQPressed gets no slot here.
    util::Signal0& cancelKey = insideHost ? layer.commandWPressed : layer.commandQPressed;
    add(cancelKey.connect([c] { c->cancel(); }));
    return connections;
}

}  // namespace lumo::plugin_common
