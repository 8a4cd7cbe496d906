/*
 * Shows a text and a progress bar and blocks the caller of run until close is called. The flag
 * _closed, guarded by _mutex, links the two; it is never cleared, so one dialog serves one wait.
 * With a window the wait is its modal loop, without one it is the condition variable.
 */
#include "guiext/widgets/ProgressDialog.h"

#include "gui/Application.h"
#include "gui/mac/GenericViewportMac.h"
#include "gui/mac/WindowMac.h"

namespace lumo::guiext {

namespace {

using String = lumo::text::FastString<char>;

String name(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

}  // namespace

ProgressDialog::ProgressDialog(lumo::gui::Window* parent, int styleFlags)
    : _parent(parent), _bar(name("ProgressBar"), name("ProgressBar")) {
    if (lumo::gui::hasApplication()) {
        _window = lumo::gui::application()->createWindow(styleFlags, parent);
    }
    _layout.addChild(&_label);
    _layout.addChild(&_bar);
    _label.setAutoResize(false);
    _label.setColor(lumo::gui::Label::TextColor(1, 1, 1, 1));
    _label.setTextFlags(15);
    _bar.setMinimum(0);
    _bar.setMaximum(100);
    // Without an application _window is null and the cast gives null too, so that case takes the
    // fixed sizes below.
    if (auto* w = dynamic_cast<lumo::gui::WindowMac*>(_window)) {
        w->viewport().rootWidget()->addChild(&_layout);
        w->setSize(lumo::math::GenVec<int, 2>(300, 200), true);
        const lumo::math::GenVec<int, 2> s = w->size();
        _layout.resize(s.x, s.y);
        _label.resize(s.x, 50);
        _bar.resize(s.x, s.y / 2);
    } else {
        _label.resize(300, 50);
        _bar.resize(300, 100);
    }
    setIndeterminate(1);
}

ProgressDialog::~ProgressDialog() {
    // Expires the weak pointer held by a modal end still queued, before the window it would use is
    // deleted.
    _alive.reset();
    if (_layout.parent()) {
        _layout.parent()->removeChild(&_layout);
    }
    delete _window;
    // _label is destroyed before _layout, so the layout must let go of its children first.
    _layout.removeAllChildren();
}

void ProgressDialog::update(int progress, const String& text) {
    setProgress(progress);
    setText(text);
}

void ProgressDialog::setTitle(const String& text) {
    if (_window) {
        _window->setTitle(text);
    }
}

void ProgressDialog::run() {
    if (_window) {
        {
            // The lock covers only the check: close takes the same mutex and would block if it
            // were held during the modal loop.
            lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
            if (_closed) {
                return;
            }
        }
        _window->runModal();
        return;
    }
    lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
    while (!_closed) {
        _closedCondition.wait(lock);
    }
}

void ProgressDialog::close() {
    {
        lumo::thread::ScopedLock<lumo::thread::Mutex> lock(_mutex);
        _closed = true;
        _closedCondition.notify_all();
    }
    if (!_window) {
        return;
    }
    // The modal loop is the GUI thread's: its end is handed there, and skipped when the
    // dialog is gone by then.
    const std::weak_ptr<Liveness> alive = _alive;
    // Copied so that the queued call reads no member of a dialog that may be gone.
    lumo::gui::Window* window = _window;
    const lumo::util::Function0<void> end([alive, window] {
        if (alive.lock()) {
            window->endModal(0);
        }
    });
    if (lumo::gui::isGuiThreadOrNoApplication()) {
        end();
    } else {
        lumo::gui::application()->callInMainThread(end);
    }
}

}  // namespace lumo::guiext
