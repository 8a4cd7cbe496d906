#include "plugin/common/gui/overlay/OnImageControlFactory.h"

#include <functional>
#include <vector>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/gui/overlay/ArrowViews.h"
#include "plugin/common/gui/overlay/BokehEllipseOverlay.h"
#include "plugin/common/gui/overlay/BoundaryShapeViews.h"
#include "plugin/common/gui/overlay/DoubleExposureBlurOverlay.h"
#include "plugin/common/gui/overlay/GradientLineView.h"
#include "plugin/common/gui/overlay/KnobViews.h"
#include "plugin/common/gui/overlay/LensFlareOverlay.h"
#include "plugin/common/gui/overlay/MouseClickPositionViews.h"
#include "plugin/common/gui/overlay/MovingRectViews.h"
#include "plugin/common/gui/overlay/RadiusViews.h"
#include "plugin/common/gui/overlay/RotatableLineView.h"
#include "plugin/common/gui/overlay/RotatorView.h"
#include "plugin/common/gui/overlay/TiltShiftOverlay.h"
#include "plugin/common/gui/overlay/VignetteOverlay.h"
#include "plugin/common/gui/overlay/blur_zoom_rotate_overlay.h"
#include "plugin/common/gui/overlay/drag_to_rotate_overlay.h"
#include "plugin/common/gui/overlay/mouse_click_position_overlay.h"
#include "plugin/common/gui/overlay/mouse_click_view.h"
#include "plugin/common/gui/overlay/move_and_scale_overlay.h"
#include "plugin/common/gui/overlay/multi_directional_blur_overlay.h"
#include "plugin/common/gui/overlay/multi_lens_simple_overlay.h"
#include "plugin/common/gui/overlay/rect_edge_scale_view.h"
#include "plugin/common/gui/overlay/rectangle_view.h"
#include "plugin/common/gui/overlay/scale_rect_view.h"
#include "plugin/common/gui/overlay/selectable_view.h"
#include "plugin/common/gui/overlay/texture_move_overlay.h"

