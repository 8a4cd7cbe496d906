#pragma once

#include "gui/Widget.h"

namespace lumo::gui {

class LogicalImage;

// Shows one icon of the style by name, or an explicit image. It lets clicks through.
class Icon : public Widget {
public:
    explicit Icon(const String& iconName);

    void setIconName(const String& name);
    const String& iconName() const { return _iconName; }
    void setIconImage(const util::SharedPtr<LogicalImage>& iconImage);

    // The style icon's size, also when an image is shown.
    Vec preferredSize() override { return _iconSize; }
    void paint(Canvas& canvas) override;
    void styleChanged() override;

private:
    String _iconName;
    util::SharedPtr<LogicalImage> _image;
    Vec _iconSize{0.0, 0.0};
};

}  // namespace lumo::gui
