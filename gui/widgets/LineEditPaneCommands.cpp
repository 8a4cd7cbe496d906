// The line edit pane's answers to the edit commands (cut, copy, paste, delete, select all,
// deselect) through the system clipboard, and to composed text from the input method.
#include <algorithm>

#include "common/libs/stdlib/text/utf.h"
#include "gui/DragData.h"
#include "gui/ExchangeContext.h"
#include "gui/GenericViewport.h"
#include "gui/widgets/LineEditPane.h"

namespace lumo::gui {

namespace {

const char* const kPlainText = "text/plain";
const char* const kUriList = "text/uri-list";
const unsigned kReplacement = 0xFFFD;

// a + b, at most `limit`.
uint64_t addWithin(uint64_t a, uint64_t b, uint64_t limit) {
    return a >= limit || b >= limit - a ? limit : a + b;
}

// Decodes one UTF-8 sequence at s[i] (i < n) into `cp` and answers its length. A sequence that
// is not well-formed gives U+FFFD for its longest valid start (at least one byte), so that
// whatever follows it is read afresh.
size_t decodeOne(const unsigned char* s, size_t i, size_t n, unsigned& cp) {
    const unsigned lead = s[i];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t count = 0;
    unsigned value = 0;
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing beyond U+10FFFF
    } else {
        cp = kReplacement;
        return 1;
    }
    for (size_t k = 1; k <= count; ++k) {
        const unsigned byte = i + k < n ? s[i + k] : 0;
        if (byte < low || byte > high) {
            cp = kReplacement;
            return k;
        }
        value = (value << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    cp = value;
    return count + 1;
}

}  // namespace

LineEditPane::WString singleLineText(const std::string& utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    std::vector<unsigned> out;
    out.reserve(n);
    size_t i = 0;
    while (i < n) {
        if (s[i] == '\r' || s[i] == '\n') {
            while (i < n && (s[i] == '\r' || s[i] == '\n')) {
                ++i;
            }
            out.push_back(' ');
            continue;
        }
        unsigned cp = 0;
        i += decodeOne(s, i, n, cp);
        out.push_back(cp);
    }
    return out.empty() ? LineEditPane::WString()
                       : LineEditPane::WString(out.data(), out.size(), text::MrmCopy);
}

void LineEditPane::cut() {
    if (_masked) {
        return;
    }
    copy();
    deleteSelection();
}

bool LineEditPane::canCut() {
    return !_masked && !_selection.empty();
}

void LineEditPane::copy() {
    if (_masked) {
        return;
    }
    const util::SharedPtr<Clipboard> clipboard = createClipboard();
    if (!clipboard) {
        return;
    }
    const uint64_t start = _selection.start();
    const WString selected(_wText, start, _selection.end() - start);
    const String utf8 = text::ucs4_to_utf8(selected);
    clipboard->setText(kPlainText, std::string(utf8.data(), utf8.length()));
}

bool LineEditPane::canCopy() {
    return !_masked && !_selection.empty();
}

void LineEditPane::paste() {
    const WString before = _wText;
    removeSelection();
    const util::SharedPtr<Clipboard> clipboard = createClipboard();
    std::string data;
    bool inserted = false;
    if (clipboard && clipboard->hasFormat(kPlainText) && clipboard->getText(kPlainText, data)) {
        const WString line = singleLineText(data);
        removeSelection();
        inserted = insertAt(line, _caretPos);
    }
    // A selection replaced by nothing (no text, or text the validator refused) is still an
    // edit that the owner must hear of.
    if (!inserted && !(_wText == before)) {
        updateSize();
        OnTextChanged.emit();
        OnTextEdited.emit();
    }
    expectFocus();
    _caret.setActive(true);
}

bool LineEditPane::canPaste() {
    const util::SharedPtr<Clipboard> clipboard = createClipboard();
    if (!clipboard || clipboard->hasFormat(kUriList) || !clipboard->hasFormat(kPlainText)) {
        return false;
    }
    std::string data;
    return clipboard->getText(kPlainText, data) && !data.empty();
}

void LineEditPane::selectAll() {
    select(0, _wText.length());
    _caretPos = _wText.length();
    placeCaret();
    _caret.setActive(false);
}

bool LineEditPane::canSelectAll() {
    return !_wText.empty();
}

void LineEditPane::deselect() {
    select(_caretPos, _caretPos);
    _caret.setActive(false);
}

bool LineEditPane::canDeselect() {
    return !_selection.empty();
}

void LineEditPane::deleteSelection() {
    removeSelection();
    updateSize();
    OnTextChanged.emit();
}

bool LineEditPane::canDelete() {
    return !_selection.empty();
}

void LineEditPane::markedRange(uint64_t& start, uint64_t& length) {
    const uint64_t size = _wText.length();
    if (_markedLength != 0) {
        start = std::min(_markedStart, size);
        length = std::min(_markedLength, size - start);
        return;
    }
    start = _selection.start();
    length = _selection.end() - start;
    _markedStart = start;
    _markedLength = length;
}

LineEditPane::RangeResult LineEditPane::replaceRange(const WString& text, uint64_t start,
                                                     uint64_t length, uint64_t caretLimit) {
    const uint64_t size = _wText.length();
    if (start > size || length > size - start) {
        return RangeRefused;
    }
    WString candidate = WString(_wText, 0, start) + text + WString(_wText, start + length);
    RangeResult result = RangeAccepted;
    if (_maxLength != 0 && candidate.length() >= _maxLength) {
        candidate = WString(candidate, 0, _maxLength);
        result = RangeCut;
    }
    if (!isAcceptable(candidate)) {
        return RangeRefused;
    }
    applyInputFilter(candidate);
    _wText = candidate;
    _caretPos = std::min<uint64_t>(_wText.length(), caretLimit);
    _selection = Selection(_caretPos, _caretPos);
    updateSize();
    placeCaret();
    OnTextChanged.emit();
    OnCaretMoved.emit();
    return result;
}

void LineEditPane::insertText(const WString& text) {
    uint64_t start = 0;
    uint64_t length = 0;
    markedRange(start, length);
    replaceRange(text, start, length, addWithin(start, text.length(), UINT64_MAX));
    _markedLength = 0;
}

void LineEditPane::setMarkedText(const WString& text,
                                 const std::vector<MarkedTextSegment>& segments,
                                 size_t selectionEnd) {
    uint64_t start = 0;
    uint64_t length = 0;
    markedRange(start, length);
    const RangeResult result =
        replaceRange(text, start, length, addWithin(start, selectionEnd, UINT64_MAX));
    if (result == RangeAccepted) {
        _markedLength = text.length();
        if (&segments != &_markedSegments) {
            _markedSegments = segments;
        }
        return;
    }
    // The composition ends here. Stopping it commits the composed text, which comes back
    // through setMarkedText and insertText: the marked range must then be what the text now
    // holds of the composition, or nothing when the text was left as it was.
    _markedLength =
        result == RangeCut ? std::min<uint64_t>(text.length(), _wText.length() - start) : 0;
    if (viewport()) {
        viewport()->stopComposing();
    }
    _markedLength = 0;
}

Widget::Rect LineEditPane::firstRectForCharacterRange(size_t location, size_t length) {
    const WString d = displayText();
    const uint64_t size = d.length();
    const uint64_t from = addWithin(_markedStart, location, size);
    const uint64_t to = addWithin(from, length, size);
    const auto extent = [&](uint64_t count) {
        return _font ? _font->textAdvance(WString(d, 0, count)).x : 0.0;
    };
    return Rect(Vec(extent(from), 0.0), Vec(extent(to), height()));
}

void LineEditPane::insertText(const std::u32string& text) {
    insertText(WString(reinterpret_cast<const unsigned*>(text.data()), text.size(), text::MrmCopy));
}

void LineEditPane::setComposition(const std::u32string& text,
                                  const std::vector<CompositionUnderline>& underlines, int cursor) {
    std::vector<MarkedTextSegment> segments;
    for (const CompositionUnderline& u : underlines) {
        MarkedTextSegment segment;
        segment.location = uint64_t(std::max(u.start, 0));
        segment.length = uint64_t(std::max(u.length, 0));
        segments.push_back(segment);
    }
    setMarkedText(
        WString(reinterpret_cast<const unsigned*>(text.data()), text.size(), text::MrmCopy),
        segments, size_t(std::max(cursor, 0)));
}

math::GenRect<double> LineEditPane::characterRect(int position, int length) {
    return firstRectForCharacterRange(size_t(std::max(position, 0)), size_t(std::max(length, 0)));
}

}  // namespace lumo::gui
