#pragma once

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "gui/GuiTransform.h"

namespace lumo::gui {
class Widget;
}

namespace lumo::guiext {

class IOnImageControlContainer;

// A further mapping between the positions a control stores and normalised image positions;
// `fromImage` undoes `toImage`.
class PositionMapper {
public:
    using Vec = lumo::math::GenVec<double, 2>;
    typedef lumo::util::SharedPtr<PositionMapper> Ptr;

    virtual ~PositionMapper() = default;
    // The per-axis factor by which toImage stretches lengths of `unit`.
    virtual Vec scale(const Vec& unit) const = 0;
    virtual Vec toImage(const Vec& stored) const = 0;
    virtual Vec fromImage(const Vec& normalised) const = 0;
};

// An editor drawn over the preview image. Its host (the container) tells it where the image
// is; without a container the image is taken to fill the control's own widget.
class IOnImageControl {
public:
    virtual ~IOnImageControl() = default;

    // Called by the container with itself, and with null when it lets the control go.
    virtual void setContainer(IOnImageControlContainer* container) {
        _container = container;
        containerChanged(container);
    }
    // The image, the view or their placement changed.
    virtual void updateLayout() {}
    virtual void setVisible(bool) {}
    virtual bool isVisible() { return false; }
    virtual void containerChanged(IOnImageControlContainer*) {}
    virtual lumo::gui::Widget* widget() { return nullptr; }
    // The widget whose local coordinates are the control coordinates.
    virtual lumo::gui::Widget* controlWidget() { return nullptr; }
    // Controls that cannot use a mapper report the call and ignore it.
    virtual void setPositionMapper(const PositionMapper::Ptr& mapper);

    IOnImageControlContainer* container() const { return _container; }

private:
    IOnImageControlContainer* _container = nullptr;
};

// The host of on-image controls: the size of its image, where it is visible and how image
// coordinates map into a control's widget. Every query names the control that asks.
class IOnImageControlContainer {
public:
    virtual ~IOnImageControlContainer() = default;
    virtual lumo::math::GenVec<double, 2> imageSize(IOnImageControl* control) = 0;
    virtual lumo::math::GenRect<double> visibleImageRect(IOnImageControl* control) = 0;
    virtual lumo::math::GenRect<double> viewRect(IOnImageControl* control) = 0;
    virtual lumo::gui::GuiTransform imageToControlTransform(IOnImageControl* control) = 0;
    virtual lumo::gui::GuiTransform alternateImageToControlTransform(IOnImageControl* control) = 0;
};

}  // namespace lumo::guiext
