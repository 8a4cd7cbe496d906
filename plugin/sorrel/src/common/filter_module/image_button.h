#pragma once

#include <vector>

#include "gui/widgets/Button.h"
#include "imaging/Image.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::sorrel {

// A thumbnail button: its picture stretched over it, a one-unit black outline and an add or
// remove icon on top; nothing of its style part is drawn. GUI thread only.
class ImageButton : public gui::Button {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;

    explicit ImageButton(const ImagePtr& image);
    ~ImageButton() override;

    void setImage(const ImagePtr& image);
    const ImagePtr& image() const { return _image; }
    // Takes effect at the next repaint.
    void setShowRemoveIcon(bool show) { _showRemoveIcon = show; }
    bool showsRemoveIcon() const { return _showRemoveIcon; }
    void addConnection(const plugin_common::ScopedConnection& connection);

    void paint(gui::Canvas& canvas) override;

private:
    ImagePtr _image;
    String _addIconName;
    String _removeIconName;
    bool _showRemoveIcon = false;
    std::vector<plugin_common::ScopedConnection> _connections;
};

}  // namespace lumo::sorrel
