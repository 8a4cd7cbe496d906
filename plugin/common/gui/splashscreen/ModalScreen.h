#pragma once

#include <memory>

#include "common/libs/stdlib/math/GenRect.h"
#include "gui/widgets/FrameLayout.h"
#include "plugin/common/gui/MessageDialog.h"
#include "plugin/common/gui/StyleWidget.h"

namespace lumo::gui {
class GenericViewport;
class Window;
}  // namespace lumo::gui

namespace lumo::plugin_common {

// The window flags of a screen shown beside the product window: borderless, and working while
// the host runs a modal loop when the product runs inside the host.
int modalScreenWindowFlags();
// The top-left corner that centres a window of `size` on `screen` (top-down coordinates),
// kept on the screen where it fits and at its top-left corner where it does not.
math::GenVec<int, 2> centredWindowPosition(const math::GenRect<int>& screen,
                                           const math::GenVec<int, 2>& size);
// Moves `window` to the centre of the screen that shows it.
void centreOnItsScreen(gui::Window& window);

// The base of the small screens shown modally in a borderless window of their own. The screen
// declares the style values it needs, builds its content from them once its style is known,
// and runs the window until it closes itself.
class ModalScreen : public gui::FrameLayout {
public:
    ModalScreen(const WindowFactory& windowFactory, const String& title, const String& styleEntry);
    ~ModalScreen() override;

    // What a screen's maker calls after construction: declares the style fields and puts the
    // screen into its window, whose style then builds the content.
    void prepare();
    // The second half of `prepare` on a given viewport.
    void attachTo(gui::GenericViewport* viewport);
    // Runs the window modally; answers its result (1 after `close`).
    int show();
    void close();

    gui::Window* window() const { return _window.get(); }
    bool initialized() const { return _initialized; }
    StyleWidget& styleValues() { return _styleValues; }

    void styleChanged() override;

protected:
    virtual gui::Widget* createContent(StyleWidget& style);
    virtual void declareStyleFields(StyleWidget& style) {}
    virtual void setupWindow(gui::Window& window) {}
    virtual void readStyleValues(StyleWidget& style) {}

private:
    std::unique_ptr<gui::Window> _window;
    String _title;
    StyleWidget _styleValues;
    std::unique_ptr<gui::Widget> _content;
    bool _initialized = false;
};

}  // namespace lumo::plugin_common
