/*
 * Stacks the widgets of the current controls inside one another over the preview and answers the
 * controls' questions about image geometry. setControls builds the chain, has the controls lay
 * themselves out and read the image, then calls reconnect to listen for presses, moves and
 * resizes; a new image or frame widget repeats the refresh and the reconnect. A press runs
 * activate, which switches the other controls off and, where the control asks for it, has raise
 * move its widget to the end of the chain. _chain repeats the parent and child links between the
 * widgets, so the two must change together.
 */
#include "plugin/common/gui/overlay/OICContainer.h"

#include <algorithm>

#include "common/libs/stdlib/debug/Log.h"
#include "gui/GenericViewport.h"
#include "plugin/common/gui/overlay/OICInterface.h"

namespace lumo::plugin_common {

void OICContainer::ControlContainer::registerControl(gui::Widget* w) {
    if (!w) {
        LUMO_FAIL("control");
        return;
    }
    _registered.push_back(w);
    w->resize(size());
}

void OICContainer::ControlContainer::onResize() {
    for (gui::Widget* w : _registered) {
        w->resize(size());
    }
    geometryChanged.emit();
}

bool OICContainer::ControlContainer::onMouseMove(const gui::MouseEvent& event) {
    pointerMoved.emit(event);
    return false;
}

void OICContainer::ControlContainer::viewportChanged(gui::GenericViewport* viewport) {
    if (viewport) {
        attached.emit();
    }
}

OICContainer::OICContainer() {
    // These two connections sit apart from _connections because reconnect clears that list. Both
    // test _eventsBlocked when the signal fires, so setEventsBlocked works without reconnecting.
    _ownConnections.push_back(scoped(_controlContainer.pointerLeft.connect([this] {
        if (!_eventsBlocked) {
            hideAutoHideControls();
        }
    })));
    _ownConnections.push_back(
        scoped(_controlContainer.pointerMoved.connect([this](const gui::MouseEvent&) {
            if (!_eventsBlocked) {
                showAutoHideControls();
            }
        })));
}

OICContainer::~OICContainer() {
    _pendingRaise = ScopedConnection();
    _connections.clear();
    detachControls();
}

void OICContainer::detachControls() {
    // The members are emptied before any control is called, so a call back into the container from
    // setContainer, such as controlDestroyed, finds no controls and returns early.
    const Controls old = _controls;
    _controls.clear();
    _chain.clear();
    _controlContainer.clearRegistered();
    for (OICInterface* c : old) {
        if (c) {
            c->setContainer(nullptr);
        }
    }
    // Every control widget leaves the chain, deepest first, so none keeps another as child.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        gui::Widget* w = *it ? (*it)->widget() : nullptr;
        if (w && w->parent()) {
            w->parent()->removeChild(w);
        }
    }
    _controlContainer.removeAllChildren();
}

OICContainer::Vec OICContainer::imageSize(guiext::IOnImageControl*) {
    if (!_filteredImage) {
        LUMO_FAIL("filtered_image_");
        return Vec(0, 0);
    }
    return _filteredImage->size();
}

OICContainer::Rect OICContainer::visibleImageRect(guiext::IOnImageControl*) {
    if (!_filteredImageFrame) {
        return Rect(Vec(0, 0), Vec(0, 0));
    }
    const Rect a = _filteredImageFrame->viewportRect();
    // Without an original image nothing covers the filtered one.
    if (!_originalImageFrame) {
        return a;
    }
    const Rect b = _originalImageFrame->viewportRect();
    if (b.mins.x >= a.maxs.x || a.mins.x >= b.maxs.x || b.mins.y >= a.maxs.y ||
        a.mins.y >= b.maxs.y) {
        return a;
    }
    // The largest strip of A beside B: in the split modes B covers one side of A.
    const Rect strips[4] = {
        Rect(a.mins, Vec(b.mins.x, a.maxs.y)), Rect(Vec(b.maxs.x, a.mins.y), a.maxs),
        Rect(a.mins, Vec(a.maxs.x, b.mins.y)), Rect(Vec(a.mins.x, b.maxs.y), a.maxs)};
    // For A from (0,0) to (100,50) and B from (60,0) to (100,50), the left strip has area 60 * 50
    // = 3000 and the other three have none, so the result is (0,0) to (60,50). If B covers A
    // entirely, best stays the empty rectangle at A's corner.
    Rect best(a.mins, a.mins);
    double bestArea = 0.0;
    for (const Rect& s : strips) {
        const double area = s.empty() ? 0.0 : s.width() * s.height();
        if (area > bestArea) {
            bestArea = area;
            best = s;
        }
    }
    return best;
}

