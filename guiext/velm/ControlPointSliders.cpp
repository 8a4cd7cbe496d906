/*
 * Implements the two slider kinds a control-point widget drives through one interface: a
 * horizontal slider that paints its own caption, track, ticks and value box, and a round dial
 * whose caption fades with the pointer. Each keeps its own copy of the parameter description and
 * takes steps, texts and tick spacing from it. While one slider is pressed, setActive() is meant
 * to reach all of its siblings, with true for the pressed one only; resetActive() ends that state.
 * The horizontal slider's painting depends on these flags, on hover and focus, and on the
 * positions of its value range and handle.
 */
#include "guiext/velm/ControlPointSliders.h"

#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/LinearFadeAnimation.h"
#include "gui/Style.h"
#include "gui/widgets/Button.h"

namespace lumo::guiext {

namespace {

using lumo::gui::Canvas;
using lumo::gui::CanvasColor;
using lumo::gui::CanvasPoint;
using lumo::gui::GuiTransform;
using lumo::gui::Pen;
using String = lumo::text::FastString<char>;

String name(const char* s) {
    return String(s, lumo::text::MrmStatic);
}

const String kDiameter = name("diameter");
constexpr double kFadeSeconds = 0.3;
constexpr int kCursorPointingHand = 6;

Pen pen(float r, float g, float b, float a) {
    Pen p;
    p.color = CanvasColor(r, g, b, a);
    p.width = 1.0;
    return p;
}

}  // namespace

// Scales by -1 about the centre on each axis the canvas mirrors, so the two mirrorings cancel
// while the centre stays put: around x = 50, a point at 40 goes to 60. Only the signs of the two
// diagonal entries are read, and zero counts as not mirrored.
GuiTransform unmirrorAround(const Canvas& canvas, const CanvasPoint& centre) {
    const GuiTransform global = canvas.transform();
    const double sx = global(0, 0) < 0 ? -1.0 : 1.0;
    const double sy = global(1, 1) < 0 ? -1.0 : 1.0;
    GuiTransform t = GuiTransform::fromTranslation(centre);
    t.preScale(sx, sy);
    t.preTranslate(-centre.x, -centre.y);
    return t;
}

double IControlPointSlider::connectorX() const {
    LUMO_FAIL("0");
    return 0.0;
}

double IControlPointSlider::connectorY() const {
    LUMO_FAIL("0");
    return 0.0;
}

// Ticks lie on multiples of the interval, not at steps from the minimum: a range of 3 to 20 with
// interval 5 starts at ceil(0.6) = 1 and gives 5, 10, 15 and 20. An end gets the long tick only if
// it falls on such a multiple, so here 20 does and 3 has none.
std::vector<SliderTick> sliderTicks(double minimum, double maximum, double interval) {
    std::vector<SliderTick> ticks;
    // The negated comparison also rejects a NaN interval, which a plain "interval <= 0" would let
    // through.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(minimum) ||
        !std::isfinite(maximum)) {
        return ticks;
    }
    // Tolerance for rounding: with interval 0.1 and maximum 0.3, the third step computes to
    // slightly more than 0.3 and would lose its tick without it.
    const double e = 1e-5 * interval;
    const double first = std::ceil(minimum / interval);
    for (size_t i = 0; i < kMaxTicks; ++i) {
        // Counted from the first tick rather than summed, so that no step is lost to rounding
        // and an interval below the range's precision still ends.
        const double v = (first + static_cast<double>(i)) * interval;
        if (!(v <= maximum + e)) {
            break;
        }
        const bool major =
            std::abs(v) <= e || std::abs(v - minimum) <= e || std::abs(v - maximum) <= e;
        ticks.push_back(SliderTick{v, major ? 6.0 : 4.0});
    }
    return ticks;
}

// "12.5" becomes "00.0". The length is unchanged, so a box measured on the result still grows when
// a digit is added, as from 9 to 10.
String zeroedDigits(const String& text) {
    std::string s(text.data(), text.length());
    for (char& c : s) {
        if (c >= '0' && c <= '9') {
            c = '0';
        }
    }
    return String(s);
}

