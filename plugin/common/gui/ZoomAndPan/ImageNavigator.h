#pragma once

#include <memory>
#include <vector>

#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::plugin_common {

class EditPaneView;
class Navigator;

// The edit pane with its navigator floating above it: the pane fills this widget, and the
// navigator is shown while an image is zoomed in beyond fit. The navigator follows the part
// of the image the pane shows; moving its rectangle moves the controller's zoom centre.
class ImageNavigator : public gui::Widget {
public:
    explicit ImageNavigator(EditPaneView& pane);
    ~ImageNavigator() override;

    bool isNavigatorShown() const;
    void hideNavigator();
    void placeNavigator();
    Navigator& navigator() const { return *_navigator; }

    void onResize() override;

private:
    void updateVisibility();
    void followPane(const Rect& visible);
    void writeBack(const Rect& rect);
    void newImage();

    EditPaneView& _pane;
    std::unique_ptr<Navigator> _navigator;
    std::vector<ScopedConnection> _connections;
    bool _updatingFromPane = false;
};

}  // namespace lumo::plugin_common
