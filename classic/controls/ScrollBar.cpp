/*
 * Keeps one scroll position in two forms, units in _pos and pixels in _thumbPos, and converts
 * between them. SetPos and SetRange go from units to pixels through CalcGeometry and send no
 * event; the mouse, the arrow repeat and the two ScrollTo methods go from pixels to units through
 * MoveThumb, which reports to the parent. Both directions rest on FreeTrack, so the stored
 * geometry must match the current height, which DoSetSize sees to. A variant sets its pictures,
 * margins and button height before it calls Create, because Create measures them. Render draws
 * from the state these paths leave behind.
 */
#include "classic/controls/ScrollBar.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(ScrollBar, wxControl) EVT_PAINT(ScrollBar::OnPaint)
    EVT_ERASE_BACKGROUND(ScrollBar::OnEraseBG) EVT_MOUSE_EVENTS(ScrollBar::OnMouse)
        EVT_MOUSE_AUX1_DOWN(ScrollBar::OnMouse) EVT_MOUSE_AUX1_UP(ScrollBar::OnMouse)
            EVT_MOUSE_AUX1_DCLICK(ScrollBar::OnMouse) EVT_MOUSE_AUX2_DOWN(ScrollBar::OnMouse)
                EVT_MOUSE_AUX2_UP(ScrollBar::OnMouse) EVT_MOUSE_AUX2_DCLICK(ScrollBar::OnMouse)
                    EVT_MOUSE_CAPTURE_LOST(ScrollBar::OnCaptureLost)
                        EVT_TIMER(ScrollBar::kRepeatTimerId, ScrollBar::OnTimer) wxEND_EVENT_TABLE()

                            ScrollBar::ScrollBar() {
    Init();
}

ScrollBar::ScrollBar(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                     const wxSize& size) {
    Init();
    Create(parent, id, range, thumb, pos, size);
}

ScrollBar::~ScrollBar() {
    // wxWidgets does not allow a window to be destroyed while it still holds the mouse capture.
    if (HasCapture()) {
        ReleaseMouse();
    }
    StopRepeat();
    delete _repeatTimer;
}

// Belongs before Create and before a variant's own set-up: it zeroes the margins and button height
// and clears the timer pointer without deleting a timer.
void ScrollBar::Init() {
    _range = 0;
    _thumb = 0;
    _pos = 0;
    _scale = 1.0;
    _pressed = false;
    _pressedRegion = RegionNone;
    _repeatTimer = nullptr;
    _marginTop = 0;
    _marginBottom = 0;
    _buttonHeight = 0;
    _thumbX = 0;
    _thumbPos = 0;
    _thumbLen = 0;
    _thumbMin = 0;
    _thumbMax = 0;
    _stateThumb = StateStd;
    _stateUp = StateStd;
    _stateDown = StateStd;
}

bool ScrollBar::Create(wxWindow* parent, int id, int range, int thumb, const wxPoint& pos,
                       const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE, wxDefaultValidator, "control")) {
        return false;
    }
    const wxImage& mid = _housingMid[0];
    const int w = mid.IsOk() ? mid.GetWidth() : 0;
    const int ends = _housingTop[0].GetHeight() + _housingBottom[0].GetHeight();
    // The bar must hold both housing ends and also the smallest thumb with its margins, so the
    // larger of the two sums counts. The arrows come on top, and the width is pinned to that of
    // the housing picture.
    const int minHeight = std::max(ends, MinThumb() + _marginTop + _marginBottom);
    SetSizeHints(w, minHeight + 2 * _buttonHeight, w, -1);
    if (mid.IsOk()) {
        SetBackgroundColour(
            wxColour(mid.GetRed(w / 2, 0), mid.GetGreen(w / 2, 0), mid.GetBlue(w / 2, 0)));
    }
    _range = range;
    _thumb = thumb;
    _pos = 0;
    // Needed even though DoSetSize also computes the geometry: that happens only on a change of
    // height, and the range and thumb were not yet known then.
    CalcGeometry();
    // The timer exists only after a successful Create, which is why StartRepeat, StopRepeat and
    // IsRepeating test the pointer.
    _repeatTimer = new wxTimer(this, kRepeatTimerId);
    return true;
}