// Range and current value are not set here; ControlPointWidget::rebuildSliders() supplies them
// after construction.
ControlPointSlider::ControlPointSlider(const ControlPointParameterDescription& description)
    : Slider(name("ControlPointSlider"), name("ControlPointHandle"), String(), 0),
      _description(description) {
    setAutoResize(true);
    setResetOnDoubleClick(true);
    setKeyboardEnabled(true);
    setSteps(_description.ui.smallStep, _description.ui.largeStep);
    setDefaultValue(_description.values[0]);
}

// Null when there is no first child or it is not a Pusher, so callers have to test the result.
lumo::gui::Pusher* ControlPointSlider::handle() const {
    return dynamic_cast<lumo::gui::Pusher*>(firstChild());
}

double ControlPointSlider::handleLeft() const {
    const lumo::gui::Pusher* h = handle();
    return h ? h->position().x : positionOfValue(value());
}

void ControlPointSlider::setFocus() {
    if (lumo::gui::Pusher* h = handle()) {
        h->setFocus();
    }
}

// Accepts only the stretch from the track's start to the handle's left edge, both included; the
// vertical position is not looked at.
bool ControlPointSlider::acceptsClicks(const Vec& p) {
    return positionOfValue(minimum()) <= p.x && p.x <= handleLeft();
}

bool ControlPointSlider::onMouseDown(const lumo::gui::MouseButtonEvent& event) {
    // Remembered for onMouseUp(), which returns it, so that a release is consumed exactly when its
    // press was.
    _grabbed = acceptsClicks(event.position);
    if (_grabbed) {
        Slider::onMouseDown(event);
    }
    return _grabbed;
}

void ControlPointSlider::viewportChanged(lumo::gui::GenericViewport* viewport) {
    if (viewport) {
        if (lumo::gui::Pusher* h = handle()) {
            h->setCursorId(kCursorPointingHand);
        }
    }
}

void ControlPointSlider::setFlags(uint32_t flags) {
    _flags = flags;
    // The flag only switches keyboard control off. Clearing it later does not switch it on again;
    // that takes a new slider, which ControlPointWidget::setFlags() creates once it has a point.
    if (flags & CpsNoArrowKeys) {
        setKeyboardEnabled(false);
    }
}

// Both the pressed slider and its siblings become exclusive; `active` decides which one stays
// shown. The handle is a child widget, so it is hidden separately: _shown only stops this slider's
// own painting.
void ControlPointSlider::setActive(bool active) {
    _exclusive = true;
    _shown = active;
    if (!active) {
        if (lumo::gui::Pusher* h = handle()) {
            h->hide();
        }
    }
    repaint();
}

void ControlPointSlider::resetActive() {
    _shown = true;
    _exclusive = false;
    if (lumo::gui::Pusher* h = handle()) {
        h->show();
    }
    repaint();
}

// paintTrack() starts from this same point, which is what joins the widget's connector lines to
// the track.
double ControlPointSlider::connectorX() const {
    return positionOfValue(minimum()) - 15.5;
}

// Rounded down to a whole unit, to which the line drawing adds its half-unit offsets: a height of
// 16 gives 7.
double ControlPointSlider::connectorY() const {
    return std::floor(height() / 2 - 1);
}

bool ControlPointSlider::isHot() const {
    const lumo::gui::GenericViewport* vp = viewport();
    const Widget* hover = vp ? vp->hoverWidget() : nullptr;
    // The handle and other descendants count as hovering the slider itself.
    if (hover && (hover == this || isAncestorOf(hover))) {
        return true;
    }
    return (_flags & CpsFocusShowsValue) && containsFocus();
}

bool ControlPointSlider::showsDiameter() const {
    return _description.name == kDiameter;
}

lumo::gui::Widget::Rect ControlPointSlider::textBox(const String& measured,
                                                    const Vec& anchor) const {
    double width = 0;
    double height = 0;
    if (style()) {
        if (const lumo::gui::Font::Ref font = style()->font(name("Small"))) {
            const lumo::gui::Font::Rect b = font->boundingBox(measured);
            width = b.width();
            height = b.height();
        }
    }
    return Rect(Vec(anchor.x - 2, anchor.y), Vec(anchor.x + width + 2, anchor.y + height));
}

