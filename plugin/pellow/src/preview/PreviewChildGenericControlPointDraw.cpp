// How Pellow 2's control point paints itself: the point as standalone, leader, member or
// super-selected, the soft radius ring while a drag runs, the stem and the slider stack
// without the muted rows, the fixed tick marks of 18 and 20 steps, and the twirler.
#include <wx/dc.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <cmath>

#include "classic/controls/BitmapHelper.h"
#include "plugin/pellow/src/preview/PreviewChildGenericControlPoint.h"

namespace pellow {

namespace {

const wxColour kDark(41, 41, 41);
const wxColour kGrey(130, 130, 130);
// Colours the stretches of a dragged slider's track that its limits cut off.
const wxColour kRed(170, 40, 60);

// Tooltips beside a row: right-aligned to a stack on the right, left-aligned to one on
// the left.
int RowTipAlignment(int d) {
    return wxALIGN_CENTER_VERTICAL | (d > 0 ? wxALIGN_RIGHT : wxALIGN_LEFT);
}

}  // namespace

// Paints from back to front: ring, then cross hair or point, then stem, rows and twirler. An
// unselected point stops after the point itself, and an auto-hidden one paints nothing unless it
// is selected or showHidden is set.
void PreviewChildGenericControlPoint::Draw(wxDC& dc, const wxRect&, td_PreviewInfo* info, bool,
                                           bool, bool showHidden) {
    if (info == nullptr) {
        return;
    }
    dc.SetFont(_sliderFont);
    dc.SetTextForeground(*wxBLACK);
    if (m_autoHide && !showHidden && !m_selected) {
        return;
    }
    const wxPoint P = ScreenPosition(info);
    const unsigned char mode = GetDrawMode(P, info);
    // This equals kElementPoint and means that no thumb is dragged, so the whole stack is drawn;
    // -1 or a slider index narrows it to one row.
    int focus = -2;
    bool pointDrawn = true;
    if (_pressed &&
        (_region == RegionPoint || _region == RegionSizeThumb || _region == RegionValueThumb)) {
        DrawCircle(dc, P, info->scaleNum, info->scaleDen, info->visibleRect);
    }
    // While a thumb is dragged the cross hair takes the place of the point, and the twirler is
    // left out further down.
    if (_pressed && (_region == RegionSizeThumb || _region == RegionValueThumb)) {
        focus = _region == RegionSizeThumb ? kElementSize : _sliderIndex;
        DrawCrossHair(dc, P, info, mode);
        pointDrawn = false;
    } else {
        DrawPoint(dc, P, info, mode);
    }
    if (!m_selected) {
        return;
    }
    DrawStem(dc, P, mode, focus);
    DrawSliders(dc, P, info, mode, focus);
    if (pointDrawn) {
        DrawTwirler(dc, P, info, mode);
    }
}

// Picks one bitmap by rank: super-selection first, then the group icon of an unselected leader,
// then the plain point. A group member gets the small bitmap only while showAsGroupMember is set
// and otherwise none, though its tooltip can still appear.
void PreviewChildGenericControlPoint::DrawPoint(wxDC& dc, const wxPoint& P, td_PreviewInfo* info,
                                                unsigned char mode) {
    const wxBitmap* bitmap = nullptr;
    if (!IsGroupMember()) {
        if (superSelected && superSelectedElement == kElementPoint) {
            bitmap = &_superPointBmp;
        } else if (IsGroupHead() && !m_selected) {
            bitmap = &_groupIconBmp;
        } else {
            bitmap = &_pointBmp;
        }
    } else if (showAsGroupMember) {
        bitmap = &_memberBmp;
    }
    if (bitmap != nullptr && bitmap->IsOk()) {
        dc.DrawBitmap(*bitmap, P.x - bitmap->GetWidth() / 2, P.y - bitmap->GetHeight() / 2, true);
    }
    if (_hoverState != HoverPoint || _definition == nullptr) {
        return;
    }
    const int gap = HalfSize() + 3;
    const wxSize area = VisibleArea(info);
    const wxString tip = _definition->GetPointTooltip();
    // The rows of a selected point run up or down from it, so the tip goes to the opposite
    // vertical side. An unselected point has no rows, and its tip sits beside it.
    if (m_selected) {
        const bool down = (mode & 2) != 0;
        DrawToolTip(dc, wxPoint(P.x, down ? P.y - gap : P.y + gap),
                    (down ? wxALIGN_BOTTOM : wxALIGN_TOP) | wxALIGN_CENTER_HORIZONTAL, area, tip);
    } else {
        const bool right = (mode & 1) != 0;
        DrawToolTip(dc, wxPoint(right ? P.x + gap : P.x - gap, P.y),
                    (right ? wxALIGN_LEFT : wxALIGN_RIGHT) | wxALIGN_CENTER_VERTICAL, area, tip);
    }
}

// The bitmap spans the whole view and is drawn at its origin, so the point's screen position is
// not needed. The key holds scale and view only: after a change of radius or position the old ring
// is reused unless ringDirty is set.
void PreviewChildGenericControlPoint::DrawCircle(wxDC& dc, const wxPoint&, int num, int den,
                                                 const wxRect& visible) {
    // Clamped before the comparison because the key stores the clamped values and BuildRing
    // divides by both.
    num = std::max(num, 1);
    den = std::max(den, 1);
    const bool sameKey = _ringKey.num == num && _ringKey.den == den && _ringKey.visible == visible;
    if (!sameKey || ringDirty || !_ring.IsOk()) {
        BuildRing(num, den, visible);
    }
    if (_ring.IsOk()) {
        dc.DrawBitmap(_ring, 0, 0, true);
    }
}

void PreviewChildGenericControlPoint::BuildRing(int num, int den, const wxRect& visible) {
    // Key and flag are settled before any early return. An empty view leaves the bitmap invalid,
    // so nothing is drawn and the next call tries again; a ring wholly outside the view leaves a
    // transparent bitmap that can be reused.
    _ring = wxNullBitmap;
    _ringKey = RingKey{num, den, visible};
    ringDirty = false;
    // Divides first, as ScreenPosition does: a width of 1000 at num 1, den 3 gives 333 columns.
    const int width = num * (visible.width / den), height = num * (visible.height / den);
    if (width <= 0 || height <= 0) {
        return;
    }
    _ring = wxBitmap(width, height, 32);
    BitmapHelper::InitBmpTransparent(&_ring);
    // Image pixels per screen pixel. At num 1, den 3 this is 3.0, and the ring must be 9 image
    // pixels wide to show as 3 on screen; radius and centre are in image pixels too.
    const float scale = static_cast<float>(den) / static_cast<float>(num);
    const float w = 3.0f * scale;  // three screen pixels wide
    const float r = static_cast<float>(m_radius);
    const float cx = static_cast<float>(m_position.x), cy = static_cast<float>(m_position.y);
    // Only the ring's bounding box can hold visible pixels; the rest stays transparent.
    const auto span = [&](float centre, int origin, int count, int* first, int* last) {
        *first = std::max(0, static_cast<int>(std::floor((centre - r - w - origin) / scale)) - 1);
        *last =
            std::min(count - 1, static_cast<int>(std::ceil((centre + r + w - origin) / scale)) + 1);
    };
    int c0 = 0, c1 = 0, k0 = 0, k1 = 0;
    // With scale 2, centre 500, radius 100, ring width 6 and origin 0, the first column is 394 / 2
    // - 1 = 196 and the last 606 / 2 + 1 = 304, before clamping to the bitmap. The extra pixel on
    // each side absorbs rounding.
    span(cx, visible.x, width, &c0, &c1);
    span(cy, visible.y, height, &k0, &k1);
    // A ring beyond an edge of the view ends up with its first index past its last one.
    if (c0 > c1 || k0 > k1) {
        return;
    }
    wxAlphaPixelData data(_ring);
    if (!data) {
        return;
    }
    wxAlphaPixelData::Iterator row(data);
    row.Offset(data, c0, k0);
    for (int k = k0; k <= k1; ++k, row.OffsetY(data, 1)) {
        const float dy = static_cast<float>(visible.y) + static_cast<float>(k) * scale - cy;
        // A copy walks along the line, so row keeps its start column for the step to the next
        // line.
        wxAlphaPixelData::Iterator it = row;
        for (int c = c0; c <= c1; ++c, ++it) {
            const float dx = static_cast<float>(visible.x) + static_cast<float>(c) * scale - cx;
            const float dist = std::sqrt(dx * dx + dy * dy);
            // The ring lies just outside the radius; pixels up to the radius and those past the
            // ring's width stay transparent.
            if (!(r < dist && dist < r + w)) {
                continue;
            }
            // Turns the distance across the ring into a table index: halfway gives 31.5 and so
            // entry 31, with shade 122 and alpha 255. The mask keeps the index within the 64
            // entries.
            const int index = static_cast<int>((dist - r) / w * 63.0f) & 63;
            const int alpha = _ringAlpha[index];
            // The colour is stored already multiplied by alpha: entry 7 has shade 40 and alpha
            // 119, which gives 40 * 119 / 255 = 18.
            const auto grey = static_cast<uint8_t>(_ringShade[index] * alpha / 255);
            BitmapHelper::StorePixel(
                it, BitmapHelper::Pixel{static_cast<uint8_t>(alpha), grey, grey, grey});
        }
    }
}

void PreviewChildGenericControlPoint::DrawStem(wxDC& dc, const wxPoint& P, unsigned char mode,
                                               int focus) {
    const Geometry& g = _geometry;
    const int d = (mode & 1) != 0 ? 1 : -1;
    const bool down = (mode & 2) != 0;
    const int h = HalfSize();
    const int x0 = P.x + d * (h + g.stemLength);
    const int edge = P.x + d * h;
    int rows = 0;
    // The column ends at the farthest row that is drawn, at the same distance as in RowY. With
    // four visible rows and the dragged slider in row 1 it spans two rows downward or three
    // upward. A size drag or a group member has no column.
    if (!IsGroupMember()) {
        if (focus == kElementPoint) {
            rows = VisibleRows();
        } else if (focus >= 0) {
            rows = down ? RowOf(focus) + 1 : VisibleRows() - RowOf(focus);
        }
    }
    const int endY = down ? P.y + rows * g.rowHeight : P.y - rows * g.rowHeight;
    const int capY = down ? endY + 1 : endY - 1;
    dc.DrawBitmap(_stemBmp, d > 0 ? edge + 1 : x0 + 2, P.y - 1, true);
    const int top = down ? P.y - 1 : endY, bottom = down ? endY - 1 : P.y;
    for (int y = top; y <= bottom; ++y) {
        dc.DrawBitmap(_verticalBmp, x0 - 1, y, true);
    }
    const wxBitmap& cap = IsGroupMember() ? _verticalBmp : d > 0 ? _endRightBmp : _endLeftBmp;
    dc.DrawBitmap(cap, x0 - 1, capY, true);
    dc.SetPen(wxPen(kDark, 1, wxPENSTYLE_SOLID));
    // The dark lines go over the soft bitmaps. DrawLine leaves out its end point, so the
    // horizontal line stops short of the column, and the vertical one fills the corner and ends at
    // endY.
    dc.DrawLine(edge, P.y, x0, P.y);
    dc.DrawLine(x0, P.y, x0, capY);
}

// Without a drag both kinds of row appear. A size drag leaves only the size row, a value drag only
// the row of its slider, and a group member has no value rows in either case.
void PreviewChildGenericControlPoint::DrawSliders(wxDC& dc, const wxPoint& P, td_PreviewInfo* info,
                                                  unsigned char mode, int focus) {
    dc.SetBrush(wxBrush(wxColour(170, 170, 170), wxBRUSHSTYLE_SOLID));
    if (focus == kElementSize || focus == kElementPoint) {
        DrawSizeRow(dc, P, info, mode, focus);
    }
    if (!IsGroupMember() && VisibleRows() > 0 && focus != kElementSize) {
        DrawValueRows(dc, P, info, mode, focus);
    }
}

void PreviewChildGenericControlPoint::DrawSizeRow(wxDC& dc, const wxPoint& P, td_PreviewInfo* info,
                                                  unsigned char mode, int focus) {
    const Geometry& g = _geometry;
    const int d = (mode & 1) != 0 ? 1 : -1;
    const int h = HalfSize();
    const int x0 = P.x + d * (h + g.stemLength);
    const int s = SizeThumbOffset();
    // The thumb's left edge. On the left side a second inset is taken off because the bitmap still
    // extends rightward from here: with an inset of 10 and an offset of 20 it starts at x0 + 30 or
    // x0 - 40.
    const int tl = d > 0 ? x0 + g.barInset + s : x0 - 2 * g.barInset - s;
    const int end = x0 + g.sizeBarLength * d;
    const wxPen dark(kDark, 1, wxPENSTYLE_SOLID), grey(kGrey, 1, wxPENSTYLE_SOLID);
    // Outside a size drag the track runs only as far as the thumb; the drag shows the full bar
    // with its marks.
    const int pieces = focus == kElementSize ? g.sizeBarLength : g.barInset - 1 + s;
    for (int j = 0; j < pieces; ++j) {
        dc.DrawBitmap(_trackBmp, x0 + (2 + j) * d, P.y - 1, true);
    }
    dc.SetPen(dark);
    dc.DrawLine(x0 + d, P.y, tl, P.y);
    if (focus == kElementSize) {
        dc.DrawBitmap(_trackBmp, end, P.y - 2, true);
        dc.SetPen(grey);
        dc.DrawLine(tl + _thumbBmp.GetWidth(), P.y, end, P.y);
        dc.DrawLine(end, P.y, end, P.y - 2);
        // Eleven marks, mirrored by d: on a bar of 110 pixels they stand 10, 20 and so on up to
        // 110 pixels from the column.
        for (int i = 0; i <= 10; ++i) {
            const int x = static_cast<int>(
                (static_cast<float>(g.sizeBarLength) / 11.0f * static_cast<float>(i) + 10.0f) *
                    static_cast<float>(d) +
                static_cast<float>(x0));
            dc.DrawLine(x, P.y, x, P.y - 3);
        }
    }
    const bool lit = superSelected && superSelectedElement == kElementSize;
    dc.DrawBitmap(lit ? _thumbHiBmp : _thumbBmp, tl, P.y - 3, true);

    const _SliderDefinition& size = ControlPointDefinition::_sizeSliderDef;
    // Icon or label is anchored just inside the point's edge away from the stack and extends
    // toward the stack. An icon takes precedence over the label.
    const int lx = P.x - d * (h - 2);
    if (size.icon.IsOk()) {
        const int bx = d < 0 ? lx - 8 : lx;
        dc.DrawBitmap(_iconBgBmp, bx, P.y - 4, true);
        dc.DrawBitmap(size.icon, bx + 1, P.y - 3, true);
    } else if (!size.label.empty()) {
        const wxSize e = dc.GetTextExtent(size.label);
        const int x = d < 0 ? lx - e.x : lx;
        const int y = P.y - e.y / 2 + 1;
        DrawTxtBg(dc, wxPoint(x, y), e.x);
        dc.DrawText(size.label, x, y);
    }
    if (_hoverState == HoverSize) {
        DrawToolTip(dc, wxPoint(lx - 5 * d, P.y), RowTipAlignment(d), VisibleArea(info),
                    size.tooltip);
    }
}

// For 18 and 20 steps the marks stand at fixed pixel distances, 14 plus the table entry, with the
// first, middle and last one taller. Other counts are spread evenly over the bar, and fewer than 2
// steps give no marks.
void PreviewChildGenericControlPoint::DrawTicks(wxDC& dc, int start, int y, int dir, int steps) {
    static const int kHue[] = {0, 6, 11, 17, 22, 28, 33, 39, 45, 50, 56, 61, 67, 72, 78, 83, 89};
    static const int kPercent[] = {0, 11, 22, 33, 45, 56, 67, 78, 89};
    const auto fixed = [&](const int* at, int count, int every) {
        for (int c = 0; c < count; ++c) {
            const int x = start + dir * (14 + at[c]);
            dc.DrawLine(x, y, x, y - (c % every == 0 ? 3 : 2));
        }
    };
    if (steps == 18) {
        fixed(kHue, 17, 8);
        return;
    }
    if (steps == 20) {
        fixed(kPercent, 9, 4);
        return;
    }
    const Geometry& g = _geometry;
    for (int k = 1; steps >= 2 && k < steps; ++k) {
        const int x = static_cast<int>((static_cast<float>(g.valueBarLength - g.barInset) /
                                            static_cast<float>(steps) * static_cast<float>(k) +
                                        10.0f) *
                                           static_cast<float>(dir) +
                                       static_cast<float>(start));
        // The middle mark is taller and gets a soft background: mark 2 of 3 for four steps, mark 3
        // of 4 for five.
        if (k == (steps + 1) / 2) {
            for (int j = 1; j <= 4; ++j) {
                dc.DrawBitmap(_verticalBmp, x - 1, y - j, true);
            }
            dc.DrawLine(x, y, x, y - 4);
        } else {
            dc.DrawLine(x, y, x, y - 2);
        }
    }
}

void PreviewChildGenericControlPoint::DrawValueRows(wxDC& dc, const wxPoint& P,
                                                    td_PreviewInfo* info, unsigned char mode,
                                                    int focus) {
    const Geometry& g = _geometry;
    const int d = (mode & 1) != 0 ? 1 : -1;
    const int x0 = P.x + d * (HalfSize() + g.stemLength);
    const int end = x0 + g.valueBarLength * d;
    const wxPen dark(kDark, 1, wxPENSTYLE_SOLID), grey(kGrey, 1, wxPENSTYLE_SOLID),
        red(kRed, 1, wxPENSTYLE_SOLID);
    const wxSize area = VisibleArea(info);
    const int lx = x0 - g.labelGap * d;
    for (int i = 0; _definition != nullptr && i < LoopBound(); ++i) {
        // A dragged slider hides the other rows but keeps its own place, since RowY does not
        // depend on the focus.
        if (IsSliderMuted(i) || (focus >= 0 && focus != i)) {
            continue;
        }
        const _SliderDefinition& s = *_definition->GetSliderDefinition(i);
        const int y = RowY(i, P, mode);
        const double t = ValueTravel(i);
        // The thumb's left edge, with 8 more pixels taken off on the left side. For x0 = 200, an
        // inset of 10 and a travel of 66.2 it is 276 to the right and 114 to the left.
        const int thumbX = x0 + d * (g.barInset + static_cast<int>(t + 1.5)) - 1 - (d < 0 ? 8 : 0);
        bool lit = superSelected && superSelectedElement == i;
        if (focus != i) {
            // At rest the track is drawn only up to the value, without marks or limits.
            const int filled = static_cast<int>(t + 0.5);
            for (int j = 0; j < filled + 15; ++j) {
                dc.DrawBitmap(_trackBmp, x0 + (2 + j) * d, y - 1, true);
            }
            dc.SetPen(dark);
            dc.DrawLine(x0 + d, y, x0 + d * (filled + 17), y);
        } else {
            // The dragged thumb is highlighted whether or not its slider is super-selected.
            lit = true;
            for (int j = 0; j < g.valueBarLength; ++j) {
                dc.DrawBitmap(_trackBmp, x0 + (2 + j) * d, y - 1, true);
            }
            const double range = s.maximum - s.minimum;
            const auto limitX = [&](double limit) {
                // A limit of 25 in 0 to 100 with Lv() = 80 lies 20 along the track; with an inset
                // of 10 that makes 34.5, so x0 + 34 on a right-hand stack. An empty range counts
                // as 0 along and avoids the division.
                const double along = range > 0.0 ? (limit - s.minimum) * g.Lv() / range : 0.0;
                return static_cast<int>((g.barInset + along + 4 + 0.5) * d + x0);
            };
            // A limit is marked only where it is tighter than the slider's range; otherwise the
            // dark line runs to that end of the bar.
            const bool lowCut = s.hasLimits && s.lowerLimit > s.minimum;
            const bool highCut = s.hasLimits && s.upperLimit < s.maximum;
            const int start = lowCut ? limitX(s.lowerLimit) : x0 + d;
            const int stop = highCut ? limitX(s.upperLimit) : end;
            dc.SetPen(dark);
            dc.DrawLine(start, y, stop, y);
            DrawTicks(dc, start, y, d, s.divisions);
            // The cut-off stretch is red, and a grey upright seven pixels tall marks the limit.
            if (lowCut) {
                dc.SetPen(red);
                dc.DrawLine(x0 + d, y, start, y);
                dc.SetPen(grey);
                dc.DrawLine(start, y - 3, start, y + 4);
            }
            if (highCut) {
                dc.SetPen(red);
                dc.DrawLine(stop, y, end, y);
                dc.SetPen(grey);
                dc.DrawLine(stop, y - 3, stop, y + 4);
            }
        }
        dc.DrawBitmap(lit ? _thumbHiBmp : _thumbBmp, thumbX, y - 3, true);

        bool tipShown = false;
        // The tooltip uses the place of icon and label, so these are drawn only when no tip was
        // shown. They lie on the side of the column away from the bar.
        if (_hoverState == HoverSlider && _sliderIndex == i) {
            tipShown = DrawToolTip(dc, wxPoint(lx, y), RowTipAlignment(d), area, s.tooltip);
        }
        if (!tipShown && s.icon.IsOk()) {
            const int bx = d > 0 ? lx - 8 : lx;
            dc.DrawBitmap(_iconBgBmp, bx, y - 4, true);
            dc.DrawBitmap(s.icon, bx + 1, y - 3, true);
        } else if (!tipShown && !s.label.empty()) {
            const wxSize e = dc.GetTextExtent(s.label);
            const int x = lx - 3 * d - (d > 0 ? e.x : 0);
            const int ty = y - e.y / 2 + 1;
            DrawTxtBg(dc, wxPoint(x, ty), e.x);
            dc.DrawText(s.label, x, ty);
        }
        // The value text stands past the far end of the bar, in the room that GetDrawMode reserves
        // when it picks the side. On a left-hand stack the text width is subtracted so that it
        // ends there.
        if (focus == i) {
            const wxString text = ValueText(s, GetValue(i));
            const wxSize e = dc.GetTextExtent(text);
            const int reach = g.labelGap + g.valueBarLength;
            const int x = d > 0 ? x0 + reach + 1 : x0 - reach - e.x;
            const int ty = y - e.y / 2;
            DrawTxtBg(dc, wxPoint(x, ty), e.x);
            dc.DrawText(text, x, ty);
        }
    }
}

void PreviewChildGenericControlPoint::DrawTwirler(wxDC& dc, const wxPoint& P, td_PreviewInfo*,
                                                  unsigned char mode) {
    if (IsGroupMember() || _advancedIndex < 1) {
        return;
    }
    // Highlighted while the pointer is on it with nothing pressed, or while it is itself held; a
    // drag begun elsewhere does not light it.
    const bool lit = _region == RegionTwirler && (_twirlerHeld || !_pressed);
    // The arrow points the way the stack would grow or shrink.
    const bool up = (mode & 2) != 0 ? _expanded : !_expanded;
    const wxBitmap& bitmap =
        up ? (lit ? _twirlerUpHiBmp : _twirlerUpBmp) : (lit ? _twirlerDownHiBmp : _twirlerDownBmp);
    const wxRect at = TwirlerRect(P, mode);
    dc.DrawBitmap(bitmap, at.x, at.y, true);
}

}  // namespace pellow