int ScrollBar::MinThumb() const {
    return _thumbTop[0].GetHeight() + _thumbGrip[0].GetHeight() + _thumbBottom[0].GetHeight();
}

int ScrollBar::FreeTrack() const {
    return GetSize().y - _marginTop - MinThumb() - _marginBottom - 2 * _buttonHeight;
}

int ScrollBar::ClampedPos(int pos) const {
    // The difference is taken in 64 bits so that extreme ranges cannot overflow. With range 100
    // and thumb 20 the last position is 80, so 95 becomes 80; a thumb larger than the range leaves
    // 0 as the one valid position.
    const long long d = static_cast<long long>(_range) - _thumb;
    return static_cast<int>(std::clamp<long long>(pos, 0, std::max<long long>(d, 0)));
}

void ScrollBar::SetPos(int pos, bool refresh) {
    pos = ClampedPos(pos);
    if (pos == _pos) {
        return;
    }
    _pos = pos;
    CalcGeometry();
    if (refresh) {
        Refresh(false);
    }
}

void ScrollBar::SetRange(int pos, int thumb, int range, bool refresh) {
    if (pos == _pos && thumb == _thumb && range == _range) {
        return;
    }
    _thumb = thumb;
    _range = range;
    // ClampedPos reads _range and _thumb, so the new values have to be stored first.
    _pos = ClampedPos(pos);
    CalcGeometry();
    if (refresh) {
        Refresh(false);
    }
}

// One scroll unit per pixel while the content fits the travel; otherwise the
// thumb keeps its smallest length and the units spread over the travel. Without
// any travel the thumb fills the track and stays put.
void ScrollBar::CalcGeometry() {
    const int minThumb = MinThumb();
    const int free = FreeTrack();
    const int track = std::max(free + minThumb, 0);
    const long long d = static_cast<long long>(_range) - _thumb;
    const int top = _marginTop + _buttonHeight;
    // Example with margins 4 and 5, no arrows, a smallest thumb of 30 and a height of 200: free is
    // 161 and track 191. With d = 100 the thumb is 91 long and travels from 4 to 104, one pixel
    // per unit. With d = 322 it is 30 long, travels from 4 to 165, and each pixel stands for 2
    // units.
    const bool scaled = d > free && free > 0;
    // Units per pixel, for GetScale; the conversions themselves use integer arithmetic on d and
    // free.
    _scale = scaled ? static_cast<double>(d) / free : 1.0;
    if (scaled) {
        _thumbLen = minThumb;
    } else if (d > free) {
        _thumbLen = track;
    } else {
        // A negative d, content smaller than the thumb size, is clamped here to a thumb that fills
        // the track.
        _thumbLen = static_cast<int>(std::clamp<long long>(track - d, 0, track));
    }
    _thumbMin = top;
    _thumbMax = top + track - _thumbLen;
    const int pos = ClampedPos(_pos);
    long long offset = 0;
    if (scaled) {
        // Multiplies before dividing, in 64 bits, to keep precision. In the example with d = 322,
        // position 100 gives offset 50 and a thumb top of 54.
        offset = static_cast<long long>(pos) * free / d;
    } else if (free > 0) {
        offset = pos;
    }
    _thumbPos = std::clamp(top + static_cast<int>(offset), _thumbMin, _thumbMax);
}

// The way from pixels back to units, shared by dragging, arrows, track clicks and ScrollTo calls.
// An unchanged thumb sends no event and leaves _pos alone; repainting is left to the caller.
bool ScrollBar::MoveThumb(int t, wxEventType type) {
    t = std::min(std::max(t, _thumbMin), _thumbMax);
    if (t == _thumbPos) {
        return false;
    }
    _thumbPos = t;
    const int free = FreeTrack();
    const long long d = static_cast<long long>(_range) - _thumb;
    const long long offset = t - _marginTop - _buttonHeight;
    if (d > free && free > 0) {
        // Inverse of the scaling in CalcGeometry: offset 50 with d = 322 and free = 161 gives 100.
        // The full offset of 161 gives exactly 322, so the end of the content can be reached by
        // dragging.
        _pos = static_cast<int>(offset * d / free);
    } else {
        _pos = static_cast<int>(offset);
    }
    // The event carries _pos, so it has to go out after the new position is stored.
    Send(type);
    return true;
}

