/*
 * Edits one line of text inside a rectangle of an owner window and draws it there. Caret, anchor
 * and selection count characters of _text; measuring and drawing use _display, the text between
 * its prefix and suffix, so positions are shifted by the prefix length. _offset is the horizontal
 * scroll in pixels. Keys enter through OnChar and new characters through Input, while mouse and
 * timer events move the caret and selection. After a change of _text, the display must be rebuilt
 * before the scroll offset is worked out. Changes are reported to the owner, and navigation to the
 * owner's parent.
 */
#include "classic/controls/EditText.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(EditText, wxEvtHandler) EVT_KEY_DOWN(EditText::OnChar)
    EVT_CHAR(EditText::OnChar) EVT_MOUSE_EVENTS(EditText::OnMouse)
        EVT_MOUSE_AUX1_DOWN(EditText::OnMouse) EVT_MOUSE_AUX1_UP(EditText::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(EditText::OnMouse) EVT_MOUSE_AUX2_DOWN(EditText::OnMouse)
                EVT_MOUSE_AUX2_UP(EditText::OnMouse) EVT_MOUSE_AUX2_DCLICK(EditText::OnMouse)
                    EVT_MOUSE_CAPTURE_LOST(EditText::OnMouseCaptureLost)
                        EVT_TIMER(EditText::kTimerId, EditText::OnTimer) wxEND_EVENT_TABLE()

                            bool IsPrintableKC(int keyCode) {
    if (static_cast<unsigned>(keyCode) <= 31) {
        return false;
    }
    const auto in = [keyCode](int from, int to) { return keyCode >= from && keyCode <= to; };
    // Both ends belong to a range: 323 is refused, 324 passes. Delete (127) also passes, but
    // OnChar deals with that key before it asks here.
    return !(in(301, 323) || in(340, 367) || in(371, 385) || in(393, 396));
}

bool IsPrintable(wchar_t c) {
    return static_cast<long>(c) > 31;
}

// The underscore is a delimiter too, so a word step to the right from the start of "a_b" stops
// after the "a".
bool IsDelimiter(char c) {
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'));
}

// Non-ASCII characters fold to 8 bits outside the ASCII letters and digits, so
// they are delimiters.
bool EditText::IsWordChar(wxUniChar c) {
    // The comparison with 128 comes first, so that the cast to char gets a value that fits.
    const unsigned code = c.GetValue();
    return code < 128 && !IsDelimiter(static_cast<char>(code));
}

// A position outside the text answers false, which lets the word steps in OnChar look at both
// neighbours of the caret without range checks of their own.
bool EditText::WordAt(long pos) const {
    return pos >= 0 && pos < static_cast<long>(_text.length()) && IsWordChar(_text[pos]);
}

EditText::EditText(wxWindow* owner, int id, const wxString& text, int maxLength, const wxRect& box,
                   const wxFont& font, unsigned int style, const wxString& prefix,
                   const wxString& suffix, bool reserved)
    : _text(text),
      _prefix(prefix),
      _suffix(suffix),
      _reserved(reserved),
      _box(box),
      _font(font),
      _owner(owner),
      _measureBitmap(1, 1),
      _timer(new wxTimer(this, kTimerId)),
      _maxLength(maxLength),
      _style(style),
      _clipboard(!(style & ET_NO_CLIPBOARD)),
      _tabNavigation((style & ET_TAB_NAVIGATION) != 0),
      _id(id) {
    // A memory DC needs a bitmap selected into it before it can measure text; one pixel is enough,
    // as nothing is drawn there.
    _measureDC.SelectObject(_measureBitmap);
    // The slots are inactive text, active text, background, selection and caret, in that order.
    // These values stand until SetColours replaces them.
    _colours[0] = wxColour(255, 0, 0);
    _colours[1] = *wxWHITE;
    _colours[2] = wxColour(0, 255, 0);
    _colours[3] = *wxWHITE;
    _colours[4] = wxColour(0, 0, 255);
    // Must precede SetFont, which measures _display to place the caret when the owner already has
    // the focus.
    RebuildDisplay();
    if (style & ET_ALIGN_RIGHT) {
        _offset = box.width - 1;
    } else if (style & ET_ALIGN_CENTRE) {
        _offset = box.width / 2 - 1;
    }
    SetFont(font);
}

EditText::~EditText() {
    // Takes the bitmap out of the DC before both members are destroyed. The timer is owned here
    // through a plain pointer and reports to this object, so it must not outlive it.
    _measureDC.SelectObject(wxNullBitmap);
    _timer->Stop();
    delete _timer;
}

// Pixel width of the first `chars` characters of _display, so callers add the prefix length to a
// text position. The run is measured as a whole instead of adding up single characters, which
// keeps it in step with the text as drawn.
int EditText::DisplayWidth(size_t chars) const {
    if (chars == 0) {
        return 0;
    }
    wxCoord w = 0;
    const_cast<wxMemoryDC&>(_measureDC).GetTextExtent(_display.Left(chars), &w, nullptr);
    return w;
}

// Answers 0 at the end of the text, where there is no character; UpdateCaret then falls back on
// the width of an "m".
int EditText::CharWidth(long pos) const {
    if (pos < 0 || pos >= static_cast<long>(_text.length())) {
        return 0;
    }
    wxCoord w = 0;
    const_cast<wxMemoryDC&>(_measureDC).GetTextExtent(wxString(_text[pos]), &w, nullptr);
    return w;
}

// Applies neither the filter nor the length limit, sends no change event and does not repaint.
// Positions beyond the new end are pulled back to it: with a new length of 4, a caret at 7 goes to
// 4 and a selection from 2 to 8 becomes 2 to 4.
void EditText::SetValue(const wxString& text) {
    _text = text;
    RebuildDisplay();
    const long n = static_cast<long>(_text.length());
    const auto lower = [n](long& v) {
        if (v > n) {
            v = n;
        }
    };
    lower(_caret);
    lower(_anchor);
    lower(_selStart);
    lower(_selEnd);
    UpdateVisibleStart();
}

wxString EditText::GetSelectedText() const {
    if (!HasSelection()) {
        return wxString();
    }
    return _text.Mid(_selStart, _selEnd - _selStart);
}

// Either pointer may be null. Without a selection both ends are reported as -1.
void EditText::GetSelection(long* from, long* to) const {
    if (from != nullptr) {
        *from = HasSelection() ? _selStart : -1;
    }
    if (to != nullptr) {
        *to = HasSelection() ? _selEnd : -1;
    }
}

// A position out of range, such as -1, means the end of the text. The view is neither scrolled nor
// repainted.
void EditText::SetInsertionPos(long pos) {
    const long n = static_cast<long>(_text.length());
    _caret = (pos >= 0 && pos <= n) ? pos : n;
    ClearSelection();
}

// Puts text in place of the selection, over the character at the caret in overwrite mode, or at
// the caret, and returns how many characters were taken. Typing and pasting both come through
// here. What exceeds the length limit is cut from the end of the new text.
int EditText::Input(const wxString& text) {
    wxString t = text;
    // The filter edits the text in place and replaces the default step, so control characters then
    // stay unless the filter removes them. Without a filter, line breaks and tabs in pasted text
    // are dropped.
    if (_filter != nullptr) {
        _filter->Filter(t, this);
    } else {
        wxString kept;
        for (wxUniChar c : t) {
            if (c.GetValue() > 31) {
                kept += c;
            }
        }
        t = kept;
    }
    const long n = static_cast<long>(t.length());
    const long length = static_cast<long>(_text.length());
    // Fixed before anything changes, because clearing the selection further down would alter the
    // answer. At the end of the text there is nothing to overwrite, so input is inserted.
    const bool overwrite = !HasSelection() && !_insertMode && _caret < length;
    long k = n;
    if (_maxLength > 0) {
        // Builds the text as it would be with everything accepted, just to see whether it begins
        // with a sign; a leading sign does not count towards the limit. With a limit of 5 and
        // "12345", a "-" typed at the front gives 5 - 5 + 1 = 1, so it is accepted. A further
        // digit then gives 5 - 6 + 1 = 0 and is refused.
        wxString tried = _text;
        long allowed = _maxLength - length;
        if (HasSelection()) {
            tried.replace(_selStart, _selEnd - _selStart, t);
            allowed += _selEnd - _selStart;
        } else if (!overwrite) {
            tried.insert(_caret, t);
        } else {
            tried.replace(_caret, 1, t);
            allowed += 1;
        }
        if (tried.StartsWith("+") || tried.StartsWith("-")) {
            allowed += 1;
        }
        k = std::max(0L, std::min(n, allowed));
    }
    if (k > 0) {
        t = t.Left(k);
        if (HasSelection()) {
            _text.replace(_selStart, _selEnd - _selStart, t);
            _caret = _selStart;
            ClearSelection();
        } else if (!overwrite) {
            _text.insert(_caret, t);
        } else {
            // One character gives way however long the input is: "xyz" over the start of "abc"
            // gives "xyzbc".
            _text.replace(_caret, 1, t);
        }
    }
    _caret += k;
    RebuildDisplay();
    // A full field with the caret at its end moves on to the next control, also when nothing of
    // the input fitted. The move still needs ET_NAVIGATION, which SendNavigationEvent checks.
    if (_maxLength > 0 && _caret == static_cast<long>(_text.length()) && _caret == _maxLength &&
        !(_style & ET_NO_AUTO_ADVANCE)) {
        SendNavigationEvent(true, false, false);
    }
    // Sent even when no character was accepted.
    SendTextChangeEvent();
    return static_cast<int>(k);
}

void EditText::SetSuffix(const wxString& suffix) {
    _suffix = suffix;
    RebuildDisplay();
    Refresh();
}

void EditText::SetFont(const wxFont& font) {
    _font = font;
    _measureDC.SetFont(_font);
    wxCoord w = 0;
    _measureDC.GetTextExtent("m", &w, nullptr);
    _mWidth = w;
    if (wxWindow::FindFocus() == _owner) {
        _caretRect.y = 0;
        _caretRect.height = _box.height;
        UpdateCaret(_measureDC);
    }
}

// Alignment and scrolling depend on the width of the box, so the offset is worked out again before
// the caret is placed. Repainting is left to the caller.
void EditText::SetRect(const wxRect& box) {
    _box = box;
    UpdateVisibleStart();
    if (wxWindow::FindFocus() == _owner) {
        _caretRect.y = 0;
        _caretRect.height = _box.height;
        UpdateCaret(_measureDC);
    }
}

void EditText::SetColours(const wxColour& inactiveText, const wxColour& activeText,
                          const wxColour& background, const wxColour& selection,
                          const wxColour& caret) {
    _colours[0] = inactiveText;
    _colours[1] = activeText;
    _colours[2] = background;
    _colours[3] = selection;
    _colours[4] = caret;
}

// UpdateCaret sets just the horizontal part of the caret, so the top and height, zeroed by
// FocusLost, are given back here.
void EditText::ActivateCaret() {
    _caretRect.y = 0;
    _caretRect.height = _box.height;
    UpdateCaret(_measureDC);
}

// The anchor is at the start and the caret at the end, so a following Shift+Left shortens the
// selection from the right.
void EditText::SelectAll() {
    _caret = static_cast<long>(_text.length());
    _anchor = 0;
    _selStart = 0;
    _selEnd = _caret;
}

void EditText::SetFocus(bool selectAll) {
    _active = true;
    ActivateCaret();
    if (selectAll && !_text.empty()) {
        SelectAll();
    } else {
        ClearSelection();
    }
    Refresh();
}

void EditText::FocusLost() {
    _active = false;
    // The zero height is what hides the caret: Draw calls UpdateCaret, which sets the width again
    // but leaves the height alone.
    _caretRect.width = _caretRect.height = 0;
    ClearSelection();
    Refresh();
}

void EditText::InitCaret(wxDC& dc) {
    _caretRect.y = 0;
    _caretRect.height = _box.height;
    UpdateCaret(dc);
}

// Coordinates are relative to the box, as Draw paints into a bitmap of that size. `dc` must have
// the control's font selected, and _display must be up to date.
void EditText::UpdateCaret(wxDC& dc) {
    wxCoord e = 0;
    const size_t chars = _prefix.length() + _caret;
    if (chars > 0) {
        dc.GetTextExtent(_display.Left(chars), &e, nullptr);
    }
    if (_insertMode) {
        // The bar stands one pixel before the character. With no prefix, the caret at 0 and an
        // offset of -1, x is 0 - 1 + 1 = 0, which is why left-aligned text rests at -1 and not at
        // 0.
        _caretRect.x = e - 1 - _offset;
        _caretRect.width = 1;
    } else {
        _caretRect.x = e - _offset;
        const int w = CharWidth(_caret);
        _caretRect.width = w > 0 ? w : _mWidth;
    }
}

void EditText::UpdateVisibleStart() {
    const int w = DisplayWidth(_display.length());
    const int b = _box.width;
    // Text narrower than the box is placed by its alignment through a negative offset: with a text
    // of 40 and a box of 100, centred gives -30 and right-aligned -60, so drawing starts at 30 or
    // 60. Wider text drops such an offset and may leave no gap at its right end.
    if (w < b) {
        const unsigned align = _style & (ET_ALIGN_RIGHT | ET_ALIGN_CENTRE);
        if (align == ET_ALIGN_CENTRE) {
            _offset = (w - b) / 2;
        } else if (align == ET_ALIGN_RIGHT) {
            _offset = w - b;
        } else {
            _offset = -1;
        }
    } else if (_offset <= -2) {
        _offset = -1;
    } else if (w - _offset < b) {
        _offset = w - b;
    }
    const int e = DisplayWidth(_prefix.length() + _caret);
    const int f = _insertMode ? 0 : CharWidth(_caret);
    // Then the caret is brought into view, which may override the alignment. In a box of 100, a
    // caret at 180 with offset 0 gives offset 80 and puts the bar in the last column, 99. A caret
    // at 30 with offset 80 gives 29 and puts it in column 0.
    if (e + f - _offset > b) {
        _offset = e + f - b;
    } else if (e - _offset <= 0) {
        _offset = e - 1;
    }
}

// The first extension fixes the anchor at the old caret; later ones keep it, so the selection can
// turn around to the other side of the anchor.
void EditText::SelectTo(long pos) {
    if (!HasSelection()) {
        _anchor = _caret;
    }
    _caret = pos;
    UpdateSelection();
}

void EditText::UpdateSelection() {
    _selStart = std::min(_caret, _anchor);
    _selEnd = std::max(_caret, _anchor);
}

void EditText::Refresh() {
    if (_owner != nullptr) {
        _owner->Refresh(false, &_box);
    }
}

// Paints into a bitmap first and copies it in one go, which avoids flicker and clips the text to
// the box. With drawText false the background and caret are still painted.
void EditText::Draw(wxDC& dc, bool drawText) {
    if (_box.width <= 0 || _box.height <= 0) {
        return;
    }
    const wxString s = drawText ? _display : wxString();
    wxBitmap bitmap(_box.width, _box.height);
    wxMemoryDC mem(bitmap);
    mem.SetFont(_font);
    mem.SetPen(*wxTRANSPARENT_PEN);
    mem.SetBrush(wxBrush(_colours[2]));
    mem.DrawRectangle(0, 0, _box.width, _box.height);
    // Caret and selection exclude each other. Both are painted before the text, so the characters
    // stay visible on top of them.
    if (!HasSelection()) {
        if (_owner != nullptr && (_owner->IsEnabled() || _caretWhileDisabled)) {
            UpdateCaret(mem);
            mem.SetBrush(wxBrush(_colours[4]));
            mem.DrawRectangle(_caretRect);
        }
    } else {
        const auto width = [&](size_t chars) {
            wxCoord w = 0;
            if (chars > 0) {
                mem.GetTextExtent(s.Left(chars), &w, nullptr);
            }
            return w;
        };
        const int x1 = width(_prefix.length() + _selStart);
        const int x2 = width(_prefix.length() + _selEnd);
        mem.SetBrush(wxBrush(_colours[3]));
        mem.DrawRectangle(x1 - _offset, 0, x2 - x1, _box.height);
    }
    mem.SetTextForeground(_active ? _colours[1] : _colours[0]);
    mem.SetBackgroundMode(wxTRANSPARENT);
    mem.DrawText(s, -_offset, 0);
    // The bitmap must leave its memory DC before it can be drawn into another one.
    mem.SelectObject(wxNullBitmap);
    dc.DrawBitmap(bitmap, _box.x, _box.y, false);
}

wxSize EditText::GetTextExtent(const wxString& text) const {
    int w = 0;
    int h = 0;
    GetTextExtent(&w, &h, text);
    return wxSize(w, h);
}

// An empty `text` stands for the current display; other text is measured with prefix and suffix
// around it. The height comes from a sample string, so it does not vary with the content.
void EditText::GetTextExtent(int* width, int* height, const wxString& text) const {
    wxMemoryDC& dc = const_cast<wxMemoryDC&>(_measureDC);
    if (width != nullptr) {
        wxCoord w = 0;
        const wxString measured = text.empty() ? _display : _prefix + text + _suffix;
        if (!measured.empty()) {
            dc.GetTextExtent(measured, &w, nullptr);
        }
        *width = w;
    }
    if (height != nullptr) {
        wxCoord h = 0;
        wxCoord d = 0;
        dc.GetTextExtent((_style & ET_DIGIT_HEIGHT) ? "0123456789" : "Xgf", nullptr, &h, &d);
        *height = h + d;
    }
}

// Finds the caret position nearest to a point; just the horizontal part counts once the box test
// is passed or `clip` is off. Points over the prefix give 0, points over the suffix the text
// length.
int EditText::GetMouseTxtPos(const wxPoint& point, bool clip) const {
    if (clip && !_box.Contains(point)) {
        return -1;
    }
    long n = static_cast<long>(_text.length());
    if (n == 0) {
        return 0;
    }
    const int x = point.x - _box.x + _offset;
    const long prefix = static_cast<long>(_prefix.length());
    long base = prefix;
    // Halves the range of n characters from `base` in which x lies. With characters 10 wide, no
    // prefix, four characters and x = 27, base goes to 2 as 27 >= 20, then n becomes 1 as 27 < 30.
    // The point is 7 into that character, past its half of 5, so the result is 3.
    while (n > 1) {
        const long half = n / 2;
        if (x >= DisplayWidth(base + half)) {
            base += half;
            n -= half;
        } else {
            n = half;
        }
    }
    const int w0 = DisplayWidth(base);
    const int w1 = DisplayWidth(base + 1);
    const long result = (x - w0 >= (w1 - w0) / 2) ? base + 1 : base;
    return static_cast<int>(result - prefix);
}

int EditText::FirstVisiblePos() const {
    return GetMouseTxtPos(wxPoint(_box.x, _box.y), false);
}

int EditText::LastVisiblePos() const {
    return GetMouseTxtPos(wxPoint(_box.x + _box.width - 1, _box.y), false);
}

// Tab and Return pass in any case; leaving by arrow, Backspace or a full field needs
// ET_NAVIGATION.
void EditText::SendNavigationEvent(bool forward, bool fromTab, bool fromReturn) {
    if (!(_style & ET_NAVIGATION) && !fromTab && !fromReturn) {
        return;
    }
    wxWindow* parent = _owner != nullptr ? _owner->GetParent() : nullptr;
    if (parent == nullptr) {
        return;
    }
    wxNavigationKeyEvent event;
    event.SetDirection(forward);
    event.SetFromTab(true);
    event.SetCurrentFocus(_owner);
    event.SetEventObject(_owner);
    // FromTab is set for every cause, so a receiver tells them apart by the id: 1 for Tab, 2 for
    // Return, 0 for the rest.
    event.SetId(fromTab ? 1 : (fromReturn ? 2 : 0));
    parent->GetEventHandler()->ProcessEvent(event);
}

void EditText::SendTextChangeEvent() {
    if (_owner == nullptr) {
        return;
    }
    wxCommandEvent event(wxEVT_COMMAND_TEXT_UPDATED, _id);
    // The handler runs before this call returns, so _text and _caret must already hold their new
    // values. The event itself carries no text.
    _owner->GetEventHandler()->ProcessEvent(event);
}

// Needs a selection. Rebuilding the display and reporting the change are left to the caller.
void EditText::DeleteSelection() {
    _text.erase(_selStart, _selEnd - _selStart);
    _caret = _selStart;
    ClearSelection();
}

// Serves key-down and character events alike. A key-down that is handled and not skipped yields no
// character event, so editing keys act once; the others are skipped here and come back as
// characters.
void EditText::OnChar(wxKeyEvent& event) {
    if (!_active) {
        event.Skip();
        return;
    }
    const bool charEvent = event.GetEventType() == wxEVT_CHAR;
    const bool shift = event.ShiftDown();
    // Paste and copy want the command key with no other modifier, while word steps accept Shift as
    // well, so that they can extend the selection.
    const bool commandAlone = event.GetModifiers() == wxMOD_CMD;
    const bool command = (event.GetModifiers() & wxMOD_CMD) != 0;
    const int key = event.GetKeyCode();
    const long length = static_cast<long>(_text.length());

    // The order matters: the scroll offset is measured on the rebuilt display, and the repaint
    // uses both.
    const auto finish = [this] {
        RebuildDisplay();
        UpdateVisibleStart();
        Refresh();
    };

    if (key == 'V' && commandAlone && _clipboard) {
        if (wxTheClipboard->Open()) {
            if (wxTheClipboard->IsSupported(wxDF_TEXT)) {
                wxTextDataObject data;
                wxTheClipboard->GetData(data);
                Input(data.GetText());
            }
            wxTheClipboard->Close();
        }
        finish();
        return;
    }
    if (key == 'C' && commandAlone && _clipboard && HasSelection()) {
        const wxString selected = GetSelectedText();
        if (!selected.empty() && wxTheClipboard->Open()) {
            // The clipboard takes ownership of the data object, so it is not deleted here.
            wxTheClipboard->SetData(new wxTextDataObject(selected));
            wxTheClipboard->Close();
        }
        finish();
        return;
    }
    switch (key) {
        case WXK_TAB:
            if (_tabNavigation) {
                SendNavigationEvent(!shift, true, false);
                finish();
                return;
            }
            break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            // Acts on the character event alone; the key-down is skipped so that this event
            // arrives. With ET_PASS_RETURN both are left to other handlers.
            if (charEvent && !(_style & ET_PASS_RETURN)) {
                SendNavigationEvent(true, false, true);
                finish();
            } else {
                event.Skip();
            }
            return;
        case WXK_BACK:
            if (HasSelection()) {
                DeleteSelection();
                SendTextChangeEvent();
            } else if (_caret > 0) {
                --_caret;
                _text.erase(_caret, 1);
                SendTextChangeEvent();
            } else if (_text.empty() && (_style & ET_BACKSPACE_BACK)) {
                SendNavigationEvent(false, false, false);
            } else {
                event.Skip();
                return;
            }
            finish();
            return;
        case WXK_DELETE:
        case WXK_NUMPAD_DELETE:
            if (HasSelection()) {
                DeleteSelection();
                SendTextChangeEvent();
            } else if (_caret < length) {
                _text.erase(_caret, 1);
                SendTextChangeEvent();
            } else {
                event.Skip();
                return;
            }
            finish();
            return;
        case WXK_HOME:
        case WXK_END: {
            const long target = key == WXK_HOME ? 0 : length;
            // An unshifted key drops the selection even when the caret is already at the target.
            // Without that case, a caret at its target passes the key on.
            if (!shift && HasSelection()) {
                _caret = target;
                ClearSelection();
            } else if (_caret == target) {
                event.Skip();
                return;
            } else if (shift) {
                if (!HasSelection()) {
                    _anchor = _caret;
                }
                _caret = target;
                UpdateSelection();
            } else {
                _caret = target;
            }
            finish();
            return;
        }
        case WXK_LEFT:
            if (!shift && HasSelection()) {
                _caret = _selStart;
                ClearSelection();
            } else if (_caret == 0) {
                SendNavigationEvent(false, false, false);
            } else {
                if (shift && !HasSelection()) {
                    _anchor = _caret;
                }
                --_caret;
                if (command && _caret > 0) {
                    // After one step, the caret runs on over characters of one kind, taken as word
                    // characters if either neighbour is one. In "ab cd", steps from 5 go to 3 and
                    // then to 0: a single space is crossed together with the word before it. A
                    // longer gap is a stop of its own.
                    const bool inWord = WordAt(_caret) || WordAt(_caret - 1);
                    while (_caret > 0 && WordAt(_caret - 1) == inWord) {
                        --_caret;
                    }
                }
                if (shift) {
                    UpdateSelection();
                }
            }
            finish();
            return;
        case WXK_RIGHT:
            if (!shift && HasSelection()) {
                _caret = _selEnd;
                ClearSelection();
            } else if (_caret == length) {
                SendNavigationEvent(true, false, false);
            } else {
                if (shift && !HasSelection()) {
                    _anchor = _caret;
                }
                ++_caret;
                if (command && _caret < length) {
                    // Mirrors the step to the left: in "ab cd" the caret goes from 0 to 2, then
                    // over the space and "cd" to 5.
                    const bool inWord = WordAt(_caret - 1) || WordAt(_caret);
                    while (_caret < length && WordAt(_caret) == inWord) {
                        ++_caret;
                    }
                }
                if (shift) {
                    UpdateSelection();
                }
            }
            finish();
            return;
        case WXK_INSERT:
            _insertMode = !_insertMode;
            finish();
            return;
        default:
            break;
    }
    if (!charEvent) {
        event.Skip();
        return;
    }
    if (IsPrintableKC(key)) {
        Input(static_cast<wchar_t>(event.GetUnicodeKey()));
        // Input keeps the selection when nothing could be accepted; typing drops it even then.
        ClearSelection();
    }
    finish();
}

void EditText::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    if (type == wxEVT_LEFT_DOWN && !_owner->HasCapture()) {
        if (_pressEditsWhileDisabled || _owner->IsEnabled()) {
            _active = true;
            ActivateCaret();
            ClearSelection();
            Refresh();
        }
        const int hit = GetMouseTxtPos(p, true);
        if (hit < 0) {
            event.Skip();
            return;
        }
        _caret = hit;
        ClearSelection();
        Refresh();
        // The toolkit grants no capture to a disabled window; the drag then runs without.
        if (_owner->IsEnabled()) {
            _owner->CaptureMouse();
        }
        // Marks a drag in progress, whether or not the mouse was really captured; hence the
        // release below asks the owner before giving the capture back.
        _captured = true;
        return;
    }
    if (type == wxEVT_MOTION && _captured && _active) {
        if (p.x < _box.x) {
            if (_offset >= 0) {
                // The scroll speed grows with the distance from the box, up to 5 pixels a tick: 45
                // pixels to the left give 1 + 45 / 20 = 3. Each motion updates the step while the
                // timer keeps running.
                _scrollStep = -std::min(1 + (_box.x - p.x) / 20, 5);
                if (!_timer->IsRunning()) {
                    _timer->Start(60);
                }
            }
        } else if (p.x <= _box.x + _box.width) {
            _timer->Stop();
            const int hit = GetMouseTxtPos(p, false);
            if (hit != _caret) {
                SelectTo(hit);
                Refresh();
            }
        } else if (_offset < DisplayWidth(_display.length()) - _box.width) {
            _scrollStep = std::min(1 + (p.x + 1 - _box.x - _box.width) / 20, 5);
            if (!_timer->IsRunning()) {
                _timer->Start(60);
            }
        }
        return;
    }
    if (type == wxEVT_LEFT_UP && _captured) {
        if (_owner->HasCapture()) {
            _owner->ReleaseMouse();
        }
        _captured = false;
        _timer->Stop();
        return;
    }
    if (type == wxEVT_LEFT_DCLICK && _box.Contains(p) && _active) {
        if (!_text.empty()) {
            SelectAll();
            Refresh();
        }
        return;
    }
    event.Skip();
}

// Goes on scrolling and selecting while the mouse rests outside the box, where no motion events
// come. Reaching either end of the text stops the timer.
void EditText::OnTimer(wxTimerEvent&) {
    if (!_active) {
        _timer->Stop();
        return;
    }
    _offset += _scrollStep;
    const int w = DisplayWidth(_display.length());
    if (_offset < 0) {
        _offset = -1;
        _timer->Stop();
    } else if (_offset >= w - _box.width) {
        _offset = w - _box.width;
        _timer->Stop();
    }
    // The selection follows the edge towards which the text scrolls, not the mouse itself.
    const wxPoint probe =
        _scrollStep > 0 ? wxPoint(_box.x + _box.width - 1, _box.y) : wxPoint(_box.x, _box.y);
    const int hit = GetMouseTxtPos(probe, false);
    if (hit != _caret) {
        SelectTo(hit);
    }
    Refresh();
}

// The capture is already gone, so it must not be released again; the drag ends and the selection
// made so far stays.
void EditText::OnMouseCaptureLost(wxMouseCaptureLostEvent& event) {
    if (_captured) {
        _captured = false;
        _timer->Stop();
        return;
    }
    event.Skip();
}