// The box and its text are turned about the box's centre, so the box keeps its place in a mirrored
// widget while the text stays readable. The pushed transform has to be popped on every path, so no
// return may come in between.
void ControlPointSlider::paintTextBox(Canvas& canvas, const String& text, const Rect& box,
                                      const Vec& anchor) {
    const lumo::util::SharedPtr<lumo::gui::Style>& s = style();
    if (!s) {
        return;
    }
    canvas.pushTransform(unmirrorAround(canvas, box.center()));
    s->drawPart(canvas, Rect(box.mins, Vec(box.maxs.x - 1, box.maxs.y)),
                name("ControlPointTextBackground"), name("normal"), String());
    lumo::gui::TextStyle ts;
    ts.font = s->font(name("Small"));
    ts.color = CanvasColor(0, 0, 0, 1);
    if (ts.font) {
        canvas.drawText(text, ts, anchor.x, anchor.y + ts.font->ascent());
    }
    canvas.popTransform();
}

void ControlPointSlider::paintCaption(Canvas& canvas) {
    if (showsDiameter() || !style()) {
        return;
    }
    const lumo::gui::Font::Ref font = style()->font(name("Small"));
    // Right-aligns the text against the track: with the minimum at 100 and a width of 30, it
    // starts at 50.5 and ends at 80.5. The box adds 2, leaving a gap of 2 before the connector at
    // 84.5.
    auto anchorFor = [&](const String& t) {
        const double w = font ? font->boundingBox(t).width() : 0.0;
        return Vec(positionOfValue(minimum()) - w - 19.5, 2);
    };
    String text = _description.ui.abbreviation;
    if (isHot()) {
        const String& label = _description.ui.label;
        const Rect box = textBox(label, anchorFor(label));
        const Widget* owner = parent();
        // The full label replaces the abbreviation only if its box, mapped through slider and
        // owner, lies wholly inside the owner's parent. Without such a parent it counts as
        // fitting.
        const Widget* area = owner ? owner->parent() : nullptr;
        bool inside = true;
        if (area) {
            const GuiTransform toArea = owner->transform() * transform();
            const Rect mapped = mapRectBounds(toArea, box);
            inside = Rect(area->size()).contains(mapped);
        }
        if (inside) {
            text = label;
        }
    }
    const Vec anchor = anchorFor(text);
    paintTextBox(canvas, text, textBox(text, anchor), anchor);
}

void ControlPointSlider::paintTrack(Canvas& canvas) {
    const double x0 = connectorX();
    const double y = connectorY();
    // While exclusive the track spans the whole range, to carry the scale; otherwise it ends at
    // the handle.
    const double end = (_exclusive ? positionOfValue(maximum()) : handleLeft()) + 0.5;
    canvas.drawLine(pen(1, 1, 1, 0.5f), CanvasPoint(x0 + 1.5, y - 0.5), CanvasPoint(end, y - 0.5));
    canvas.drawLine(pen(0, 0, 0, 0.75f), CanvasPoint(x0 + 0.5, y + 0.5), CanvasPoint(end, y + 0.5));
    canvas.drawLine(pen(1, 1, 1, 0.5f), CanvasPoint(x0 + 1.5, y + 1.5), CanvasPoint(end, y + 1.5));
}

void ControlPointSlider::paintScale(Canvas& canvas) {
    const double y = connectorY();
    for (const SliderTick& t : sliderTicks(minimum(), maximum(), _description.ui.tickInterval)) {
        const double x = positionOfValue(t.value) + 1;
        canvas.drawLine(pen(0, 0, 0, 0.75f), CanvasPoint(x, y + 1),
                        CanvasPoint(x, y + 1 - t.length));
    }
}

void ControlPointSlider::paintValue(Canvas& canvas) {
    if (showsDiameter()) {
        return;
    }
    const String text = _description.ui.formatter ? _description.ui.formatter(value()) : String();
    const Vec anchor(positionOfValue(maximum()) + 8.5, 2);
    // The box is measured on the zeroed text but shows the real one. Without a formatter the text
    // is empty and the box is still painted.
    paintTextBox(canvas, text, textBox(zeroedDigits(text), anchor), anchor);
}