OICContainer::Rect OICContainer::viewRect(guiext::IOnImageControl*) {
    return _filteredImageFrame ? _filteredImageFrame->viewportRect() : Rect(Vec(0, 0), Vec(0, 0));
}

OICContainer::Rect OICContainer::originalImageFrameRect(guiext::IOnImageControl*) {
    return _originalImageFrame ? _originalImageFrame->viewportRect() : Rect(Vec(0, 0), Vec(0, 0));
}

gui::GuiTransform OICContainer::toControl(gui::Widget* image, guiext::IOnImageControl* control) {
    if (!image) {
        return gui::GuiTransform();
    }
    if (!control) {
        LUMO_FAIL_MSG("oic",
                      "OICContainer requires a valid IOnImageControl to return an "
                      "image to control transformation.");
    } else if (!control->widget()) {
        LUMO_FAIL_MSG("oic_widget",
                      "OICContainer requires that every IOnImageControl has a valid "
                      "widget representation.");
    }
    // Goes from the image's space to global space and from there into that of _controlContainer;
    // the control itself enters only the checks. With pure offsets, an image at (30,10) and the
    // container at (10,10), image point (5,5) is (35,15) globally and (25,5) for the control.
    return _controlContainer.globalTransform().inverse() * image->globalTransform();
}

gui::GuiTransform OICContainer::imageToControlTransform(guiext::IOnImageControl* control) {
    return toControl(_filteredImage, control);
}

gui::GuiTransform OICContainer::originalImageToControlTransform(guiext::IOnImageControl* control) {
    return toControl(_originalImage, control);
}

void OICContainer::setControls(const Controls& controls) {
    // A raise still waiting for the button refers to a widget of the old list.
    _pendingRaise = ScopedConnection();
    detachControls();
    gui::Widget* previous = nullptr;
    for (OICInterface* c : controls) {
        if (!c) {
            LUMO_FAIL("control");
            continue;
        }
        c->setContainer(this);
        _controls.push_back(c);
        gui::Widget* w = c->widget();
        if (!w) {
            LUMO_FAIL("control_widget");
            // A control without a widget stays in _controls and is still laid out and activated;
            // it just has no place in the chain.
            continue;
        }
        _controlContainer.registerControl(w);
        _chain.push_back(w);
        (previous ? previous : &_controlContainer)->addChild(w);
        previous = w;
    }
    // Layout waits until the whole chain is linked, and reading the image waits until the layout
    // pass is through.
    for (OICInterface* c : _controls) {
        c->updateLayout();
    }
    for (OICInterface* c : _controls) {
        c->updateFromImage();
    }
    reconnect();
}

void OICContainer::hideAutoHideControls() {
    for (OICInterface* c : _controls) {
        if (c->autoHide()) {
            c->setVisible(false);
        }
    }
}

void OICContainer::showAutoHideControls() {
    for (OICInterface* c : _controls) {
        if (c->autoHide()) {
            c->setVisible(true);
        }
    }
}

void OICContainer::setFilteredImage(gui::Widget* widget) {
    _filteredImage = widget;
    updateAllControls();
    for (OICInterface* c : _controls) {
        c->updateFromImage();
    }
    // Moves the OnMoved subscription from the former image widget to the new one; a null widget
    // simply gets none.
    reconnect();
}

void OICContainer::setOriginalImage(gui::Widget* widget) {
    _originalImage = widget;
    updateAllControls();
    for (OICInterface* c : _controls) {
        c->updateFromImage();
    }
    reconnect();
}

// A frame changes what is visible but not the image size that imageSize reports, so the controls
// get a new layout and no updateFromImage.
void OICContainer::setFilteredImageFrame(gui::Widget* widget) {
    _filteredImageFrame = widget;
    updateAllControls();
    reconnect();
}

