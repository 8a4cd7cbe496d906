#pragma once

#include <memory>

#include "guiext/widgets/ProgressDialog.h"
#include "plugin/common/base/ScopedConnection.h"
#include "plugin/common/gui/NestedModalLoop.h"
#include "plugin/common/gui/ProgressBarWidget.h"

namespace lumo::gui {
class GenericViewport;
class Window;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The product's progress dialog for the blocking performer: a `ProgressBarWidget` laid over
// the whole content of the parent window, or, without a parent that shows widgets, inside a
// 400 x 41 window of its own. `run` serves the GUI thread's events until `close`; a `close`
// that came first (from the worker, before `run` was reached) ends the next `run` at once.
// `close` may come from any thread; everything else runs on the GUI thread.
class PluginProgressDialog : public guiext::IProgressDialog {
public:
    explicit PluginProgressDialog(gui::Window* parent);
    ~PluginProgressDialog() override;

    void update(int percent, const String& text) override;
    void setTitle(const String&) override {}
    void setText(const String& text) override;
    void setProgress(int percent) override;
    void setIndeterminate(int) override {}
    void setOptionA(bool) override {}
    void setOptionB(bool) override {}
    void run() override;
    void close() override;

    ProgressBarWidget& bar() { return _bar; }
    // The window the dialog made for itself; null when it lies over its parent.
    gui::Window* ownWindow() const { return _ownWindow.get(); }
    const NestedModalLoop& loop() const { return _loop; }

private:
    void show();
    void hide();

    gui::Window* _parent;
    std::unique_ptr<gui::Window> _ownWindow;
    gui::Widget* _root = nullptr;
    ProgressBarWidget _bar;
    ScopedConnection _parentResized;
    bool _focus = true;
    NestedModalLoop _loop;
    // Lives as long as the dialog; a hide handed to the GUI thread checks it first.
    std::shared_ptr<PluginProgressDialog*> _self;
};

}  // namespace lumo::plugin_common
