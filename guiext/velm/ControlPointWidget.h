#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/math/GenRect.h"
#include "common/libs/stdlib/math/GenVec.h"
#include "common/libs/stdlib/util/Function.h"
#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/FrameLayout.h"
#include "guiext/ControlPointSet.h"

namespace lumo::guiext {

class IControlPointSlider;

// Where the image lies for a control-point widget, in the coordinates of the widget's parent.
class ICpCoordinateChecker {
public:
    virtual ~ICpCoordinateChecker() = default;
    virtual lumo::math::GenRect<double> imageRect() = 0;
    virtual bool contains(const lumo::math::GenVec<double, 2>& p) = 0;
};

// Flag bits of the point widgets (the overlay hands its option word to each).
enum ControlPointWidgetFlags : uint32_t {
    CpwShowWhileSelected = 0x01,
    CpwFocusShowsValue = 0x02,
    CpwEmptyEffect = 0x04,
    CpwInkingWhileSizing = 0x08,
    CpwCompact = 0x10,
    CpwContextMenu = 0x40,
    CpwNoArrowKeys = 0x80,
};

// The on-image face of one control point: a round dragger, one slider per visible parameter
// and a fold toggle. It keeps its size on screen at any zoom, never draws text mirrored,
// mirrors its layout near the right and bottom edges of the image, hides when its point leaves
// the image and shows its sliders only while the point is selected. It changes only the
// selection and the current point itself; everything else it asks its owner for by signal.
class ControlPointWidget : public lumo::gui::FrameLayout {
public:
    using Vec = lumo::math::GenVec<double, 2>;

    struct MoveRequest {
        Vec displacement;
        ControlPointWidget* widget;
        bool shiftAtPress;
    };

    class Dragger : public lumo::gui::Widget {
    public:
        explicit Dragger(ControlPointWidget* owner);

        lumo::util::Signal1<lumo::gui::MouseButtonEvent> pressed;
        lumo::util::Signal1<lumo::gui::MouseButtonEvent> clicked;
        lumo::util::Signal1<lumo::gui::MouseButtonEvent> rightReleased;

        void paint(lumo::gui::Canvas& canvas) override;
        bool onKeyDown(const lumo::gui::KeyEvent& event) override;
        bool onKeyUp(const lumo::gui::KeyEvent& event) override;
        void onMouseEnter(const lumo::gui::MouseEvent& event) override;
        bool onMouseDown(const lumo::gui::MouseButtonEvent& event) override;
        bool onMouseUp(const lumo::gui::MouseButtonEvent& event) override;
        bool onDragStart(const lumo::gui::MouseEvent& event) override;
        bool onDrag(const lumo::gui::MouseEvent& event) override;
        bool onDragEnd(const lumo::gui::MouseEvent& event) override;
        void onFocusIn() override;
        void onFocusOut() override;
        void viewportChanged(lumo::gui::GenericViewport* viewport) override;

        void setFlags(uint32_t flags) { _flags = flags; }
        bool isPressed() const { return _pressed; }
        bool isDragging() const { return _dragging; }
        bool isDuplicating() const { return _duplicating; }
        unsigned pressModifiers() const { return _pressModifiers; }

    private:
        void updateCursor(unsigned modifiers);
        // The dragger's centre and `p` (own coordinates) in the owner's parent's coordinates.
        Vec toOwnerParent(const Vec& p) const;
        void repaintOwnerParent();

        ControlPointWidget* _owner;
        bool _pressed = false;
        bool _dragging = false;
        bool _shiftAtPress = false;
        bool _duplicating = false;
        bool _moved = false;
        unsigned _pressModifiers = 0;
        uint32_t _flags = 0;
        Vec _grabOffset{0, 0};
    };

    explicit ControlPointWidget(ICpCoordinateChecker* checker);
    ~ControlPointWidget() override;