void ScrollBar::Send(wxEventType type) {
    // SendScrollEvent is virtual, so a variant decides how the event is delivered, while its
    // content is the same for each.
    wxScrollWinEvent event(type, _pos, wxVERTICAL);
    event.SetEventObject(this);
    SendScrollEvent(event);
}

void ScrollBar::SendScrollEvent(wxScrollWinEvent& event) {
    if (wxWindow* parent = GetParent()) {
        // AddPendingEvent queues a copy, so the caller's local event may go out of scope. By the
        // time the parent handles it, the bar may have moved on; the event keeps the position of
        // its own move.
        parent->GetEventHandler()->AddPendingEvent(event);
    }
}

void ScrollBar::ScrollToTop() {
    // Acts like a drag to the end, so the parent is told, unlike with SetPos.
    MoveThumb(_thumbMin, wxEVT_SCROLLWIN_THUMBTRACK);
    Refresh(false);
}

void ScrollBar::ScrollToBottom() {
    MoveThumb(_thumbMax, wxEVT_SCROLLWIN_THUMBTRACK);
    Refresh(false);
}

ScrollBar::ScrollBarRegion ScrollBar::HitTest(const wxPoint& p) const {
    const wxSize size = GetSize();
    const int tw = _thumbMid[0].IsOk() ? _thumbMid[0].GetWidth() : 0;
    if (p.x >= _thumbX && p.x < _thumbX + tw) {
        // The thumb lies inside the track, so it must be tested first. Points beside the thumb's
        // width fall through and count as housing or as an arrow.
        if (p.y >= _thumbPos && p.y < _thumbPos + _thumbLen) {
            return RegionThumb;
        }
        if (p.y >= _marginTop + _buttonHeight && p.y < size.y - _buttonHeight - _marginBottom) {
            return RegionTrack;
        }
    }
    // While the mouse is captured, points outside the window arrive too.
    if (!wxRect(size).Contains(p)) {
        return RegionNone;
    }
    if (p.y < _buttonHeight) {
        return RegionUpButton;
    }
    if (p.y >= size.y - _buttonHeight) {
        return RegionDownButton;
    }
    return RegionHousing;
}

// Recomputes the hover pictures from the pointer and repaints only if one changed, so plain motion
// over the bar costs no redraw.
void ScrollBar::UpdateVisualStates(const wxPoint& p) {
    const int thumb = _stateThumb;
    const int up = _stateUp;
    const int down = _stateDown;
    _stateThumb = _stateUp = _stateDown = StateStd;
    switch (HitTest(p)) {
        case RegionDownButton:
            _stateDown = StateHover;
            break;
        case RegionUpButton:
            _stateUp = StateHover;
            break;
        case RegionThumb:
            _stateThumb = StateHover;
            break;
        default:
            break;
    }
    if (thumb != _stateThumb || up != _stateUp || down != _stateDown) {
        Refresh(false);
    }
}

void ScrollBar::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const int old = GetSize().y;
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    // The layout depends on the height alone.
    if (GetSize().y != old) {
        CalcGeometry();
        Refresh(false);
    }
}

void ScrollBar::StartRepeat() {
    _repeatCount = 0;
    if (_repeatTimer) {
        // With the wait in RepeatTick, the first repeated move comes about 360 ms after the press
        // and the next ones every 60 ms.
        _repeatTimer->Start(60, wxTIMER_CONTINUOUS);
    }
}

void ScrollBar::StopRepeat() {
    if (_repeatTimer && _repeatTimer->IsRunning()) {
        _repeatTimer->Stop();
    }
}