namespace lumo::plugin_common {

namespace on_image_control {

MoveRotateScaleControl::MoveRotateScaleControl(std::unique_ptr<MoveAndScaleOverlay> moveAndScale,
                                               std::unique_ptr<DragToRotateOverlay> dragToRotate)
    : _moveAndScale(std::move(moveAndScale)), _dragToRotate(std::move(dragToRotate)) {}

MoveRotateScaleControl::~MoveRotateScaleControl() = default;

std::unique_ptr<MoveAndScaleOverlay> MoveRotateScaleControl::takeMoveAndScale() {
    return std::move(_moveAndScale);
}

std::unique_ptr<DragToRotateOverlay> MoveRotateScaleControl::takeDragToRotate() {
    return std::move(_dragToRotate);
}

}  // namespace on_image_control

namespace {

using P1 = OnImageParameter<1>::Ptr;
using P2 = OnImageParameter<2>::Ptr;
using Control = std::unique_ptr<OnImageControl>;

constexpr float kTwoPi = 6.2831855f;
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

P1 p1() {
    return P1(new OnImageParameter<1>);
}
P2 p2() {
    return P2(new OnImageParameter<2>);
}
P1 p1(float min, float max, float value) {
    P1 p = p1();
    p->SetAbsoluteRange(min, max);
    p->SetAbsoluteValue(value);
    return p;
}
template <class V>
OverlayView::Ptr view(V* v) {
    return OverlayView::Ptr(v);
}

// The zoom-and-rotate blur and its double-exposure twin share parameters and views.
template <class Overlay>
Control createZoomRotateControl() {
    const P2 centre = p2();
    const P1 rotation = p1();
    const P1 shape = p1(0, 1, 0);
    const P2 inner = p2();
    const P2 outer = p2();
    const P1 knobRotation = p1();
    auto* control = new Overlay(centre, inner, outer, knobRotation, rotation);
    Control owner(control);
    control->addView(view(new CenterBlurKnobView(centre)), true);
    control->addView(view(new BoundaryShapeView(inner, centre, shape, rotation)));
    control->addView(view(new BoundaryShapeView(outer, centre, shape, rotation)));
    for (float offset : {3 * kHalfPi, kPi, kHalfPi, 0.0f}) {
        control->addView(view(new RotatorView(centre, inner, outer, knobRotation,
                                              p1(0, kTwoPi, offset), rotation)),
                         true);
    }
    return owner;
}

Control createEllipseControl(bool rectangularGrab) {
    const P2 centre = p2();
    const OverlayView::Ptr knob = view(new CenterKnobView(centre));
    const P2 radius = p2();
    const P1 rotation = p1();
    const P1 shape = p1();
    const OverlayView::Ptr boundary = view(new BoundaryShapeView(radius, centre, shape, rotation));
    const P2 outer = p2();
    const OverlayView::Ptr outerBoundary =
        view(new BoundaryShapeView(outer, centre, shape, rotation));
    const OverlayView::Ptr handles = rectangularGrab
                                         ? view(new RadiusXYRectView(centre, radius, rotation))
                                         : view(new RadiusXYRoundView(centre, radius, rotation));
    const OverlayView::Ptr firstAxis =
        view(new RotatableDashedLineView(centre, p1(0, kTwoPi, 0), rotation));
    const OverlayView::Ptr secondAxis =
        view(new RotatableDashedLineView(centre, p1(0, kTwoPi, kHalfPi), rotation));
    shape->SetAbsoluteRange(0, 1);
    shape->SetAbsoluteValue(0);
    Control control(new BokehEllipseOverlay(centre, radius, outer, rotation));
    control->addView(boundary);
    control->addView(outerBoundary);
    control->addView(firstAxis);
    control->addView(secondAxis);
    control->addView(handles);
    control->addView(knob, true);
    return control;
}

Control createMouseClickPositionControl(int cursorShape, int areaMode) {
    const P2 p[6] = {p2(), p2(), p2(), p2(), p2(), p2()};
    auto* v = new PerImageMouseClickPositionView(p[0], p[1], p[2], p[3], p[4], p[5]);
    const OverlayView::Ptr clickView(v);
    v->setCursorShape(cursorShape);
    v->setAreaMode(areaMode);
    Control control(new MouseClickPositionOverlay(p[0], p[1], p[2], p[3], p[4], p[5]));
    control->addView(clickView);
    return control;
}

Control createMotionBlurControl() {
    using Overlay = MultiDirectionalBlurOverlay;
    Overlay::VectorParams current{p2(), p1(), p1()};
    std::vector<Overlay::SwitchableVector> switchable;
    for (int i = 0; i < 8; ++i) {
        const Overlay::VectorParams v{p2(), p1(), p1()};
        if (i == 0) {
            current = v;
            continue;
        }
        switchable.push_back(Overlay::SwitchableVector{
            v, p1(),
            util::SharedPtr<SmallSelectableVectorView>(
                new SmallSelectableVectorView(v.vector_center, v.vector_angle, v.vector_length))});
    }
    const P2 protect = p2();
    const P2 transition = p2();
    const P1 rotation = p1();
    auto* first =
        new SelectableBlurVectorView(current.vector_center, current.vector_angle,
                                     current.vector_length, protect, transition, rotation);
    const OverlayView::Ptr firstView(first);
    Control control(new Overlay(
        protect, transition, rotation, current, switchable,
        [first](bool selected) { first->setSelected(selected); },
        [first](const util::Function0<void>& slot) { return first->connectSelected(slot); }));
    control->addView(firstView);
    return control;
}

Control createMultiLensControl() {
    const P2 centre = p2();
    const P2 size = p2();
    const P1 rotation = p1();
    Control control(new MultilensSimpleOverlay(centre, size, rotation, 5, 4));
    auto* rotate = new ClickToRotateView(centre, size, rotation);
    auto* axes = new CombinedAxisScaleRectView(centre, size, rotation);
    auto* edges = new RectEdgeScaleView(centre, size, rotation);
    control->addView(view(new MouseClickView));
    control->addView(view(rotate));
    control->addView(view(axes));
    control->addView(view(edges));
    control->addView(view(new LargeDragKnobView(centre)));
    axes->setInvertRotation(true);
    edges->setInvertRotation(true);
    rotate->setInvertRotation(true);
    return control;
}

Control createVignetteControl() {
    const P2 centre = p2();
    const P2 radius = p2();
    const P1 shape = p1();
    Control control(new VignetteOverlay(centre, radius, shape));
    control->addView(view(new CenterKnobView(centre)), true);
    control->addView(view(new VignetteShapeView(radius, centre, shape)), true);
    return control;
}

Control createTiltShiftControl() {
    const P2 centre = p2();
    const P1 rotation = p1();
    const P1 first = p1();
    const P1 second = p1();
    const P1 opposite = p1(0, kTwoPi, kPi);
    Control control(new TiltShiftOverlay(centre, first, second, rotation));
    control->addView(view(new RotatableDashedLineView(centre, rotation)));
    control->addView(view(new GradientLineView(centre, first, rotation)));
    control->addView(view(new GradientLineView(centre, second, rotation)));
    control->addView(view(new GradientLineView(centre, first, rotation, opposite)));
    control->addView(view(new GradientLineView(centre, second, rotation, opposite)));
    control->addView(view(new CenterKnobView(centre)), true);
    return control;
}

Control createTextureMoveControl() {
    const P2 position = p2();
    const P1 width = p1();
    const P1 height = p1();
    Control control(new TextureMoveOverlay(position, width, height));
    control->addView(view(new FadingMovingRectView(position, width, height)));
    return control;
}

Control createLensFlareControl() {
    const P2 centre = p2();
    const P2 flare = p2();
    Control control(new LensFlareOverlay(centre, flare));
    control->addView(view(new LensFlareArrowView(centre, flare)));
    control->addView(view(new CenterKnobView(centre)));
    control->addView(view(new SmallDragKnobView(flare)));
    return control;
}

// The cursor shapes of the click tools and the images they take clicks on.
constexpr int kCrossHairCursor = 23;
constexpr int kPinCursor = 22;
constexpr int kPipetteCursor = 20;
constexpr int kFilteredImageOnly = 1;
constexpr int kEitherImage = 2;

struct Recipe {
    const char* id;
    std::function<Control()> create;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        {"CrossHairControl",
         [] { return createMouseClickPositionControl(kCrossHairCursor, kFilteredImageOnly); }},
        {"DoubleExposureBlurControl", createZoomRotateControl<DoubleExposureBlurOverlay>},
        {"DummyControl", [] { return Control(new DummyOverlay); }},
        {"EllipseControlRectangularGrab", [] { return createEllipseControl(true); }},
        {"EllipseControlRoundedGrab", [] { return createEllipseControl(false); }},
        {"LensFlareControl", createLensFlareControl},
        {"MotionBlurControl", createMotionBlurControl},
        {"MultiLensControl", createMultiLensControl},
        {"MultiShapeVignetteControl", createVignetteControl},
        {"PinToolControl",
         [] { return createMouseClickPositionControl(kPinCursor, kEitherImage); }},
        {"PipetteControl",
         [] { return createMouseClickPositionControl(kPipetteCursor, kEitherImage); }},
        {"TiltShiftControl", createTiltShiftControl},
        {"TextureMoveControl", createTextureMoveControl},
        {"ZoomRotateControl", createZoomRotateControl<BlurZoomRotateOverlay>},
    };
    return table;
}

}  // namespace

