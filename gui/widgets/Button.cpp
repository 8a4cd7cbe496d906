/*
 * Turns mouse and focus input into a style state string and signals, and draws the styled part
 * with an optional icon. The mouse handlers set the hover, pressed and checked flags and then call
 * updateState(), which composes the string that paint() hands to the style. styleChanged() caches
 * margins, font and a minimum size, and the size and placement code works from those cached
 * values. The derived buttons differ mainly in how they size themselves and in what their
 * userChecked() does after onMouseUp() has flipped the flag.
 */
#include "gui/widgets/Button.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/libs/stdlib/debug/Report.h"
#include "gui/Canvas.h"
#include "gui/Style.h"
#include "gui/TextLayout.h"

namespace lumo::gui {

namespace {

const char* const kNormal = "normal";

Widget::Vec boundsSize(const math::GenRect<double>& r) {
    return Widget::Vec(r.maxs.x - r.mins.x, r.maxs.y - r.mins.y);
}

// Moves the rectangle so that its top-left corner is at p, keeping its size.
math::GenRect<double> placedAt(const math::GenRect<double>& r, double x, double y) {
    const Widget::Vec s = boundsSize(r);
    return math::GenRect<double>(x, y, s.x, s.y);
}

}  // namespace

Pusher::Pusher(const String& caption, const String& stylePart, const String& styleName,
               bool focusOnClick)
    : CaptionControl(focusOnClick, true), _styleName(styleName) {
    // The qualified call skips Pusher::setStylePart(), which would add a styleChanged() pass of
    // its own.
    Widget::setStylePart(stylePart);
    setAutoResize(false);
    setCaption(caption);
    // Virtual calls inside a constructor stop at this class, so a derived preferredSize() has no
    // influence on this first size.
    resize(preferredSize());
    // Names for diagnostics; only the argument-less signals take one.
    const std::pair<util::Signal0*, const char*> named[] = {
        {&OnRelease, ":OnRelease"},
        {&OnMouseEnter, ":OnMouseEnter"},
        {&OnMouseMove, ":OnMouseMove"},
        {&OnMouseLeave, ":OnMouseLeave"},
        {&OnMouseDragStart, ":OnMouseDragStart"},
        {&OnMouseDragFinish, ":OnMouseDragFinish"},
    };
    // A caption "OK" gives "OK:OnRelease", "OK:OnMouseEnter" and so on; captionChanged() does not
    // renew these names.
    for (const auto& n : named) {
        n.first->setDebugName((caption + n.second).c_str());
    }
}

// The spacing is the gap between icon and caption. It matters only once a caption part is set,
// because without one the icon is centred alone.
void Pusher::setIcon(const String& iconPart, IconPosition position, int spacing) {
    _iconPart = iconPart;
    _iconPosition = position;
    _iconSpacing = spacing;
    updateAutoSize();
}

// With an icon, the caption is drawn through this part, and paint() asserts that it is set
// whenever the caption is not empty. Without an icon the part is not used.
void Pusher::setCaptionPart(const String& part) {
    _captionPart = part;
    repaint();
}

void Pusher::setStylePart(const String& part) {
    Widget::setStylePart(part);
    styleChanged();
}

// The style name is the key for metrics and font in styleChanged(), while the style part is what
// paint() draws.
void Pusher::setStyleName(const String& name) {
    _styleName = name;
    styleChanged();
}

void Pusher::setForcedState(const String& state) {
    _forcedState = state;
    updateState();
}

// Builds the state from left to right: a checked, enabled button held down under the mouse gives
// "activated.pressed.hover". Pressed takes precedence over focused, and a disabled button shows
// neither of them nor hover, even while those flags are still set.
void Pusher::updateState() {
    // Must be read before setStyleState(), or the comparison that decides about the repaint would
    // have nothing old to compare with.
    const String previous = styleState();
    String state;
    if (!_forcedState.empty()) {
        state = _forcedState;
    } else {
        std::string s = (_checkable && _checked) ? "activated" : kNormal;
        if (isEnabledInHierarchy()) {
            if (_pressed) {
                s += ".pressed";
            } else if (hasFocus()) {
                s += ".focused";
            }
            if (_hover) {
                s += ".hover";
            }
        } else {
            s += ".disabled";
        }
        state = String(s);
    }
    setStyleState(state);
    if (state != previous) {
        repaint();
    }
}

void Pusher::captionChanged() {
    updateAutoSize();
    repaint();
}

void Pusher::onMouseEnter(const MouseEvent&) {
    _hover = true;
    updateState();
    OnMouseEnter.emit();
}

// Sets the hover flag as well, so the state is right even when no enter event came before the
// move.
bool Pusher::onMouseMove(const MouseEvent&) {
    _hover = true;
    updateState();
    OnMouseMove.emit();
    return true;
}

void Pusher::onMouseLeave() {
    _hover = false;
    updateState();
    OnMouseLeave.emit();
}

bool Pusher::onMouseDown(const MouseButtonEvent& event) {
    if (event.button != MbLeft) {
        return false;
    }
    if (focusOnClick()) {
        setFocus();
    }
    // The flag and the style state are updated before OnPress, so its handlers already see
    // isPressed() as true.
    _pressed = true;
    updateState();
    OnPress.emit(event.clickCount);
    return true;
}

// Emits in a fixed order: OnRelease, then for a release inside the widget userChecked(),
// checkedChanged() and click(). The right and bottom edges are outside: on a button 80 wide, x =
// 79.5 still clicks and x = 80 does not.
bool Pusher::onMouseUp(const MouseButtonEvent& event) {
    if (event.button != MbLeft) {
        return false;
    }
    // A left release is expected only after onMouseDown() has accepted the press; a stray one is
    // reported and changes nothing.
    if (!_pressed) {
        LUMO_FAIL("_pressed");
        return false;
    }
    _pressed = false;
    updateState();
    OnRelease.emit();
    if (contains(event.position)) {
        if (_checkable) {
            // userChecked() runs on the flipped flag and may set it back, as RadioButton does, so
            // checkedChanged() has to come after it to report the final value.
            _checked = !_checked;
            updateState();
            userChecked();
            checkedChanged();
        }
        click(event.clickCount);
    }
    return true;
}

bool Pusher::onDragStart(const MouseEvent& event) {
    OnMouseDragStart.emit();
    OnMouseDragStartEvent.emit(event);
    return true;
}

bool Pusher::onDrag(const MouseEvent& event) {
    OnMouseDrag.emit(event.position - event.pressPosition, event.pressPosition);
    OnMouseDragEvent.emit(event);
    // Hover follows the pointer during a drag: leaving the widget turns "normal.pressed.hover"
    // into "normal.pressed", which shows that a release there will not click.
    _hover = contains(event.position);
    updateState();
    return true;
}

bool Pusher::onDragEnd(const MouseEvent& event) {
    OnMouseDragFinish.emit();
    OnMouseDragFinishEvent.emit(event);
    return true;
}

// Reads everything that sizing and painting take from the style. Without a style the earlier
// values stay in place.
void Pusher::styleChanged() {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    _leftMargin = s->metric(_styleName, String("LeftMargin", text::MrmStatic), 0);
    _topMargin = s->metric(_styleName, String("TopMargin", text::MrmStatic), 0);
    _rightMargin = s->metric(_styleName, String("RightMargin", text::MrmStatic), 0);
    _bottomMargin = s->metric(_styleName, String("BottomMargin", text::MrmStatic), 0);
    // Applies only while no minimum size is set. The result is at least 5 by 5, so a later style
    // change finds a nonzero minimum and leaves it alone.
    if (minimumSize().x == 0 && minimumSize().y == 0) {
        // The second key is spelt so in the style sheets.
        const double w = s->metric(_styleName, String("MinWidth", text::MrmStatic), 0);
        const double h = s->metric(_styleName, String("MinHeigth", text::MrmStatic), 0);
        setMinimumSize(Vec(std::max(w, 5.0), std::max(h, 5.0)));
    }
    String fontId = s->stringMetric(_styleName, String("FontStyle", text::MrmStatic));
    if (fontId.empty()) {
        fontId = String("Default", text::MrmStatic);
    }
    _fontId = fontId;
    _font = s->font(fontId);
    LUMO_ASSERT(_font);
    // Comes last because preferredSize() reads the margins, the minimum size and the font stored
    // above.
    updateAutoSize();
    repaint();
}

Widget::Vec Pusher::captionBounds() const {
    return _font ? boundsSize(_font->boundingBox(caption())) : Vec(0, 0);
}

bool Pusher::layoutIconAndCaption(Rect& icon, Rect& captionRect) {
    if (!style() || _iconPart.empty()) {
        return false;
    }
    const Vec c = captionBounds();
    captionRect = Rect(0, 0, c.x, c.y);
    const math::GenVec<int, 2> is = style()->iconSize(_iconPart);
    const double w = is.x;
    const double h = is.y;
    icon = Rect(0, 0, w, h);
    const double W = width();
    const double H = height();
    // Without a caption part the margins, position and spacing are ignored and the icon sits in
    // the middle of the widget.
    if (_captionPart.empty()) {
        icon = placedAt(icon, W / 2 - w / 2, H / 2 - h / 2);
        return true;
    }
    // Example for a 100 by 30 widget with side margins of 4, spacing 6, a 16 by 16 icon and a 40
    // by 12 caption: IconLeft puts the icon at (4, 7) and the caption at x = 4 + 16 + 6 = 26, y =
    // 9. IconRight works from the other edge, with the icon at x = 80 and the caption at x = 80 -
    // 40 - 6 = 34.
    switch (_iconPosition) {
        case IconLeft:
            icon = placedAt(icon, _leftMargin, H / 2 - h / 2);
            captionRect = placedAt(captionRect, icon.maxs.x + _iconSpacing, H / 2 - c.y / 2);
            break;
        case IconRight:
            icon = placedAt(icon, W - _rightMargin - w, H / 2 - h / 2);
            captionRect = placedAt(captionRect, icon.mins.x - c.x - _iconSpacing, H / 2 - c.y / 2);
            break;
        case IconTop:
            icon = placedAt(icon, W / 2 - w / 2, _topMargin);
            captionRect = placedAt(captionRect, W / 2 - c.x / 2, icon.maxs.y + _iconSpacing);
            break;
        case IconBottom:
            icon = placedAt(icon, W / 2 - w / 2, H - _bottomMargin - h);
            captionRect = placedAt(captionRect, W / 2 - c.x / 2, icon.mins.y - c.y - _iconSpacing);
            break;
        default:
            LUMO_FAIL("iconPosition is one of IconLeft, IconRight, IconTop, IconBottom");
            break;
    }
    return true;
}

// Without a font this falls back to the current size; in either case the minimum size is the lower
// bound.
Widget::Vec Pusher::preferredSize() {
    Vec base = size();
    if (_font) {
        Rect icon;
        Rect captionRect;
        if (layoutIconAndCaption(icon, captionRect)) {
            // The smallest rectangle around both parts includes the spacing between them: an icon
            // 16 wide, spacing 6 and a caption 40 wide give 62, and side margins of 4 each make it
            // 70.
            const Rect both(Vec(std::min(icon.mins.x, captionRect.mins.x),
                                std::min(icon.mins.y, captionRect.mins.y)),
                            Vec(std::max(icon.maxs.x, captionRect.maxs.x),
                                std::max(icon.maxs.y, captionRect.maxs.y)));
            base = boundsSize(both);
        } else {
            base = captionBounds();
        }
        base = base + Vec(_leftMargin + _rightMargin, _topMargin + _bottomMargin);
    }
    return Vec(std::max(base.x, minimumSize().x), std::max(base.y, minimumSize().y));
}

void Pusher::paint(Canvas& canvas) {
    const util::SharedPtr<Style>& s = style();
    if (!s) {
        return;
    }
    // The part draws the caption itself only when there is no icon; otherwise it gets an empty
    // string, so that the caption is not drawn twice.
    if (!stylePart().empty()) {
        s->drawPart(canvas, Rect(0, 0, width(), height()), stylePart(), styleState(),
                    _iconPart.empty() ? caption() : String());
    }
    Rect icon;
    Rect captionRect;
    if (!layoutIconAndCaption(icon, captionRect)) {
        return;
    }
    CanvasColor tint(1, 1, 1, 1);
    if (!isEnabledInHierarchy()) {
        tint = CanvasColor(1, 1, 1, 0.5f);
    }
    // Matches both "normal.pressed.hover" and "activated.pressed.hover". A forced state containing
    // this text also matches and, being tested last, replaces the disabled tint.
    if (styleState().find(String("pressed.hover", text::MrmStatic)) != String::npos) {
        tint = CanvasColor(0.6f, 0.6f, 0.6f, 1);
    }
    canvas.pushColor(tint);
    s->drawIcon(canvas, icon, _iconPart);
    // Popped before the caption is drawn, so the tint covers the icon alone.
    canvas.popColor();
    if (!caption().empty()) {
        LUMO_ASSERT(!_captionPart.empty());
        s->drawPart(canvas, captionRect, _captionPart, styleState(), caption());
    }
}

Button::Button(const String& caption, const String& stylePart, bool focusOnClick)
    : Pusher(caption, stylePart, String("Button", text::MrmStatic), focusOnClick) {
    // Has to follow the Pusher constructor, which switches automatic sizing off.
    setAutoResize(true);
}

MultiLineTextButton::MultiLineTextButton(const String& caption, const String& stylePart,
                                         const String& styleName, bool focusOnClick)
    : Pusher(caption, stylePart, styleName, focusOnClick) {}

// Wraps the caption to the given width and measures the result: the width is the widest line plus
// the side margins, the height is lines times ascent plus descent. Three lines with 12 + 4 give
// 48. Both are rounded up to whole units.
Widget::Vec MultiLineTextButton::preferredSizeFor(const Vec& bounds) {
    if (!font()) {
        return size();
    }
    TextStyle ts;
    ts.font = font();
    std::vector<TextLine> lines;
    layoutText(math::GenRect<double>(0, 0, bounds.x, bounds.y), caption(), ts, WrapWord, lines);
    // An empty caption counts as one empty line.
    double widest = 0;
    for (const TextLine& l : lines) {
        widest = std::max(widest, boundsSize(font()->boundingBox(l.text)).x);
    }
    const double lineCount = lines.empty() ? 1.0 : static_cast<double>(lines.size());
    return Vec(std::ceil(widest + leftMargin() + rightMargin()),
               std::ceil(lineCount * (font()->ascent() + font()->descent())));
}

ToggleButton::ToggleButton(const String& caption, const String& stylePart, const String& styleName,
                           bool focusOnClick)
    : Pusher(caption, stylePart, styleName, focusOnClick) {
    setCheckable(true);
    setAutoResize(true);
}

// Shared by setChecked() and toggle(). The state is recomposed before the signal, so handlers find
// the new flag and style state together.
void ToggleButton::storeChecked(bool checked) {
    setCheckedFlag(checked);
    updateState();
    checkedChanged();
}

void ToggleButton::setChecked(bool checked) {
    if (checked != isChecked()) {
        storeChecked(checked);
    }
}

void ToggleButton::toggle() {
    storeChecked(!isChecked());
}

// Swaps only the drawn part; unlike Pusher::setStylePart() it makes no styleChanged() call here,
// so it does not itself ask for new metrics.
void ToggleButton::setStylePartAndRepaint(const String& part) {
    Widget::setStylePart(part);
    repaint();
}

void ToggleButton::userChecked() {
    repaint();
    OnUserChecked.emit(isChecked());
}

Checkbox::Checkbox(const String& caption, const String& stylePart, const String& styleName,
                   bool focusOnClick)
    : Pusher(caption, stylePart, styleName, focusOnClick) {
    setCheckable(true);
}

// Emits the signal directly instead of through checkedChanged(), because the caller may ask for
// silence. Setting the present value again does nothing.
void Checkbox::setChecked(bool checked, bool emitSignal) {
    if (checked == isChecked()) {
        return;
    }
    setCheckedFlag(checked);
    updateState();
    repaint();
    if (emitSignal) {
        OnCheckedChanged.emit(checked);
    }
}

void Checkbox::userChecked() {
    OnUserChecked.emit(isChecked());
    repaint();
}

// Shares the "Checkbox" metrics and takes the focus when clicked.
RadioButton::RadioButton(const String& caption, const String& stylePart)
    : Checkbox(caption, stylePart, String("Checkbox", text::MrmStatic), true) {}

void RadioButton::userChecked() {
    // onMouseUp() has already flipped the flag, so a click on a checked button arrives here
    // unchecked and is set back.
    if (!isChecked()) {
        setCheckedFlag(true);
        updateState();
    }
    if (parent()) {
        for (Widget* w = parent()->firstChild(); w; w = w->nextSibling()) {
            // The exact type decides the group, so a class derived from RadioButton forms a group
            // of its own under the same parent; the cast below relies on this match.
            if (w != this && typeid(*w) == typeid(*this)) {
                // Does nothing for buttons that are already unchecked, so only one that was
                // checked emits OnCheckedChanged(false), and it does so before this button's own
                // signals.
                static_cast<RadioButton*>(w)->setChecked(false, true);
            }
        }
    }
    OnUserChecked.emit(true);
    repaint();
}

}  // namespace lumo::gui
