#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "plugin/common/gui/overlay/OnImageControl.h"

namespace lumo::plugin_common {

class DragToRotateOverlay;
class MoveAndScaleOverlay;

namespace on_image_control {

// A group of controls made together; the caller takes each of them.
class CombinedControl {
public:
    virtual ~CombinedControl() = default;
};

// The move-and-scale rectangle and the control that turns it; each activates the other.
class MoveRotateScaleControl : public CombinedControl {
public:
    MoveRotateScaleControl(std::unique_ptr<MoveAndScaleOverlay> moveAndScale,
                           std::unique_ptr<DragToRotateOverlay> dragToRotate);
    ~MoveRotateScaleControl() override;

    std::unique_ptr<MoveAndScaleOverlay> takeMoveAndScale();
    std::unique_ptr<DragToRotateOverlay> takeDragToRotate();
    MoveAndScaleOverlay* moveAndScale() const { return _moveAndScale.get(); }
    DragToRotateOverlay* dragToRotate() const { return _dragToRotate.get(); }

private:
    std::unique_ptr<MoveAndScaleOverlay> _moveAndScale;
    std::unique_ptr<DragToRotateOverlay> _dragToRotate;
};

}  // namespace on_image_control

// Turns a control identifier into a finished control: its shared parameters, its views in
// their order and with their keep-on-top flags. Identifiers are compared exactly, letter case
// included; an unknown one is logged and gives nothing.
class OnImageControlFactory {
public:
    using String = text::FastString<char>;

    virtual ~OnImageControlFactory() = default;
    virtual std::unique_ptr<OnImageControl> createControl(const String& id) = 0;
    virtual std::unique_ptr<on_image_control::CombinedControl> createCombinedControl(
        const String& id) = 0;
};

class OnImageControlFactoryImplementation : public OnImageControlFactory {
public:
    OnImageControlFactoryImplementation() = default;
    OnImageControlFactoryImplementation(const OnImageControlFactoryImplementation&) = delete;
    OnImageControlFactoryImplementation& operator=(const OnImageControlFactoryImplementation&) =
        delete;

    std::unique_ptr<OnImageControl> createControl(const String& id) override;
    std::unique_ptr<on_image_control::CombinedControl> createCombinedControl(
        const String& id) override;
};

// A control without views, for filters that have nothing to show on the image.
class DummyOverlay : public OnImageControl {
public:
    void updateFromImage() override {}
};

}  // namespace lumo::plugin_common