    lumo::util::Signal1<bool> expandedChanged;
    lumo::util::Signal0 dragStarted;
    lumo::util::Signal0 dragEnded;
    lumo::util::Signal1<MoveRequest> moveRequested;
    lumo::util::Signal1<ControlPointWidget*> duplicateDragStarted;
    lumo::util::Signal1<ControlPointWidget*> duplicateDragEnded;
    lumo::util::Signal2<lumo::text::FastString<char>, float> parameterEdited;
    lumo::util::Signal2<lumo::text::FastString<char>, float> temporaryParameterChanged;
    lumo::util::Signal0 editFinished;
    lumo::util::Signal0 draggerPressed;
    lumo::util::Signal2<lumo::text::FastString<char>, double> parameterDragged;
    lumo::util::Signal0 sliderReleased;
    lumo::util::Signal0 contextMenuRequested;

    void setFlags(uint32_t flags);
    uint32_t flags() const { return _flags; }
    void setControlPoint(ControlPointSet* set, const ControlPoint::Ptr& point);
    void rebindControlPoint(const ControlPoint::Ptr& point);
    const ControlPoint::Ptr& controlPoint() const { return _cp; }
    void setPartner(ControlPointWidget* partner);
    ControlPointWidget* partner() const { return _partner; }

    // Takes over `animation`; shows the point when the rules of its group and the image allow.
    void setPointVisible(bool show, lumo::gui::WidgetAnimation* animation = nullptr);
    void updateVisibility() { setPointVisible(_pointVisible); }
    void refresh();
    void placeAt(const Vec& p);
    Vec draggerCenter() const;
    Vec targetDraggerCenter() const;
    void clampMove(Vec& displacement) const;
    bool showsDiameter() const;
    void setSliderColor(const Color& color);
    void focusDragger();
    void forwardKeyDown(const lumo::gui::KeyEvent& event) { _dragger->onKeyDown(event); }
    void forwardKeyUp(const lumo::gui::KeyEvent& event) { _dragger->onKeyUp(event); }

    lumo::gui::ToggleButton& twirler() { return _twirler; }
    Dragger& dragger() { return *_dragger; }
    const std::vector<IControlPointSlider*>& sliders() const { return _sliderInterfaces; }
    lumo::gui::Widget* sliderWidget(size_t i) const { return _sliders.at(i); }
    bool isFlippedVertically() const { return _flippedVertically; }
    int activeSlider() const { return _activeSlider; }

    void paint(lumo::gui::Canvas& canvas) override;
    void onResize() override;
    bool onKeyDown(const lumo::gui::KeyEvent& event) override;

private:
    bool compact() const { return (_flags & CpwCompact) != 0; }
    bool memberOnly() const;
    lumo::math::GenRect<double> checkedImageRect() const;
    bool checkedContains(const Vec& p) const;
    void rebuildSliders();
    void clearSliders();
    void layoutDragger();
    void connectPoint();
    void disconnectPoint();
    void onSliderValue(IControlPointSlider* slider, double v);
    void onSliderPressed(int index);
    void onSliderReleased(IControlPointSlider* slider);
    void onDraggerPressed(const lumo::gui::MouseButtonEvent& event);
    void onDraggerClicked(const lumo::gui::MouseButtonEvent& event);
    void onDraggerRightReleased();
    void drawConnector(lumo::gui::Canvas& canvas, const Vec& a, const Vec& b);

    ControlPointSet* _cpset = nullptr;
    ControlPoint::Ptr _cp;
    lumo::gui::ToggleButton _twirler;
    ControlPointWidget* _partner = nullptr;
    bool _wasSelectedAtPress = false;
    bool _flippedVertically = false;
    bool _pointVisible = false;
    int _activeSlider = -1;
    uint32_t _flags = 0;
    std::vector<lumo::gui::Widget*> _sliders;
    std::vector<IControlPointSlider*> _sliderInterfaces;
    Dragger* _dragger = nullptr;
    lumo::util::Function0<bool> _diameterSliderDragging;
    std::vector<lumo::util::Connection> _connections;
    std::vector<lumo::util::Connection> _pointConnections;
    std::vector<lumo::util::Connection> _sliderConnections;
    lumo::gui::FrameLayout _labelColumn;
    ICpCoordinateChecker* _checker;
};

}  // namespace lumo::guiext