// The first move comes on the sixth tick; each later tick moves the thumb.
void ScrollBar::RepeatTick() {
    if (_repeatCount < 5) {
        ++_repeatCount;
        return;
    }
    int t = _thumbPos + _repeatStep;
    // Stops the timer on reaching the end and still makes the last, shorter move. With _thumbMax
    // 104 and the thumb at 103, a step of 5 would give 108, so it lands on 104.
    if (_repeatStep > 0 && t >= _thumbMax) {
        t = _thumbMax;
        StopRepeat();
    } else if (_repeatStep < 0 && t <= _thumbMin) {
        t = _thumbMin;
        StopRepeat();
    }
    if (MoveThumb(t, wxEVT_SCROLLWIN_THUMBTRACK)) {
        Refresh(false);
    }
}

void ScrollBar::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    const wxPoint p = event.GetPosition();
    // A quick second press arrives as a double click instead of a button down, so both start a
    // press.
    if ((type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) && !_pressed) {
        if (!HasCapture()) {
            CaptureMouse();
        }
        _pressed = true;
        _pressPoint = p;
        _pressedRegion = HitTest(p);
        if (_pressedRegion == RegionDownButton || _pressedRegion == RegionUpButton) {
            const bool down = _pressedRegion == RegionDownButton;
            _repeatStep = down ? 5 : -5;
            (down ? _stateDown : _stateUp) = StateDown;
            // The press itself moves the thumb by 10 pixels; the repeat then goes on in steps of
            // 5.
            MoveThumb(_thumbPos + (down ? 10 : -10), wxEVT_SCROLLWIN_THUMBTRACK);
            Refresh(false);
            // No timer is started if the first move already reached the end.
            if (down ? _thumbPos < _thumbMax : _thumbPos > _thumbMin) {
                StartRepeat();
            }
        } else if (_pressedRegion == RegionTrack) {
            // Centres the thumb on the click: at y = 100 a thumb of length 30 gets its top at 85,
            // limited to the travel. The region stays RegionTrack, so moving on with the button
            // held does not drag.
            if (MoveThumb(p.y - _thumbLen / 2, wxEVT_SCROLLWIN_THUMBRELEASE)) {
                Refresh(false);
            }
        } else if (_pressedRegion == RegionThumb) {
            // A drag is measured from the press, not from the last motion, so the pointer keeps
            // its grip after overshooting an end. Pressed at y = 60 with the thumb at 54, a
            // pointer at 80 puts the thumb at 74.
            _thumbPosAtPress = _thumbPos;
            _stateThumb = StateDown;
            // Only the arrows take StateDis. The thumb state must stay below 3, since Render uses
            // it as an index into arrays of three pictures.
            _stateUp = _stateDown = StateDis;
            Refresh(false);
        }
        event.Skip();
    } else if (type == wxEVT_LEFT_UP && _pressed) {
        if (HasCapture()) {
            ReleaseMouse();
        }
        if (_pressedRegion == RegionDownButton || _pressedRegion == RegionUpButton) {
            StopRepeat();
        } else if (_pressedRegion == RegionThumb) {
            // Sent even when the thumb never moved, so each drag that ends with the button's
            // release is closed by a THUMBRELEASE.
            Send(wxEVT_SCROLLWIN_THUMBRELEASE);
        }
        _pressed = false;
        // The pointer may now be over another part, so the pressed and disabled pictures are
        // replaced by what it hovers over.
        UpdateVisualStates(p);
    } else if (type == wxEVT_MOTION && _pressed) {
        if (_pressedRegion == RegionThumb &&
            MoveThumb(p.y - _pressPoint.y + _thumbPosAtPress, wxEVT_SCROLLWIN_THUMBTRACK)) {
            Refresh(false);
        }
    } else if (type == wxEVT_MOTION) {
        UpdateVisualStates(p);
    } else if (type == wxEVT_LEAVE_WINDOW && !_pressed) {
        _stateThumb = _stateUp = _stateDown = StateStd;
        Refresh(false);
    } else {
        event.Skip();
    }
}