std::unique_ptr<OnImageControl> OnImageControlFactoryImplementation::createControl(
    const String& id) {
    for (const Recipe& r : recipes()) {
        if (id == r.id) {
            LUMO_LOGF(INFO, "Creating on-image control with id '%*'.") % id;
            return r.create();
        }
    }
    LUMO_LOGF(ERROR, "Unable to create on-image control with id '%*': id is invalid.") % id;
    return nullptr;
}

std::unique_ptr<on_image_control::CombinedControl>
OnImageControlFactoryImplementation::createCombinedControl(const String& id) {
    if (!(id == "MoveRotateScaleCombinedControl")) {
        LUMO_LOGF(ERROR,
                  "Unable to create combined on-image control with id '%*': id is invalid.") %
            id;
        return nullptr;
    }
    LUMO_LOGF(INFO, "Creating combined on-image control with id '%*'.") % id;
    const P2 position = p2();
    const OverlayView::Ptr knob = view(new LargeDragKnobView(position));
    const P2 size = p2();
    const P1 rotation = p1();
    auto* rect = new NonInteractiveRectView(position, size, rotation);
    auto* edges = new RectEdgeScaleView(position, size, rotation);
    std::unique_ptr<MoveAndScaleOverlay> moveAndScale(new MoveAndScaleOverlay(position, size));
    moveAndScale->addView(view(rect));
    moveAndScale->addView(view(edges), true);
    moveAndScale->addView(knob, true);
    auto* rotate = new ClickToRotateView(position, size, rotation);
    std::unique_ptr<DragToRotateOverlay> dragToRotate(new DragToRotateOverlay(rotation));
    dragToRotate->addView(view(rotate));
    dragToRotate->setRaiseOnActivate(false);
    moveAndScale->addMirror(dragToRotate.get());
    dragToRotate->addMirror(moveAndScale.get());
    rect->setInvertRotation(true);
    edges->setInvertRotation(true);
    rotate->setInvertRotation(true);
    return std::unique_ptr<on_image_control::CombinedControl>(
        new on_image_control::MoveRotateScaleControl(std::move(moveAndScale),
                                                     std::move(dragToRotate)));
}

}  // namespace lumo::plugin_common