void OICContainer::setOriginalImageFrame(gui::Widget* widget) {
    _originalImageFrame = widget;
    updateAllControls();
    reconnect();
}

void OICContainer::controlDestroyed(OICInterface* control) {
    if (std::find(_controls.begin(), _controls.end(), control) == _controls.end()) {
        return;
    }
    Controls rest;
    for (OICInterface* c : _controls) {
        if (c != control) {
            rest.push_back(c);
        }
    }
    // Taken out before setControls, whose detachControls would otherwise call setContainer on a
    // control that is being destroyed.
    _controls.erase(std::remove(_controls.begin(), _controls.end(), control), _controls.end());
    setControls(rest);
}

void OICContainer::updateAllControls() {
    for (OICInterface* c : _controls) {
        c->updateLayout();
    }
}

void OICContainer::reconnect() {
    _connections.clear();
    for (OICInterface* c : _controls) {
        _connections.push_back(scoped(
            c->connectActivationRequested([this, c](const gui::MouseEvent&) { activate(c); })));
    }
    const auto refresh = [this] { updateAllControls(); };
    _connections.push_back(scoped(_controlContainer.geometryChanged.connect(refresh)));
    // The resize signal belongs to the viewport, so it can be subscribed only after one exists;
    // attaching therefore repeats the whole reconnect.
    _connections.push_back(scoped(_controlContainer.attached.connect([this] {
        reconnect();
        updateAllControls();
    })));
    gui::Widget* const watched[4] = {_filteredImage, _filteredImageFrame, _originalImage,
                                     _originalImageFrame};
    for (gui::Widget* w : watched) {
        if (w) {
            _connections.push_back(scoped(w->OnMoved.connect(refresh)));
        }
    }
    if (gui::GenericViewport* vp = _controlContainer.viewport()) {
        // The viewport's signal is not tied to one widget; without this test unrelated resizes
        // would refresh the controls too.
        const auto ifWatched = [this](gui::Widget* w) {
            if (w && (w == _filteredImage || w == _filteredImageFrame || w == _originalImage ||
                      w == _originalImageFrame)) {
                updateAllControls();
            }
        };
        _connections.push_back(scoped(vp->OnWidgetResized.connect(ifWatched)));
    }
}

void OICContainer::activate(OICInterface* control) {
    if (!control) {
        LUMO_FAIL("control_to_activate");
        return;
    }
    for (OICInterface* c : _controls) {
        if (c != control) {
            c->setActive(false);
        }
    }
    // Switched on last: if one of the others mirrors its state onto this control, turning that one
    // off can't leave this one off.
    control->setActive(true);
    if (!control->raiseOnActivate()) {
        return;
    }
    gui::Widget* w = control->widget();
    gui::GenericViewport* vp = w ? w->viewport() : nullptr;
    // Moving the widget that holds the press would cut its drag: it rises once the press ends.
    if (vp && vp->grabWidget() && (vp->grabWidget() == w || w->isAncestorOf(vp->grabWidget()))) {
        _pendingRaise = scoped(vp->OnMouseUp.connect([this, w](const gui::MouseEvent&) {
            _pendingRaise = ScopedConnection();
            raise(w);
        }));
        return;
    }
    raise(w);
}

void OICContainer::raise(gui::Widget* w) {
    if (!w) {
        LUMO_FAIL("widget_to_move");
        return;
    }
    const auto found = std::find(_chain.begin(), _chain.end(), w);
    if (found == _chain.end() || found + 1 == _chain.end()) {
        return;
    }
    gui::Widget* next = *(found + 1);
    gui::Widget* last = _chain.back();
    gui::Widget* parent = w->parent();
    // last lies inside w, so w must give up its tail before it can become a child of last, or the
    // links would form a ring. For A, B, C, D and w = B: B releases C, A swaps B for C, D takes B,
    // and the chain reads A, C, D, B.
    w->removeChild(next);
    if (parent) {
        parent->removeChild(w);
        parent->addChild(next);
    }
    last->addChild(w);
    _chain.erase(found);
    _chain.push_back(w);
}

}  // namespace lumo::plugin_common