// The system took the capture away, so no button release will follow. Clearing _pressed keeps
// later motion from counting as a drag; the parent gets no THUMBRELEASE in this case.
void ScrollBar::OnCaptureLost(wxMouseCaptureLostEvent&) {
    _pressed = false;
    StopRepeat();
    _stateThumb = _stateUp = _stateDown = StateStd;
    Refresh(false);
}

// Uses the first pixel row of the picture and draws each of its columns as a one-pixel strip. It
// relies on the transparent pen set in Render, so that the brush alone colours the strip.
void ScrollBar::StretchColumns(wxDC& dc, const wxImage& row, int x, int y, int height) {
    if (!row.IsOk() || height <= 0) {
        return;
    }
    for (int c = 0; c < row.GetWidth(); ++c) {
        dc.SetBrush(wxBrush(wxColour(row.GetRed(c, 0), row.GetGreen(c, 0), row.GetBlue(c, 0))));
        dc.DrawRectangle(x + c, y, 1, height);
    }
}

void ScrollBar::Render(wxDC& dc) {
    const wxSize size = GetSize();
    // The thumb's state also picks the housing pictures, so the trough changes along with the
    // thumb.
    const int s = _stateThumb;
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (_buttonHeight > 0) {
        dc.DrawBitmap(_btnUp[_stateUp], 0, 0, false);
    }
    if (_housingTop[s].IsOk()) {
        dc.DrawBitmap(_housingTop[s], 0, _buttonHeight, false);
    }
    const int top = _buttonHeight + _housingTop[s].GetHeight();
    const int m = std::max(size.y - top - _housingBottom[s].GetHeight() - _buttonHeight, 0);
    StretchColumns(dc, _housingMid[s], 0, top, m);
    if (_housingBottom[s].IsOk()) {
        dc.DrawBitmap(_housingBottom[s], 0, top + m, false);
    }
    if (_buttonHeight > 0) {
        dc.DrawBitmap(_btnDown[_stateDown], 0, size.y - _buttonHeight, false);
    }
    if (_thumbLen <= 0 || !_thumbTop[s].IsOk()) {
        return;
    }
    // A thumb shorter than its pieces is cut to its own length.
    wxDCClipper clip(dc, wxRect(_thumbX, _thumbPos, _thumbMid[s].GetWidth(), _thumbLen));
    const int pieces =
        _thumbTop[s].GetHeight() + _thumbGrip[s].GetHeight() + _thumbBottom[s].GetHeight();
    const int free = std::max(_thumbLen - pieces, 0);
    // The grip sits in the middle, and an odd pixel goes below it: 7 spare pixels become 3 above
    // and 4 below, so the pieces add up to _thumbLen.
    const int upper = free / 2;
    const int lower = (free + 1) / 2;
    dc.DrawBitmap(_thumbTop[s], _thumbX, _thumbPos, true);
    const int y1 = _thumbPos + _thumbTop[s].GetHeight();
    StretchColumns(dc, _thumbMid[s], _thumbX, y1, upper);
    dc.DrawBitmap(_thumbGrip[s], _thumbX, y1 + upper, false);
    const int y2 = y1 + upper + _thumbGrip[s].GetHeight();
    StretchColumns(dc, _thumbMid[s], _thumbX, y2, lower);
    dc.DrawBitmap(_thumbBottom[s], _thumbX, y2 + lower, true);
}

void ScrollBar::OnPaint(wxPaintEvent&) {
    // A paint handler must create its wxPaintDC even when it then draws nothing, or the system
    // keeps asking for the paint.
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap buffer(size.x, size.y);
    {
        // The inner scope ends the memory DC and so frees the bitmap, which must not be selected
        // there while it is drawn to the window. Composing off screen, with the empty erase
        // handler, avoids flicker.
        wxMemoryDC memory(buffer);
        Render(memory);
    }
    dc.DrawBitmap(buffer, 0, 0, false);
}
