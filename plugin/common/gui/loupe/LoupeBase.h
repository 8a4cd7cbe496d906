#pragma once

#include <memory>

#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Value.h"
#include "gui/LogicalImage.h"
#include "gui/Widget.h"
#include "plugin/common/base/ScopedConnection.h"

namespace lumo::guiext {
class ImageWidget;
}

namespace lumo::plugin_common {

// A small square window onto an image, one point per image pixel. It keeps the image point
// shown in its centre clamped so that the image always covers the loupe (an image smaller than
// the loupe sits at its top-left corner), and lets the user drag the image with a hand.
// While frozen, asked-for points are recorded but not shown. GUI thread only.
class LoupeBase : public gui::Widget {
public:
    LoupeBase(bool focusOnClick, bool acceptsClicks);
    ~LoupeBase() override;

    // Shows `image` (none for an empty pointer) from its top-left corner.
    void setImage(const util::SharedPtr<gui::LogicalImage>& image);
    // Sizes the image widget to the image, in whole pixels.
    void fitImageWidget();
    // Shows `point` in the centre unless frozen; records it in any case.
    void setTargetPosition(const Vec& point);
    // 1 (following) jumps to the last point asked for, 0 (pinned) freezes; others do nothing.
    void applyPinToolState(int state);
    virtual void resetPosition();

    // `point` limited so that the loupe shows only the image.
    Vec clamp(const Vec& point) const;
    const Vec& targetPosition() const { return _targetPosition.get(); }
    const Vec& viewCentre() const { return _viewCentre.get(); }
    bool frozen() const { return _frozen; }
    gui::Widget& imageWidget();
    // The image shown; empty when there is none.
    const util::SharedPtr<gui::LogicalImage>& image() const;

    Vec preferredSize() override { return Vec(150.0, 150.0); }
    void onResize() override;
    bool onMouseMove(const gui::MouseEvent& event) override;
    bool onMouseDown(const gui::MouseButtonEvent& event) override;
    bool onDragStart(const gui::MouseEvent& event) override;
    bool onDrag(const gui::MouseEvent& event) override;
    bool onDragEnd(const gui::MouseEvent& event) override;

protected:
    util::Value<Vec>& targetPositionValue() { return _targetPosition; }
    util::Value<Vec>& viewCentreValue() { return _viewCentre; }

private:
    void placeImage();
    Vec imageSize() const;

    std::unique_ptr<guiext::ImageWidget> _imageWidget;
    ScopedConnection _imageConnection;
    util::Value<Vec> _targetPosition{Vec(0.0, 0.0)};
    util::Value<Vec> _viewCentre;
    ScopedConnection _viewCentreConnection;
    Vec _lastDragPoint{0.0, 0.0};
    bool _dragging = false;
    bool _frozen = false;
};

}  // namespace lumo::plugin_common
