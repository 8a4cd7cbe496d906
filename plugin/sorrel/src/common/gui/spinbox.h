#pragma once

#include <memory>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Control.h"
#include "imaging/Image.h"

namespace lumo::gui {
class ScrollButton;
}

namespace lumo::sorrel {

// An image stepper: a 60 x 60 preview box over a fine grid with a "previous" and a "next"
// button below. It holds no value; its owner steps what the image stands for on a click and
// hands it the new image. GUI thread only.
class OrlenSpinbox : public gui::Control {
public:
    using ImagePtr = util::SharedPtr<imaging::Image>;

    OrlenSpinbox();
    ~OrlenSpinbox() override;

    // A null image is reported and ignored.
    void setImage(const ImagePtr& image);
    const ImagePtr& image() const { return _image; }

    Vec preferredSize() override;
    void onResize() override;
    void paint(gui::Canvas& canvas) override;

    util::Signal0 previousClicked;
    util::Signal0 nextClicked;

private:
    // Children of the spin box that it owns.
    std::unique_ptr<gui::ScrollButton> _previous;
    std::unique_ptr<gui::ScrollButton> _next;
    ImagePtr _image;
    Vec _imageSize{60, 60};
};

}  // namespace lumo::sorrel
