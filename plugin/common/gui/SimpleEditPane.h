#pragma once
// A plain preview pane: one image fitted into the pane with its aspect ratio kept (scaled up
// as well as down), and optionally one overlay laid exactly over the shown image.

#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/LogicalImage.h"
#include "gui/Widget.h"

namespace lumo::guiext {
class ImageWidget;
}

namespace lumo::plugin_common {

class SimpleEditPane : public gui::Widget {
public:
    SimpleEditPane();
    explicit SimpleEditPane(const util::SharedPtr<gui::Widget>& overlay);
    ~SimpleEditPane() override;

    Vec preferredSize() override;
    void onResize() override;

    virtual void layoutImage();
    virtual void relayout();
    virtual void setImage(const util::SharedPtr<gui::LogicalImage>& image);

    guiext::ImageWidget& imageWidget() const { return *_imageWidget; }

private:
    void dropConnection();

    util::SharedPtr<gui::Widget> _overlay;
    util::SharedPtr<guiext::ImageWidget> _imageWidget;
    util::Connection _imageConnection;
};

}  // namespace lumo::plugin_common
