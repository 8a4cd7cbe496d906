#pragma once

#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/widgets/FrameLayout.h"

namespace lumo::plugin_common {

// The root of the product window's content: the bottom bar across the full width, the side
// panel on the right and a left panel, both from the top down to the bottom bar, the top bar
// between them over the image area, and the image area filling the rest. Products derive
// their own form and replace single parts through the factories; a factory that returns
// nothing leaves its side empty. Create it into a shared pointer, then call `initialize`.
// GUI thread only.
class BaseWindowForm : public gui::FrameLayout {
public:
    using WidgetPtr = util::SharedPtr<gui::Widget>;

    BaseWindowForm();
    ~BaseWindowForm() override;
    BaseWindowForm(const BaseWindowForm&) = delete;
    BaseWindowForm& operator=(const BaseWindowForm&) = delete;

    // Runs the factories and docks what they make; what a factory throws leaves here.
    void initialize();

    const WidgetPtr& imageWidget() const { return _imageWidget; }
    const WidgetPtr& bottomBar() const { return _bottomBar; }
    const WidgetPtr& sidePanel() const { return _sidePanel; }
    const WidgetPtr& leftPanel() const { return _leftPanel; }
    const WidgetPtr& topBar() const { return _topBar; }

protected:
    // The image area.
    virtual WidgetPtr createImageWidget();
    // The bars and the side panel, set up: the framework's own in the base form.
    virtual WidgetPtr createTopBar();
    virtual WidgetPtr createBottomBar();
    virtual WidgetPtr createSidePanel();
    // An empty widget; products return their own left panel.
    virtual WidgetPtr createLeftPanel();

private:
    void dockAt(const WidgetPtr& widget, Side side);

    WidgetPtr _imageWidget;
    WidgetPtr _bottomBar;
    WidgetPtr _sidePanel;
    WidgetPtr _leftPanel;
    WidgetPtr _topBar;
};

// Whether the selected control points may be deleted: asks the user with a Yes/No question
// and a "Do not show again" box unless an earlier Yes ticked the box. Without a product
// configuration the question is always asked.
bool confirmDeleteControlPoints();

}  // namespace lumo::plugin_common
