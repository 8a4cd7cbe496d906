#include "plugin/common/historybrowser/HistoryBrowser.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/libs/stdlib/i18n/Translation.h"
#include "gui/Canvas.h"
#include "gui/Style.h"

namespace lumo::plugin_common {

namespace {

using String = gui::Widget::String;
using Vec = gui::Widget::Vec;
using Rect = gui::Widget::Rect;

String name(const char* s) {
    return String(s, text::MrmStatic);
}

constexpr double kRowWidth = 248;
constexpr double kSliderWidth = 35;
// The knob's top lies this far above the row centre: floor(21 * 0.5 + 0.5).
constexpr double kKnobCentreOffset = 11;

Rect shrunk(const Rect& r, double by) {
    const double w = std::max(0.0, r.width() - 2 * by);
    return Rect(Vec(0, 0), Vec(w, r.height()));
}

}  // namespace

const HistoryItem::Color HistoryItem::kHoverColor(1.0f, 1.0f, 1.0f, 1.0f);
const HistoryItem::Color HistoryItem::kSelectedColor(0.96f, 0.69f, 0.13f, 1.0f);
const HistoryItem::Color HistoryItem::kUndoneColor(0.4f, 0.4f, 0.4f, 1.0f);

HistoryItem::HistoryItem(const String& text, int index, bool interactive, const String& fontName,
                         const Color& normalColor)
    : FrameLayout(false, true),
      _index(index),
      _interactive(interactive),
      _fontName(fontName),
      _currentColor(normalColor),
      _normalColor(normalColor) {
    resize(kRowWidth, kHistoryRowHeight);
    const std::string all(text.data(), text.length());
    const size_t tab = all.find('\t');
    if (tab == std::string::npos) {
        _mainText = text;
    } else {
        _mainText = String(all.substr(0, tab));
        _secondaryText = String(all.substr(tab + 1));
    }
    if (interactive) {
        String tip = _mainText;
        if (!_secondaryText.empty()) {
            tip += name(": ");
            tip += _secondaryText;
        }
        setToolTip(tip);
    }
}

void HistoryItem::setSelected(bool selected) {
    if (selected == _selected) {
        return;
    }
    _selected = selected;
    _undone = false;
    _currentColor = selected ? kSelectedColor : _normalColor;
    repaint();
}

void HistoryItem::setUndone(bool undone) {
    if (undone == _undone) {
        return;
    }
    _undone = undone;
    _currentColor = undone ? kUndoneColor : _normalColor;
    repaint();
}

bool HistoryItem::textRects(Rect& main, Rect& secondary) const {
    if (_font.isNull()) {
        return false;
    }
    const double W = width();
    const double yOffset =
        (kHistoryRowHeight - (_font->ascent() + std::abs(_font->descent())) - 4) / 2;
    const Rect m = _font->boundingBox(_mainText);
    const Rect s = _secondaryText.empty() ? Rect() : _font->boundingBox(_secondaryText);
    main = Rect(Vec(0, 0), Vec(m.width(), m.height()));
    secondary = Rect(Vec(0, 0), Vec(s.width(), s.height()));
    const double over = main.width() + secondary.width() - W;
    if (over > 0) {
        main = shrunk(main, 1 + std::min(over, W - 25) / 2);
        // A main text far longer than the row still ends inside it.
        main.maxs.x = std::min(main.maxs.x, std::max(0.0, W - 2));
        const double rest = main.width() + secondary.width() - W;
        secondary = shrunk(secondary, 1 + rest / 2);
    }
    main = Rect(Vec(0, yOffset), Vec(main.width(), yOffset + main.height()));
    const double sx = W - secondary.width() - 1;
    secondary = Rect(Vec(sx, yOffset), Vec(sx + secondary.width(), yOffset + secondary.height()));
    return true;
}

void HistoryItem::paint(gui::Canvas& canvas) {
    Rect main;
    Rect secondary;
    if (!textRects(main, secondary)) {
        return;
    }
    gui::TextStyle style;
    style.font = _font;
    style.color = _currentColor;
    style.flags = 4;
    canvas.drawText(_mainText, style, main);
    if (!_secondaryText.empty()) {
        canvas.drawText(_secondaryText, style, secondary);
    }
}

void HistoryItem::onMouseEnter(const gui::MouseEvent&) {
    if (_interactive && !_selected) {
        _currentColor = kHoverColor;
        repaint();
    }
}

void HistoryItem::onMouseLeave() {
    if (!_interactive) {
        return;
    }
    _currentColor = _selected ? kSelectedColor : (_undone ? kUndoneColor : _normalColor);
    repaint();
}

bool HistoryItem::onMouseDown(const gui::MouseButtonEvent& event) {
    if (!_interactive || event.button != 1) {
        return false;
    }
    clicked.emit();
    return true;
}

void HistoryItem::styleChanged() {
    if (style()) {
        _font = style()->font(_fontName);
    }
    updateAutoSize();
}

HistorySlider::HistorySlider()
    : _knob(String(), name("HistorySliderKnobSplit"), name("Button"), true) {
    resize(kSliderWidth, 1);
    addChild(&_knob);
    _connections.push_back(_knob.OnMouseDragStart.connect([this] {
        _dragOriginY = knobTop();
        dragStarted.emit();
    }));
    _connections.push_back(_knob.OnMouseDragFinish.connect([this] { dragFinished.emit(); }));
    _connections.push_back(_knob.OnRelease.connect([this] { released.emit(); }));
    _connections.push_back(_knob.OnMouseDrag.connect([this](Vec offset, Vec) {
        if (_moving) {
            return;
        }
        _moving = true;
        setPosition(_dragOriginY + offset.y);
        _moving = false;
    }));
    _knob.resize(_knobSize);
    _knob.setToolTip(i18n::translate(name("Click and drag to set the before state")));
    apply(0, true);
}

HistorySlider::~HistorySlider() {
    for (util::Connection& c : _connections) {
        c.disconnect();
    }
    if (_knob.parent() == this) {
        removeChild(&_knob);
    }
}

void HistorySlider::setPosition(double p) {
    const double h = std::max(0.0, height() - kHistoryRowHeight);
    const double t = !(p > 0) ? 0.0 : std::min(p, h);
    const double fraction = h > 0 ? t / h : 0.0;
    setValue(_minimum + (_maximum - _minimum) * fraction);
}

void HistorySlider::setValue(double v) {
    apply(v, false);
}

double HistorySlider::snappedKnobCentre(double v) const {
    const double span = _maximum - _minimum;
    const double y = span > 0 ? (v - _minimum) * (height() - _knobSize.y) / span : 0.0;
    const double r = std::floor((10.5 + y + 9) / kHistoryRowHeight + 0.5);
    double c = kHistoryRowHeight * r - 9;
    const int b = static_cast<int>((c - 9) / kHistoryRowHeight);
    for (int row : _blockedRows) {
        if (row == b) {
            c += v > c ? kHistoryRowHeight : -kHistoryRowHeight;
        }
    }
    return c;
}

void HistorySlider::apply(double v, bool force) {
    // The minimum wins when the bounds cross; a NaN value or bound falls to a usable one.
    v = std::max(_minimum, std::min(_maximum, v));
    if (std::isnan(v)) {
        v = std::isnan(_minimum) ? 0.0 : _minimum;
    }
    if (v == _value && !force) {
        return;
    }
    _value = v;
    _knob.resize(_knobSize);
    const double top = std::min(snappedKnobCentre(v) - kKnobCentreOffset, _maxKnobY);
    const double placed = std::floor(top + 0.5);
    _knob.setTransform(gui::GuiTransform::fromTranslation(Vec(0, placed)));
    rowChanged.emit(static_cast<int>((placed + 9) / kHistoryRowHeight));
}

void HistorySlider::setRange(double minimum, double maximum) {
    _minimum = minimum;
    _maximum = maximum;
    onResize();
    setValue(_value);
}

int HistorySlider::knobRow() const {
    return static_cast<int>(knobTop() / kHistoryRowHeight);
}

void HistorySlider::setMaxRow(int row) {
    _maxKnobY = row * kHistoryRowHeight;
    if (knobTop() > _maxKnobY) {
        _dragOriginY = knobTop();
        if (!_moving) {
            _moving = true;
            setPosition(_maxKnobY);
            _moving = false;
        }
    }
}

void HistorySlider::addBlockedRow(int row) {
    if (std::find(_blockedRows.begin(), _blockedRows.end(), row) == _blockedRows.end()) {
        _blockedRows.push_back(row);
    }
}

void HistorySlider::removeBlockedRow(int row) {
    _blockedRows.erase(std::remove(_blockedRows.begin(), _blockedRows.end(), row),
                       _blockedRows.end());
}

void HistorySlider::setToolTip(const String& text) {
    Control::setToolTip(text);
    _knob.setToolTip(text);
}

void HistorySlider::paint(gui::Canvas& canvas) {
    const double W = width();
    const double H = height();
    for (int k = 0; kHistoryRowHeight * k < H; ++k) {
        const float g = k % 2 == 0 ? 0.19f : 0.16f;
        const gui::CanvasColor c(g, g, g, 1.0f);
        const double y = kHistoryRowHeight * k;
        canvas.fillRectGradient(Rect(Vec(_timelineWidth + 3, y), Vec(W, y + kHistoryRowHeight)),
                                gui::CornerColors{c, c, c, c});
    }
    if (!style()) {
        return;
    }
    for (double y = 0; y < H; y += _knobSize.y) {
        style()->drawPart(canvas, Rect(Vec(3, y), Vec(3 + _timelineWidth, y + _knobSize.y)),
                          name("HistorySliderTimeLine"), styleState(), String());
    }
}

void HistorySlider::onResize() {
    const Vec minimum = _knob.minimumSize();
    const Vec maximum = _knob.maximumSize();
    const Vec s(std::max(minimum.x, std::min(maximum.x, _knobSize.x)),
                std::max(minimum.y, std::min(maximum.y, _knobSize.y)));
    if (!(s == _knob.size())) {
        _knob.resize(s);
        _knob.repaint();
    }
}

bool HistorySlider::onMouseDown(const gui::MouseButtonEvent& event) {
    if (isEnabledInHierarchy()) {
        if (focusOnClick()) {
            setFocus();
        }
        setPosition(event.position.y - _knobSize.y / 2);
    }
    return true;
}

void HistorySlider::styleChanged() {
    if (!style()) {
        return;
    }
    onResize();
    if (autoResize()) {
        resizeToPreferredSize();
    }
}

}  // namespace lumo::plugin_common
