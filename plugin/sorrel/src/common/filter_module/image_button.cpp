#include "plugin/sorrel/src/common/filter_module/image_button.h"

#include <cmath>

#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::sorrel {

ImageButton::ImageButton(const ImagePtr& image)
    : gui::Button(String(), String("IconicButton", text::MrmStatic), true),
      _image(image),
      _addIconName("mlw-doubleexposure-add", text::MrmStatic),
      _removeIconName("mlw-doubleexposure-remove", text::MrmStatic) {}

ImageButton::~ImageButton() {
    _connections.clear();
}

void ImageButton::setImage(const ImagePtr& image) {
    _image = image;
    repaint();
}

void ImageButton::addConnection(const plugin_common::ScopedConnection& connection) {
    _connections.push_back(connection);
}

void ImageButton::paint(gui::Canvas& canvas) {
    const Rect rect(Vec(0, 0), Vec(std::floor(width() + 0.5), std::floor(height() + 0.5)));
    if (_image) {
        const gui::CanvasColor white(1, 1, 1, 1);
        canvas.drawImage(rect, gui::CornerColors{white, white, white, white}, 0, _image, false, 1);
    }
    canvas.drawRect(rect, gui::Pen{gui::CanvasColor(0, 0, 0, 1), 1.0, 0, 0});
    if (const util::SharedPtr<gui::Style>& s = style()) {
        s->drawIcon(canvas, rect, _showRemoveIcon ? _removeIconName : _addIconName);
    }
}

}  // namespace lumo::sorrel
