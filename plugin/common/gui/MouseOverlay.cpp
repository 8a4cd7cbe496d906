/*
 * Turns the mouse input of a widget into signals and merges the signals of two such widgets into
 * one set. The handlers emit and then return false, so the event is left for others to handle.
 * Attaching to a viewport applies the stored cursor and starts the listening for window
 * activation; detaching ends it. The shared overlay fills its pairs first, then adopts them, then
 * relays each signal of both overlays to its own signal of the same name.
 */
#include "plugin/common/gui/MouseOverlay.h"

#include "gui/GenericViewport.h"

namespace lumo::plugin_common {

namespace {

// Re-emits every emission of `from` on `to` with the same arguments.
template <class From, class To>
ScopedConnection relay(From& from, To& to) {
    // The lambda holds `to` by reference, so the connection has to be dropped before `to` is
    // destroyed.
    return scoped(from.connect([&to](const auto&... args) { to.emit(args...); }));
}

}  // namespace

MouseOverlay::MouseOverlay() : gui::Widget(false, true) {}

MouseOverlay::~MouseOverlay() = default;

void MouseOverlay::setCursorId(int id) {
    _cursorId = id;
    if (viewport()) {
        gui::Widget::setCursorId(static_cast<unsigned>(id));
    }
}

bool MouseOverlay::onMouseDown(const gui::MouseButtonEvent& event) {
    // The event comes in this overlay's coordinates, the image's pixels. An overlay without
    // a size has no image to be relative to: its press counts as the image's corner.
    const Vec p = event.position;
    const Vec s = size();
    // Each axis is divided on its own: a press at x = 150 on an overlay 600 wide gives 0.25, and a
    // zero height still leaves that x intact.
    pressPosition.emit(Vec(s.x > 0.0 ? p.x / s.x : 0.0, s.y > 0.0 ? p.y / s.y : 0.0));
    mousePressed.emit(event);
    return false;
}

bool MouseOverlay::onMouseUp(const gui::MouseButtonEvent& event) {
    mouseReleased.emit(event);
    return false;
}

bool MouseOverlay::onDragStart(const gui::MouseEvent& event) {
    dragStarted.emit(event);
    return false;
}

bool MouseOverlay::onDrag(const gui::MouseEvent& event) {
    dragged.emit(event);
    return false;
}

bool MouseOverlay::onDragEnd(const gui::MouseEvent& event) {
    dragFinished.emit(event);
    return false;
}

void MouseOverlay::viewportChanged(gui::GenericViewport* viewport) {
    // The old viewport's connections go first, so after a move only the new viewport triggers
    // cursor checks.
    _viewportConnections.clear();
    if (!viewport) {
        return;
    }
    gui::Widget::setCursorId(static_cast<unsigned>(_cursorId));
    _viewportConnections.push_back(
        scoped(viewport->OnActivated.connect([this] { cursorCheckNeeded.emit(); })));
    _viewportConnections.push_back(
        scoped(viewport->OnDeactivated.connect([this] { cursorCheckNeeded.emit(); })));
}

SharedMouseOverlay::SharedMouseOverlay() {
    for (Pairing& p : _pairs) {
        p.overlay = util::SharedPtr<gui::Widget>(new MouseOverlay);
        p.holder = util::SharedPtr<gui::Widget>(new gui::Widget(false, false));
    }
    // Every pair has its overlay by now, which forward() needs because mouseOverlay() dereferences
    // it.
    adoptPairs();
    forward(mouseOverlay(1));
    forward(mouseOverlay(0));
}

SharedMouseOverlay::~SharedMouseOverlay() {
    // The relays end while the signals they emit on still exist.
    _connections.clear();
}

MouseOverlay& SharedMouseOverlay::mouseOverlay(int index) const {
    // The cast holds because the constructor puts a MouseOverlay into each pair; the index must
    // name an existing pair.
    return static_cast<MouseOverlay&>(*_pairs[index].overlay);
}

void SharedMouseOverlay::setCursorId(int id) {
    mouseOverlay(1).setCursorId(id);
    mouseOverlay(0).setCursorId(id);
}

void SharedMouseOverlay::forward(MouseOverlay& from) {
    _connections.push_back(relay(from.pressPosition, pressPosition));
    _connections.push_back(relay(from.mousePressed, mousePressed));
    _connections.push_back(relay(from.mouseReleased, mouseReleased));
    _connections.push_back(relay(from.dragStarted, dragStarted));
    _connections.push_back(relay(from.dragged, dragged));
    _connections.push_back(relay(from.dragFinished, dragFinished));
    _connections.push_back(relay(from.cursorCheckNeeded, cursorCheckNeeded));
}

}  // namespace lumo::plugin_common
