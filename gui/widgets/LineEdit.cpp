#include "gui/widgets/LineEdit.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/text/utf.h"
#include "gui/Canvas.h"
#include "gui/TextLayout.h"

namespace lumo::gui {

namespace {

Widget::String literal(const char* s) {
    return Widget::String(s, text::MrmStatic);
}

}  // namespace

LineEdit::LineEdit(const String& partName, const String& placeholder, const String& fontName,
                   const String& colorName, const String& clearButtonPart, bool masked)
    : Control(false, true),
      _inner(false, true),
      _partName(partName),
      _fontName(fontName),
      _colorName(colorName),
      _placeholder(text::utf8_to_ucs4(placeholder)),
      _pane(new LineEditPane(fontName, colorName)) {
    _pane->OnReturn.connect([this] { OnReturn.emit(); });
    _pane->OnEscape.connect([this] { OnEscape.emit(); });
    _pane->OnFull.connect([this] { OnFull.emit(); });
    _pane->OnAtStart.connect([this] { OnAtStart.emit(); });
    _pane->OnKey.connect([this](const KeyEvent& e) { OnKey.emit(e); });
    _pane->OnTextChanged.connect([this] { textChanged(); });
    _pane->OnTextEdited.connect([this] { OnTextEdited.emit(text()); });
    _pane->OnCaretMoved.connect([this] { scrollToCaret(); });
    _pane->OnAutoScroll.connect([this](bool towardsEnd) { nudge(towardsEnd); });
    _pane->OnFocusIn.connect([this] { onPaneFocusIn(); });
    _pane->OnFocusOut.connect([this] { onPaneFocusOut(); });
    _pane->setKeyHandler([this](const KeyEvent& e) { return handleKey(e); });
    _pane->setFontName(fontName);
    _pane->setMasked(masked);
    _inner.addChild(_pane.get());
    addChild(&_inner);
    if (!clearButtonPart.empty()) {
        _clearButton.reset(new Pusher(String(), clearButtonPart, literal("Button"), true));
        addChild(_clearButton.get());
        _clearButton->resize(14, 15);
        _clearButton->OnClick.connect([this](int) { clear(); });
        _clearButton->hide();
    }
}

LineEdit::~LineEdit() {
    _clearButton.reset();
    _pane.reset();
}

void LineEdit::setText(const String& text, bool notify) {
    _pane->setText(text, notify);
}

void LineEdit::setFontName(const String& name) {
    _fontName = name;
    _pane->setFontName(name);
}

void LineEdit::setColorName(const String& name) {
    _colorName = name;
    _pane->setColorName(name);
}

Widget::String LineEdit::placeholder() const {
    return text::ucs4_to_utf8(_placeholder);
}

void LineEdit::setPlaceholder(const String& placeholder) {
    _placeholder = text::utf8_to_ucs4(placeholder);
    repaint();
}

void LineEdit::setAlignment(int alignment) {
    _alignment = alignment;
    layoutPane();
}

void LineEdit::setCaretPosition(size_t index) {
    setFocus();
    _pane->setCaretPosition(index);
}

void LineEdit::setStateOverride(const String& state) {
    _stateOverride = true;
    setStyleState(state);
    repaint();
}

void LineEdit::clearStateOverride() {
    _stateOverride = false;
    setStyleState(literal(_pane->hasFocus() ? "focused" : "normal"));
    repaint();
}

void LineEdit::setFocus() {
    _pane->setFocus();
}

void LineEdit::onFocusIn() {
    _pane->setFocus();
}

Widget::Vec LineEdit::preferredSize() {
    return _pane->size() + Vec(_margins.left + _margins.right, _margins.top + _margins.bottom);
}

void LineEdit::styleChanged() {
    if (!style()) {
        return;
    }
    _margins.left = style()->metric(_partName, literal("LeftMargin"), 0.0);
    _margins.top = style()->metric(_partName, literal("TopMargin"), 0.0);
    _margins.right = style()->metric(_partName, literal("RightMargin"), 0.0);
    _margins.bottom = style()->metric(_partName, literal("BottomMargin"), 0.0);
    onResize();
}

void LineEdit::onResize() {
    layoutPane();
}

void LineEdit::layoutPane() {
    double innerWidth = width() - _margins.left - _margins.right;
    if (_clearButton) {
        _clearButton->setTransform(GuiTransform::fromTranslation(
            Vec(width() - 20.0, (height() - _clearButton->height()) * 0.5 + 1.0)));
        innerWidth -= _clearButton->width();
    }
    const double innerHeight = height() - _margins.top - _margins.bottom;
    _inner.resize(std::max(innerWidth, 0.0), std::max(innerHeight, 0.0));
    _inner.setTransform(GuiTransform::fromTranslation(Vec(_margins.left, _margins.top)));
    alignPane();
}

void LineEdit::movePane(double x) {
    _pane->setTransform(GuiTransform::fromTranslation(Vec(x, _pane->position().y)));
}

void LineEdit::alignPane() {
    updateAutoSize();
    const double innerWidth = _inner.width();
    const double paneWidth = _pane->width();
    const double x = _pane->position().x;
    if (paneWidth > innerWidth) {
        if (innerWidth > x + paneWidth) {
            movePane(innerWidth - paneWidth);
        } else if (x > 0) {
            movePane(0);
        }
        return;
    }
    switch (_alignment) {
        case AlignPaneCentre:
            movePane(std::floor((innerWidth - paneWidth) * 0.5 + 0.5));
            break;
        case AlignPaneRight:
            movePane(innerWidth - paneWidth);
            break;
        case AlignPaneLeft:
            movePane(0);
            break;
        default:
            break;
    }
}

void LineEdit::scrollToCaret() {
    const double c = _pane->caret().position().x;
    const double p = _pane->position().x;
    if (p + c < 0) {
        movePane(-c);
    } else if (p + c > _inner.width()) {
        movePane(_inner.width() - c - 1);
    }
    repaint();
    OnCaretMoved.emit();
}

void LineEdit::nudge(bool towardsEnd) {
    movePane(_pane->position().x + (towardsEnd ? -2.0 : 2.0));
}

void LineEdit::textChanged() {
    alignPane();
    if (_clearButton) {
        _clearButton->setVisible(!_pane->wideText().empty());
    }
    repaint();
    OnTextChanged.emit(text());
}

void LineEdit::clear() {
    setText(String(), true);
    OnCleared.emit();
}

void LineEdit::onPaneFocusIn() {
    if (!_stateOverride) {
        setStyleState(literal("focused"));
        repaint();
    }
    OnFocusIn.emit();
}

void LineEdit::onPaneFocusOut() {
    if (!_stateOverride) {
        setStyleState(literal("normal"));
        repaint();
    }
    OnFocusOut.emit();
}

bool LineEdit::handleKey(const KeyEvent& event) {
    return event.modifiers != ModCommand;
}

template <class E>
E LineEdit::inPane(const E& event) const {
    E copy = event;
    copy.transform(_pane->transform().inverse() * _inner.transform().inverse());
    return copy;
}

bool LineEdit::onMouseDown(const MouseButtonEvent& event) {
    onFocusIn();
    return _pane->onMouseDown(inPane(event));
}

bool LineEdit::onMouseUp(const MouseButtonEvent& event) {
    return _pane->onMouseUp(inPane(event));
}

bool LineEdit::onDragStart(const MouseEvent& event) {
    onFocusIn();
    return _pane->onDragStart(inPane(event));
}

bool LineEdit::onDrag(const MouseEvent& event) {
    return _pane->onDrag(inPane(event));
}

bool LineEdit::onDragEnd(const MouseEvent& event) {
    return _pane->onDragEnd(inPane(event));
}

void LineEdit::paint(Canvas& canvas) {
    if (!style()) {
        return;
    }
    style()->drawPart(canvas, Rect(0, 0, width(), height()), _partName, styleState(), String());
    const Font::Ref font = style()->font(_fontName);
    if (_pane->hasFocus() || !_pane->wideText().empty() || _placeholder.empty() || !font) {
        return;
    }
    TextStyle ts;
    ts.font = font;
    ts.color = style()->color(literal("GreyedOutDialogText"));
    ts.flags = AlignLeft;
    canvas.drawTextWrapped(_placeholder, ts, WrapBackEllipsis,
                           Rect(Vec(_margins.left, _margins.top),
                                Vec(width() - _margins.right, height() - _margins.bottom)));
}

}  // namespace lumo::gui
