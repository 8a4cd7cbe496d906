#include "gui/widgets/LineEditPane.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/text/utf.h"
#include "gui/Canvas.h"
#include "gui/GenericViewport.h"
#include "gui/Style.h"
#include "gui/TimerHandleObj.h"

namespace lumo::gui {

namespace {

const unsigned kTab = 9;

// Process-wide and GUI-thread only; never destroyed, so a pane that outlives static
// destruction still finds it.
LineEditPane::KeyHandler& globalKeyHandler() {
    static auto* handler = new LineEditPane::KeyHandler;
    return *handler;
}

bool typeable(unsigned cp) {
    const bool privateUse = cp >= 0xE000 && cp <= 0xF8FF;
    return !privateUse && cp >= 0x20 && cp != 0x7F && text::validCodepoint(cp);
}

}  // namespace

LineEditPane::Selection::Selection(uint64_t current, uint64_t marker)
    : _currentPos(current), _markerPos(marker) {
    if (static_cast<int32_t>(_currentPos) < 0) {
        LUMO_FAIL("(int)_currentPos >= 0");
    }
    if (static_cast<int32_t>(_markerPos) < 0) {
        LUMO_FAIL("(int)_markerPos >= 0");
    }
}

LineEditPane::LineEditPane(const String& fontName, const String& colorName)
    : Control(true, true),
      _caret(Color(0.0f, 0.0f, 0.0f, 1.0f)),
      _fontName(fontName),
      _colorName(colorName) {
    addChild(&_caret);
    updateSize();
}

LineEditPane::~LineEditPane() {
    cancelAutoScroll();
}

void LineEditPane::setGlobalKeyHandler(const KeyHandler& handler) {
    globalKeyHandler() = handler;
}

void LineEditPane::setFontName(const String& name) {
    _fontName = name;
    styleChanged();
}

void LineEditPane::setColorName(const String& name) {
    _colorName = name;
    styleChanged();
}

Widget::String LineEditPane::text() const {
    return text::ucs4_to_utf8(_wText);
}

void LineEditPane::setText(const String& text, bool notify) {
    _wText = text::utf8_to_ucs4(text);
    if (_maxLength != 0 && _wText.length() >= _maxLength) {
        _wText = WString(_wText, 0, _maxLength);
    }
    _caretPos = 0;
    _selection = Selection(0, 0);
    updateSize();
    if (notify) {
        OnTextChanged.emit();
    }
}

void LineEditPane::select(size_t anchor, size_t current) {
    // Both ends stay within the text, so that painting and copying never index past it.
    const uint64_t length = _wText.length();
    _selection = Selection(std::min<uint64_t>(current, length), std::min<uint64_t>(anchor, length));
    _caret.setActive(false);
    repaint();
}

void LineEditPane::setCaretPosition(size_t index) {
    _caretPos = std::min<uint64_t>(index, _wText.length());
    placeCaret();
    OnCaretMoved.emit();
}

LineEditPane::WString LineEditPane::displayText() const {
    return _masked ? WString(_wText.length(), '*') : _wText;
}

void LineEditPane::updateSize() {
    if (!_font) {
        return;
    }
    // The displayed text is measured, so that a masked pane is as wide as its asterisks.
    const WString d = displayText();
    if (!d.empty()) {
        const Rect r = _font->boundingBox(d);
        resize(_caret.width() + r.maxs.x - r.mins.x, r.maxs.y - r.mins.y);
    } else {
        resize(_caret.width() + 1, _font->ascent() + _font->descent());
    }
    repaint();
}

void LineEditPane::placeCaret() {
    if (_font) {
        const double x = _font->textAdvance(WString(displayText(), 0, _caretPos)).x;
        _caret.setTransform(GuiTransform::fromTranslation(Vec(x, 0.0)));
    }
    expectFocus();
    _caret.setActive(true);
}

void LineEditPane::expectFocus() const {
    if (!hasFocus()) {
        LUMO_FAIL("hasFocus()");
    }
}

bool LineEditPane::isAcceptable(const WString& candidate) const {
    return !_validator || _validator(text::ucs4_to_utf8(candidate));
}

void LineEditPane::applyInputFilter(WString& candidate) {
    if (!_inputFilter) {
        return;
    }
    String copy = text::ucs4_to_utf8(candidate);
    if (_inputFilter(copy)) {
        candidate = text::utf8_to_ucs4(copy);
    }
}

bool LineEditPane::insertAt(const WString& text, uint64_t pos) {
    if (pos > _wText.length()) {
        LUMO_FAIL("pos <= _wText.length()");
        pos = _wText.length();
    }
    WString candidate = WString(_wText, 0, pos) + text + WString(_wText, pos);
    if (!isAcceptable(candidate)) {
        return false;
    }
    applyInputFilter(candidate);
    _caretPos = pos + text.length();
    _wText = candidate;
    if (_maxLength != 0 && _wText.length() >= _maxLength) {
        _wText = WString(_wText, 0, _maxLength);
        _caretPos = _wText.length();
    }
    _caretPos = std::min<uint64_t>(_caretPos, _wText.length());
    _selection = Selection(_caretPos, _caretPos);
    updateSize();
    placeCaret();
    OnTextChanged.emit();
    OnTextEdited.emit();
    OnCaretMoved.emit();
    return true;
}

bool LineEditPane::replaceSelection(const WString& text) {
    if (_selection.empty()) {
        return false;
    }
    const uint64_t start = _selection.start();
    WString candidate = WString(_wText, 0, start) + text + WString(_wText, _selection.end());
    if (!isAcceptable(candidate)) {
        return true;
    }
    applyInputFilter(candidate);
    _wText = candidate;
    _caretPos = std::min<uint64_t>(start + text.length(), _wText.length());
    _selection = Selection(_caretPos, _caretPos);
    placeCaret();
    updateSize();
    repaint();
    OnTextChanged.emit();
    OnTextEdited.emit();
    OnCaretMoved.emit();
    return true;
}

bool LineEditPane::removeSelection() {
    if (_selection.empty()) {
        return false;
    }
    const uint64_t start = _selection.start();
    WString candidate = WString(_wText, 0, start) + WString(_wText, _selection.end());
    if (!isAcceptable(candidate)) {
        return true;
    }
    applyInputFilter(candidate);
    _wText = candidate;
    _caretPos = std::min<uint64_t>(start, _wText.length());
    _selection = Selection(_caretPos, _caretPos);
    placeCaret();
    repaint();
    return true;
}

bool LineEditPane::onKeyDown(const KeyEvent& event) {
    OnKey.emit(event);
    const unsigned mods = event.modifiers;
    if (mods == ModCommand) {
        return handleFallbackKey(event);
    }
    const bool shiftHeld = (mods & ModShift) != 0;
    const bool exactlyShift = mods == ModShift;
    const uint64_t length = _wText.length();
    switch (event.keyCode) {
        case KcBackspace: {
            bool atStart = _caretPos == 0;
            if (!removeSelection() && _caretPos > 0) {
                _caretPos -= 1;
                _wText = WString(_wText, 0, _caretPos) + WString(_wText, _caretPos + 1);
                atStart = false;
            }
            _selection = Selection(_caretPos, _caretPos);
            updateSize();
            placeCaret();
            OnCaretMoved.emit();
            OnTextEdited.emit();
            OnTextChanged.emit();
            if (atStart) {
                OnAtStart.emit();
            }
            return true;
        }
        case KcTab:
            if (_tabInsertsTab != ((mods & ModControl) != 0)) {
                removeSelection();
                insertAt(WString(1, kTab), _caretPos);
                return true;
            }
            if (_ignoreTab) {
                return false;
            }
            if (viewport()) {
                viewport()->moveFocus(shiftHeld ? -1 : 1);
            }
            return true;
        case KcReturn:
            OnCaretMoved.emit();
            OnReturn.emit();
            return true;
        case KcEscape:
            OnCaretMoved.emit();
            OnEscape.emit();
            return true;
        case KcEnd:
        case KcHome: {
            const uint64_t old = _caretPos;
            _caretPos = event.keyCode == KcEnd ? length : 0;
            _selection = Selection(_caretPos, shiftHeld ? old : _caretPos);
            placeCaret();
            repaint();
            OnCaretMoved.emit();
            return true;
        }
        case KcLeft: {
            const bool atStart = _caretPos == 0;
            if (!atStart) {
                _caretPos -= 1;
            }
            if (exactlyShift) {
                _selection = Selection(_caretPos, _selection._markerPos);
                _caret.setActive(false);
            } else {
                if (!_selection.empty()) {
                    _caretPos = _selection.start();
                }
                _selection = Selection(_caretPos, _caretPos);
                placeCaret();
            }
            repaint();
            OnCaretMoved.emit();
            if (atStart) {
                OnAtStart.emit();
            }
            return true;
        }
        case KcRight: {
            bool full = false;
            if (_caretPos < length) {
                _caretPos += 1;
            } else {
                full = _maxLength != 0 && _caretPos >= _maxLength;
            }
            if (exactlyShift) {
                _selection = Selection(_caretPos, _selection._markerPos);
                _caret.setActive(false);
            } else {
                if (!_selection.empty()) {
                    _caretPos = _selection.end();
                }
                _selection = Selection(_caretPos, _caretPos);
                placeCaret();
            }
            repaint();
            OnCaretMoved.emit();
            if (full) {
                OnFull.emit();
            }
            return true;
        }
        case KcDelete:
            if (!removeSelection() && _caretPos < length) {
                _wText = WString(_wText, 0, _caretPos) + WString(_wText, _caretPos + 1);
            }
            updateSize();
            placeCaret();
            OnCaretMoved.emit();
            OnTextEdited.emit();
            OnTextChanged.emit();
            return true;
        default:
            return handleFallbackKey(event);
    }
}

bool LineEditPane::handleFallbackKey(const KeyEvent& event) {
    const bool answer = _keyHandler ? _keyHandler(event) : false;
    const KeyHandler& global = globalKeyHandler();
    if (!global) {
        return answer;
    }
    return answer || global(event);
}

bool LineEditPane::onKeyUp(const KeyEvent&) {
    return true;
}

bool LineEditPane::onChar(unsigned codePoint) {
    if (!typeable(codePoint)) {
        return false;
    }
    if (_maxLength != 0 && _wText.length() >= _maxLength && _selection.empty()) {
        OnFull.emit();
        return true;
    }
    const WString typed(1, codePoint);
    if (!replaceSelection(typed)) {
        insertAt(typed, _caretPos);
    }
    return true;
}

void LineEditPane::onMouseEnter(const MouseEvent&) {}

uint64_t LineEditPane::boundaryAt(double x) const {
    if (!_font) {
        return 0;
    }
    return std::min<uint64_t>(_wText.length(), _font->charactersFitting(displayText(), true, x));
}

bool LineEditPane::onMouseDown(const MouseButtonEvent& event) {
    if (viewport()) {
        viewport()->stopComposing();
    }
    _markedLength = 0;
    if (_keepSelectionOnClick && hasFocus()) {
        setFocus();
        return true;
    }
    if (event.clickCount % 2 != 0) {
        setFocus();
        _caretPos = boundaryAt(event.position.x);
        placeCaret();
        OnCaretMoved.emit();
        deselect();
        expectFocus();
        _caret.setActive(true);
    } else {
        selectAll();
    }
    return true;
}

bool LineEditPane::onDragStart(const MouseEvent& event) {
    _selection = Selection(boundaryAt(event.position.x), _selection._markerPos);
    _caret.setActive(false);
    repaint();
    return true;
}

void LineEditPane::cancelAutoScroll() {
    if (!_autoScrollCall) {
        return;
    }
    if (viewport()) {
        viewport()->stopTimer(_autoScrollCall);
    } else {
        _autoScrollCall->cancel();
    }
    _autoScrollCall = util::SharedPtr<TimerHandleObj>();
}

bool LineEditPane::onDrag(const MouseEvent& event) {
    cancelAutoScroll();
    const double x = event.position.x;
    _selection = Selection(boundaryAt(x), _selection._markerPos);
    const Rect v = visibleRect();
    const double textRight = _font ? _font->boundingBox(displayText()).maxs.x : 0.0;
    double step = 0.0;
    if (v.mins.x > 0 && x < v.mins.x) {
        OnAutoScroll.emit(false);
        step = -2.0;
    } else if (v.maxs.x < textRight + _caret.width() && x > v.maxs.x) {
        OnAutoScroll.emit(true);
        step = 2.0;
    }
    if (step != 0.0 && viewport()) {
        MouseEvent next = event;
        next.position.x += step;
        _autoScrollCall = viewport()->startTimer([this, next] { onDrag(next); }, 0.01);
    }
    repaint();
    return true;
}

bool LineEditPane::onDragEnd(const MouseEvent& event) {
    if (_selection.empty()) {
        _caretPos = boundaryAt(event.position.x);
        placeCaret();
        updateSize();
    }
    cancelAutoScroll();
    return true;
}

void LineEditPane::onFocusIn() {
    expectFocus();
    if (_selection.empty()) {
        _caret.setActive(true);
    }
    selectAll();
    _focused = true;
    // At the end of the text, counted in characters.
    _caretPos = _wText.length();
    placeCaret();
    OnCaretMoved.emit();
    OnFocusIn.emit();
}

void LineEditPane::onFocusOut() {
    _caret.setActive(false);
    _focused = false;
    repaint();
    OnFocusOut.emit();
}

void LineEditPane::styleChanged() {
    if (!style()) {
        return;
    }
    const Font::Ref font = style()->font(_fontName);
    if (!font) {
        return;
    }
    _font = font;
    _textColor = style()->color(_colorName);
    _caret.setColor(Color(_textColor.r, _textColor.g, _textColor.b, _textColor.a));
    _selectedTextColor = style()->color(String("SelectedEditText", text::MrmStatic));
    const Rect a = _font->boundingBox(WString(1, 'a'));
    _caret.resize(1.0, a.maxs.y - a.mins.y);
    updateSize();
}

void LineEditPane::paint(Canvas& canvas) {
    if (!_font) {
        return;
    }
    const WString d = displayText();
    const size_t length = d.length();
    std::vector<Font::Point> positions;
    _font->characterPositions(d, positions);
    // A font that places fewer boundaries repeats the last one.
    positions.resize(length + 1, positions.empty() ? Font::Point(0.0, 0.0) : positions.back());

    // Only the characters in view are drawn (with a margin for overhanging glyphs), so that a
    // pane holding a long paste costs no more to paint than its visible part.
    size_t first = 0;
    size_t last = length;
    const Rect v = visibleRect();
    if (!v.empty()) {
        const double slack = _font->ascent() + _font->descent();
        const auto x = [](const Font::Point& p, double limit) { return p.x < limit; };
        const auto from = std::lower_bound(positions.begin(), positions.end(), v.mins.x - slack, x);
        first = from == positions.begin() ? 0 : size_t(from - positions.begin()) - 1;
        last = std::min(length, size_t(std::lower_bound(positions.begin(), positions.end(),
                                                        v.maxs.x + slack, x) -
                                       positions.begin()));
    }
    const auto drawRun = [&](size_t a, size_t b, const TextColor& color, double baseline) {
        a = std::max(a, first);
        b = std::min(b, last);
        if (a >= b) {
            return;
        }
        TextStyle ts;
        ts.font = _font;
        ts.color = color;
        ts.flags = 0;
        canvas.drawText(WString(d, a, b - a), ts, positions[a].x, baseline);
    };

    const size_t start = std::min<uint64_t>(_selection.start(), length);
    const size_t end = std::min<uint64_t>(_selection.end(), length);
    const double baseline = (height() + _font->capHeight()) / 2.0;
    if (start == end) {
        drawRun(0, length, _textColor, baseline);
    } else {
        drawRun(0, start, _textColor, baseline);
        if (_focused && style()) {
            const Rect r(Vec(positions[start].x, baseline - _font->ascent()),
                         Vec(positions[end].x, baseline + _font->descent()));
            style()->drawPart(canvas, r, String("LineEditSelectedText", text::MrmStatic),
                              styleState(), String());
        }
        drawRun(start, end, _focused ? _selectedTextColor : _textColor, baseline);
        drawRun(end, length, _textColor, baseline);
    }
    paintMarkedSegments(canvas, positions, length);
}

void LineEditPane::paintMarkedSegments(Canvas& canvas, const std::vector<Font::Point>& positions,
                                       size_t length) {
    if (_markedLength == 0) {
        return;
    }
    // Segments come from the input method: every index is held within the text.
    const auto within = [length](uint64_t from, uint64_t count) {
        return from >= length ? length : from + std::min<uint64_t>(count, length - from);
    };
    const double s = (_font->ascent() + _font->descent()) * 0.07;
    const double below = _font->ascent() + _font->underlinePosition();
    for (const MarkedTextSegment& segment : _markedSegments) {
        if (!segment.underline) {
            continue;
        }
        const size_t i0 = within(_markedStart, segment.location);
        const size_t i1 = within(i0, segment.length);
        if (i1 <= i0) {
            continue;
        }
        Pen pen;
        pen.color = segment.color;
        pen.width = _font->underlineThickness();
        canvas.drawLine(
            pen, CanvasPoint(positions[i0].x + s, std::floor(positions[i0].y + below) + 0.5),
            CanvasPoint(positions[i1].x - s, std::floor(positions[i1].y + below) + 0.5));
    }
}

}  // namespace lumo::gui