void ControlPointSlider::paint(Canvas& canvas) {
    if (!_shown) {
        return;
    }
    paintCaption(canvas);
    paintTrack(canvas);
    if (_exclusive) {
        paintScale(canvas);
    }
    // Keyboard focus with the flag set shows the value as well, but not the scale.
    if (_exclusive || ((_flags & CpsFocusShowsValue) && containsFocus())) {
        paintValue(canvas);
    }
}

void SliderLabel::paint(Canvas& canvas) {
    canvas.pushTransform(unmirrorAround(canvas, Rect(size()).center()));
    Label::paint(canvas);
    canvas.popTransform();
}

// The base class is constructed before _description, so its arguments must be read from the
// parameter.
ControlPointDialSlider::ControlPointDialSlider(const ControlPointParameterDescription& description)
    : DialSlider(false, description.name == kDiameter ? name("CPSizeSlider") : name("CPSliderBase"),
                 description.name == kDiameter ? name("CPSizeSlider") : name("CPSliderBase")),
      _description(description) {
    setAutoResize(true);
    setKeyboardEnabled(true);
    setResetOnDoubleClick(!(description.name == kDiameter));
    setSteps(_description.ui.smallStep, _description.ui.largeStep);
    setDefaultValue(_description.values[0]);
    if (_description.ui.abbreviation.length() > 0) {
        setText(String(std::string(_description.ui.abbreviation.data(), 1)));
    }
    _label.setFontName(name("CPSliderFont"));
    _label.setAutoResize(true);
    // The caption starts fully transparent; onMouseMove() fades it in.
    _label.setColorMultiplier(Color(0, 0, 0, 0));
    _label.setStylePart(name("CPSliderLabel"));
    _label.setCaption(_description.ui.label);
    _label.setMinimumSize(Vec(80, 28));
    _label.setTextFlags(lumo::gui::AlignLeft | lumo::gui::AlignVCenter);
}

void ControlPointDialSlider::fadeLabel(const Color& to) {
    _label.setColorMultiplier(to, new lumo::gui::LinearFadeAnimation(kFadeSeconds));
}

bool ControlPointDialSlider::onMouseMove(const lumo::gui::MouseEvent& event) {
    // Compares with the colour the label is heading for, not the one it has now, so that moves
    // during a running fade do not start it again.
    const Color target = _label.targetState().color;
    const bool targetVisible = target.w > 0;
    if (DialSlider::acceptsClicks(event.position)) {
        if (target == Color(0, 0, 0, 0)) {
            fadeLabel(Color(1, 1, 1, 1));
        }
    } else if (targetVisible) {
        fadeLabel(Color(0, 0, 0, 0));
    }
    return DialSlider::onMouseMove(event);
}

void ControlPointDialSlider::onHoverLeave() {
    if (_label.targetState().color.w > 0) {
        fadeLabel(Color(0, 0, 0, 0));
    }
}

void ControlPointDialSlider::styleChanged() {
    DialSlider::styleChanged();
    if (_description.name == kDiameter) {
        onResize();
    }
}

void ControlPointDialSlider::onResize() {
    // The size difference in x and half of it in y, rounded to whole units: a 28 by 28 dial with
    // an 80 by 28 label gives (-52, 0).
    const Vec d = size() - _label.size();
    _label.setTransform(
        GuiTransform::fromTranslation(Vec(std::floor(d.x + 0.5), std::floor(d.y / 2 + 0.5))));
    DialSlider::onResize();
}

void ControlPointDialSlider::setFlags(uint32_t flags) {
    _flags = flags;
    if (flags & CpsNoArrowKeys) {
        setKeyboardEnabled(false);
    }
}

// Only records the state. The other dials are made invisible by
// ControlPointWidget::onSliderPressed(), through their colour multiplier.
void ControlPointDialSlider::setActive(bool active) {
    _exclusive = true;
    _shown = active;
}

void ControlPointDialSlider::resetActive() {
    _shown = true;
    _exclusive = false;
}

}  // namespace lumo::guiext
