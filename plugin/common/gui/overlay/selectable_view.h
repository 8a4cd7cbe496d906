#pragma once

#include <vector>

#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/RadiusViews.h"
#include "plugin/common/gui/overlay/RotatableLineView.h"
#include "plugin/common/gui/overlay/directional_vector_view.h"

namespace lumo::plugin_common {

// A composite view: a few children while unselected, more while selected. A press on a visible
// child selects it (announced once) and hands the press to that child, which keeps the drag and
// the release. Only the owner deselects.
class SelectableView : public BaseOverlayView {
public:
    using Views = std::vector<OverlayView*>;

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    util::Connection connectSelected(const util::Function0<void>& slot);

    bool updateCursor(const OverlayMouseEvent& event, gui::Widget* widget) override;
    void paint(gui::Style* style, gui::Canvas* canvas, bool hovered) override;
    bool onMouseDown(const OverlayMouseEvent& event) override;
    void onMouseDrag(const OverlayMouseEvent& event) override;
    void onMouseUp(const OverlayMouseEvent& event) override;
    bool hitTest(const Vec& point) override;
    void setControlToImageTransform(const gui::GuiTransform& t) override;
    void setImageToControlTransform(const gui::GuiTransform& t) override;
    void enable() override;
    void disable() override;
    bool isEnabled() override;
    void setActive(bool active) override;

    // The shown children that take the pointer, top first; and every child.
    virtual Views visibleViews() = 0;
    virtual Views allViews() = 0;

private:
    util::Signal0 _selectedSignal;
    bool _selected = false;
    OverlayView* _activeChild = nullptr;
};

// One switchable blur vector: its centre knob, and while selected an arrow and a tip knob.
class SmallSelectableVectorView : public SelectableView {
public:
    SmallSelectableVectorView(const OnImageParameter<2>::Ptr& centre,
                              const OnImageParameter<1>::Ptr& angle,
                              const OnImageParameter<1>::Ptr& length);

    Views visibleViews() override;
    Views allViews() override;

private:
    SmallDragKnobView _selectedKnob;
    SmallDragKnobView _unselectedKnob;
    SmallMotionblurArrow _arrow;
    DirectionalGrabknobView _grabKnob;
};

// The first blur vector: its centre knob, and while selected the vector, the radius handles,
// the protected-centre and transition outlines and two axis lines at right angles.
class SelectableBlurVectorView : public SelectableView {
public:
    SelectableBlurVectorView(const OnImageParameter<2>::Ptr& centre,
                             const OnImageParameter<1>::Ptr& angle,
                             const OnImageParameter<1>::Ptr& length,
                             const OnImageParameter<2>::Ptr& protectRadii,
                             const OnImageParameter<2>::Ptr& transitionRadii,
                             const OnImageParameter<1>::Ptr& rotation);

    Views visibleViews() override;
    Views allViews() override;

private:
    static OnImageParameter<1>::Ptr axisOffset();
    static OnImageParameter<1>::Ptr noShape();

    OnImageParameter<1>::Ptr _axisOffset;
    OnImageParameter<1>::Ptr _shape;
    CenterKnobView _centreKnob;
    SmallMotionblurArrow _arrow;
    DirectionalGrabknobView _grabKnob;
    BoundaryShapeView _protectOutline;
    BoundaryShapeView _transitionOutline;
    RadiusXYRectView _radiusHandles;
    RotatableDashedLineView _firstAxis;
    RotatableDashedLineView _secondAxis;
};

}  // namespace lumo::plugin_common
