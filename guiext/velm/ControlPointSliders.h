#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/util/Signal.h"
#include "gui/widgets/DialSlider.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/Slider.h"
#include "guiext/ControlPointParameterDescription.h"

namespace lumo::gui {
class Pusher;
}

namespace lumo::guiext {

// Widget flag bits the sliders read.
enum ControlPointSliderFlags : uint32_t {
    CpsFocusShowsValue = 0x02,
    CpsNoArrowKeys = 0x80,
};

// How a control-point widget drives its sliders without knowing their kind.
class IControlPointSlider {
public:
    virtual ~IControlPointSlider() = default;
    virtual void setFlags(uint32_t flags) = 0;
    virtual const ControlPointParameterDescription& description() const = 0;
    virtual lumo::text::FastString<char> parameterName() const = 0;
    virtual bool isDragging() const = 0;
    // One slider of the widget is being pressed; `active` tells whether it is this one.
    virtual void setActive(bool active) = 0;
    virtual void resetActive() = 0;
    // Where the widget's connector lines meet the slider, in the slider's coordinates. Kinds
    // without connectors report the call and answer 0.
    virtual double connectorX() const;
    virtual double connectorY() const;
};

// The ticks of a scale from `minimum` to `maximum` every `interval`, each with its length: 6 at
// zero and at both ends, 4 elsewhere. An interval that is not positive and finite gives no
// ticks, and a scale is cut short at kMaxTicks, so that no range can stall a paint.
struct SliderTick {
    double value;
    double length;
};
constexpr size_t kMaxTicks = 1000;
std::vector<SliderTick> sliderTicks(double minimum, double maximum, double interval);

// The transform that undoes the canvas's mirroring around `centre`, axis by axis: text and
// icons are never drawn mirrored.
lumo::gui::GuiTransform unmirrorAround(const lumo::gui::Canvas& canvas,
                                       const lumo::gui::CanvasPoint& centre);

// The text with every digit replaced by "0": what a value box is measured on, so that it keeps
// its width while the digits change.
lumo::text::FastString<char> zeroedDigits(const lumo::text::FastString<char>& text);

// The horizontal slider of the standard layout: caption left of an engraved track, a scale of
// ticks while it is being adjusted, and the value in a box right of the track.
class ControlPointSlider : public lumo::gui::Slider, public IControlPointSlider {
public:
    explicit ControlPointSlider(const ControlPointParameterDescription& description);

    void setFocus() override;
    Vec preferredSize() override { return Vec(320, 16); }
    bool acceptsClicks(const Vec& p) override;
    void paint(lumo::gui::Canvas& canvas) override;
    void onHoverEnter() override { repaint(); }
    void onHoverLeave() override { repaint(); }
    bool onMouseDown(const lumo::gui::MouseButtonEvent& event) override;
    bool onMouseUp(const lumo::gui::MouseButtonEvent&) override { return _grabbed; }
    void onSubtreeFocusIn() override { repaint(); }
    void onSubtreeFocusOut() override { repaint(); }
    void viewportChanged(lumo::gui::GenericViewport* viewport) override;

    void setFlags(uint32_t flags) override;
    const ControlPointParameterDescription& description() const override { return _description; }
    lumo::text::FastString<char> parameterName() const override { return _description.name; }
    bool isDragging() const override { return Slider::isDragging(); }
    void setActive(bool active) override;
    void resetActive() override;
    double connectorX() const override;
    double connectorY() const override;

    bool isShown() const { return _shown; }
    bool isExclusive() const { return _exclusive; }
    double handleLeft() const;

private:
    lumo::gui::Pusher* handle() const;
    bool isHot() const;
    bool showsDiameter() const;
    void paintCaption(lumo::gui::Canvas& canvas);
    void paintTrack(lumo::gui::Canvas& canvas);
    void paintScale(lumo::gui::Canvas& canvas);
    void paintValue(lumo::gui::Canvas& canvas);
    // The box of `measured` in font "Small" with its minimum corner at `anchor`, widened by 2
    // on both sides.
    Rect textBox(const String& measured, const Vec& anchor) const;
    void paintTextBox(lumo::gui::Canvas& canvas, const String& text, const Rect& box,
                      const Vec& anchor);

    ControlPointParameterDescription _description;
    bool _shown = true;
    bool _exclusive = false;
    bool _grabbed = false;
    uint32_t _flags = 0;
};

// The caption of a dial, drawn unmirrored in a mirrored widget.
class SliderLabel : public lumo::gui::Label {
public:
    void paint(lumo::gui::Canvas& canvas) override;
};

// The round dial of the compact layout, with a caption that fades in while the pointer is over
// the dial.
class ControlPointDialSlider : public lumo::gui::DialSlider, public IControlPointSlider {
public:
    explicit ControlPointDialSlider(const ControlPointParameterDescription& description);

    lumo::util::Signal0 focusLost;

    Vec preferredSize() override { return Vec(28, 28); }
    void onResize() override;
    bool onMouseMove(const lumo::gui::MouseEvent& event) override;
    void onHoverLeave() override;
    void onFocusOut() override { focusLost.emit(); }
    void styleChanged() override;

    void setFlags(uint32_t flags) override;
    const ControlPointParameterDescription& description() const override { return _description; }
    lumo::text::FastString<char> parameterName() const override { return _description.name; }
    bool isDragging() const override { return DialSlider::isDragging(); }
    void setActive(bool active) override;
    void resetActive() override;

    SliderLabel& label() { return _label; }

private:
    void fadeLabel(const lumo::gui::Widget::Color& to);

    ControlPointParameterDescription _description;
    bool _shown = true;
    bool _exclusive = false;
    uint32_t _flags = 0;
    SliderLabel _label;
};

}  // namespace lumo::guiext
