#include "plugin/common/gui/PluginProgressDialog.h"

#include "gui/Application.h"
#include "gui/GenericViewport.h"
#include "gui/Window.h"
#include "plugin/common/gui/WindowViewport.h"

namespace lumo::plugin_common {

namespace {

constexpr int kOwnWindowStyle = 256;

}  // namespace

PluginProgressDialog::PluginProgressDialog(gui::Window* parent)
    : _parent(parent), _bar(0.4), _self(std::make_shared<PluginProgressDialog*>(this)) {
    _bar.hide();
    if (_parent) {
        _parentResized = scoped(_parent->resized.connect(
            [this](const math::GenVec<int, 2>& size) { _bar.resize(size.x, size.y); }));
        const math::GenVec<int, 2> size = _parent->size();
        _bar.resize(size.x, size.y);
        gui::GenericViewport* viewport = windowViewport(_parent);
        _root = viewport ? viewport->rootWidget() : nullptr;
    }
    if (_root) {
        _root->addChild(&_bar);
        // The parent's root may be larger than its window's reported size in a test host.
        _bar.resize(_root->size());
        return;
    }
    if (gui::hasApplication()) {
        _ownWindow.reset(gui::application()->createWindow(kOwnWindowStyle, _parent));
    }
    gui::GenericViewport* viewport = windowViewport(_ownWindow.get());
    _root = viewport ? viewport->rootWidget() : nullptr;
    if (_ownWindow) {
        _ownWindow->setSize(math::GenVec<int, 2>(400, 41), true);
    }
    if (_root) {
        _root->addChild(&_bar);
    }
    _bar.resize(400, 41);
    _bar.setWidthRatio(1.0);
}

PluginProgressDialog::~PluginProgressDialog() {
    _self.reset();
    if (_root) {
        _root->removeChild(&_bar);
    }
    _ownWindow.reset();
    _parentResized = ScopedConnection();
}

void PluginProgressDialog::update(int percent, const String& text) {
    setProgress(percent);
    setText(text);
}

void PluginProgressDialog::setText(const String& text) {
    _bar.setText(text);
    if (_ownWindow) {
        _ownWindow->setTitle(text);
    }
}

void PluginProgressDialog::setProgress(int percent) {
    _bar.setProgress(percent / 100.0);
}

void PluginProgressDialog::show() {
    _bar.show();
    if (!_ownWindow && _focus && _bar.viewport()) {
        _bar.viewport()->setFocusWidget(&_bar);
    }
}

void PluginProgressDialog::hide() {
    if (_ownWindow) {
        _ownWindow->endModal(0);
    }
    _bar.reset();
    _bar.hide();
}

void PluginProgressDialog::run() {
    show();
    if (_ownWindow) {
        // The window keeps an end that came before its run, so a close that came first
        // returns at once here too.
        _ownWindow->runModal();
        return;
    }
    _loop.run();
}

void PluginProgressDialog::close() {
    _loop.stop();
    if (!gui::hasApplication() || gui::isGuiThread()) {
        hide();
        return;
    }
    // Widgets and windows are touched on the GUI thread only; a dialog gone by then has
    // nothing left to hide.
    const std::weak_ptr<PluginProgressDialog*> weak = _self;
    gui::callInGuiThread(util::Function0<void>([weak] {
        if (const std::shared_ptr<PluginProgressDialog*> self = weak.lock()) {
            (*self)->hide();
        }
    }));
}

}  // namespace lumo::plugin_common
