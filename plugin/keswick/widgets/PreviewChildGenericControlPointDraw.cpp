// How the stand-alone control point paints itself on the preview: the point
// or the cross-hair that stands in for it while a slider is dragged, the
// radius ring, the stem, the size row and the slider rows with their icons,
// labels, value text and tooltips, and the twirler.
#include <wx/dc.h>

#include <algorithm>
#include <cmath>

#include "classic/preview/controlpoint/ControlPointPainting.h"
#include "plugin/keswick/widgets/PreviewChildGenericControlPoint.h"

namespace {

// Paints the point in window pixels, reading its state without changing it. Draw works out the
// point P, the mode bits and the dragged row d, then hands them to the steps. DrawStem,
// DrawSliders and DrawTwirler each rebuild the same layout from P and mode through LayoutFor,
// which keeps stem, rows and arrow aligned. Order matters throughout: backing bitmaps go down
// before the pen lines and thumbs that must stay visible on top of them. The font, pens and brush
// set on the dc are not restored.
const wxColour kDark(41, 41, 41);
const wxColour kGrey(130, 130, 130);
// Marks the stretches of a dragged slider's bar that lie outside its limits.
const wxColour kRed(170, 40, 60);

}  // namespace

// Turns the visible image rectangle into a window-pixel size, rounded down, for the tooltips' fit
// test. With a zoom factor of 1 and a scale of 1/2, 400 image pixels become 200.
wxSize PreviewChildGenericControlPoint::VisibleArea(td_PreviewInfo* info) {
    const double f = info->zoomFactor, a = info->scaleNum, b = info->scaleDen;
    return wxSize(static_cast<int>(info->visibleRect.width * f * a / b),
                  static_cast<int>(info->visibleRect.height * f * a / b));
}

void PreviewChildGenericControlPoint::Draw(wxDC& dc, const wxRect&, td_PreviewInfo* info, bool,
                                           bool, bool showHidden) {
    if (info == nullptr) {
        return;
    }
    // Set before anything is measured: the tooltip, label and value positions come from text
    // extents in this font.
    dc.SetFont(_sliderFont);
    dc.SetTextForeground(*wxBLACK);
    // An auto-hiding point is still painted while it is selected or when the caller asks for
    // hidden ones.
    if (m_autoHide && !showHidden && !m_selected) {
        return;
    }
    int py = 0;
    const int px = CalcPosInImg(info, &py);
    const wxPoint P(px, py);
    const unsigned char mode = GetDrawMode(px, py, info);
    // Dragging the size thumb makes this -1, and dragging the value thumb of slider 2 makes it 2.
    // At -2 the whole panel is drawn.
    int d = -2;
    bool pointDrawn = true;
    // The ring is drawn first so that the point or cross-hair lies over it. Moving the point shows
    // it too, though that leaves d at -2.
    if (_pressed &&
        (_region == RegionPoint || _region == RegionSizeThumb || _region == RegionValueThumb)) {
        DrawCircle(dc, P, info->scaleNum, info->scaleDen, info->visibleRect);
    }
    if (_pressed && (_region == RegionSizeThumb || _region == RegionValueThumb)) {
        d = _region == RegionSizeThumb ? -1 : _sliderIndex;
        DrawCrossHair(dc, P, info, mode);
        pointDrawn = false;
    } else {
        DrawPoint(dc, P, info, mode);
    }
    if (m_selected) {
        DrawStem(dc, P, mode, d);
        DrawSliders(dc, P, info, mode, d);
        // While a thumb is dragged the panel shrinks to one row, so the twirler is left out along
        // with the point.
        if (pointDrawn) {
            DrawTwirler(dc, P, info, mode);
        }
    }
}

void PreviewChildGenericControlPoint::DrawPoint(wxDC& dc, const wxPoint& P, td_PreviewInfo* info,
                                                unsigned char mode) {
    const int r = _geometry.r;
    dc.DrawBitmap(_pointBmp, P.x - r, P.y - r, true);
    if (_hoverState != HoverPoint || _definition == nullptr) {
        return;
    }
    const wxSize area = VisibleArea(info);
    const wxString tip = _definition->GetPointTooltip();
    // A selected point has its panel above or below, so the tip goes on the opposite side of the
    // point. Without a panel the tip sits beside the point, on the side given by the mode's lowest
    // bit.
    if (m_selected) {
        const bool below = (mode & 2) != 0;
        DrawToolTip(dc, wxPoint(P.x, below ? P.y - r - 3 : P.y + r + 3),
                    (below ? wxALIGN_BOTTOM : wxALIGN_TOP) | wxALIGN_CENTER_HORIZONTAL, area, tip);
    } else {
        const bool right = (mode & 1) != 0;
        DrawToolTip(dc, wxPoint(right ? P.x + r + 3 : P.x - r - 3, P.y),
                    (right ? wxALIGN_LEFT : wxALIGN_RIGHT) | wxALIGN_CENTER_VERTICAL, area, tip);
    }
}

void PreviewChildGenericControlPoint::DrawTxtBg(wxDC& dc, const wxPoint& p, int width) {
    DrawTextBacking(dc, _txtBgL, _txtBgM, _txtBgR, p, width);
}

bool PreviewChildGenericControlPoint::DrawToolTip(wxDC& dc, const wxPoint& anchor, int alignment,
                                                  const wxSize& area, const wxString& text) {
    if (text.empty()) {
        return true;
    }
    const wxSize extent = ToolTipExtent(dc, text);
    const wxPoint at =
        ToolTipOrigin(anchor, alignment, extent, _txtBgL.IsOk() ? _txtBgL.GetWidth() : 0,
                      _txtBgR.IsOk() ? _txtBgR.GetWidth() : 0);
    // The area starts at 0,0 and touching its edge is allowed: in a width of 200, a text 50 wide
    // at x 150 fits, one 60 wide does not. The false result lets a slider row fall back to its
    // icon or label.
    if (at.x < 0 || at.x + extent.x > area.x || at.y < 0 || at.y + extent.y > area.y) {
        return false;
    }
    DrawTxtBg(dc, wxPoint(at.x, at.y + 1), extent.x);
    dc.DrawText(text, at.x, at.y);
    return true;
}

void PreviewChildGenericControlPoint::DrawCircle(wxDC& dc, const wxPoint& P, int a, int b,
                                                 const wxRect& visible) {
    // dx and dy are the distances, in image pixels, to the farther vertical and horizontal edge,
    // so together they reach the farthest visible corner. For a point at 100,100 in a 400 by 300
    // view they are 300 and 200: a radius of 360 is drawn, 361 is not.
    const double dx =
        std::max(m_position.x - visible.x, visible.width - (m_position.x - visible.x));
    const double dy =
        std::max(m_position.y - visible.y, visible.height - (m_position.y - visible.y));
    // A ring around the whole visible image shows nothing.
    if (m_radius * m_radius > dx * dx + dy * dy) {
        return;
    }
    // Scales the radius to the window: 50 at a scale of 1/2 gives 25. The two lower bounds of 1
    // prevent a division by zero and a ring of no size.
    const int R = std::max(1, static_cast<int>(a * (m_radius / std::max(b, 1))));
    DrawRadiusCircle(dc, P, R);
}

void PreviewChildGenericControlPoint::DrawCrossHair(wxDC& dc, const wxPoint& P, td_PreviewInfo*,
                                                    unsigned char) {
    dc.SetPen(wxPen(kDark, 1, wxPENSTYLE_SOLID));
    for (int k = 5; k <= 9; ++k) {
        dc.DrawBitmap(_trackBmp, P.x - k, P.y - 1, true);
        dc.DrawBitmap(_trackBmp, P.x + k, P.y - 1, true);
        dc.DrawBitmap(_verticalBmp, P.x - 1, P.y - k, true);
        dc.DrawBitmap(_verticalBmp, P.x - 1, P.y + k, true);
    }
    // DrawLine leaves out its end pixel, so each arm covers offsets 5 to 9, matching the bitmaps
    // above, and the image under the point stays visible.
    dc.DrawLine(P.x - 9, P.y, P.x - 4, P.y);
    dc.DrawLine(P.x + 5, P.y, P.x + 10, P.y);
    dc.DrawLine(P.x, P.y - 9, P.x, P.y - 4);
    dc.DrawLine(P.x, P.y + 5, P.x, P.y + 10);
}

void PreviewChildGenericControlPoint::DrawStem(wxDC& dc, const wxPoint& P, unsigned char mode,
                                               int d) {
    const Layout l = LayoutFor(P, mode);
    const int r = _geometry.r, rows = _geometry.rowHeight;
    int m = 0;
    // m counts the rows the stem spans. Rows above the point are numbered from the top, so slider
    // i lies n - i rows up. With 4 rows and slider 1 dragged, the stem spans 2 rows below or 3
    // above; a dragged size needs none.
    if (d != -1) {
        m = l.below ? (d < -1 ? l.n : d + 1) : l.n - std::max(d, 0);
    }
    const int fy = l.below ? P.y + rows * m : P.y - rows * m;
    dc.DrawBitmap(_stemBmp, l.dir > 0 ? P.x + r : l.sx + 2, P.y - 1, true);
    if (l.below) {
        for (int y = P.y - 1; y <= fy - 1; ++y) {
            dc.DrawBitmap(_verticalBmp, l.sx - 1, y, true);
        }
    } else {
        for (int y = fy; y <= P.y; ++y) {
            dc.DrawBitmap(_verticalBmp, l.sx - 1, y, true);
        }
    }
    dc.DrawBitmap(l.dir > 0 ? _endRightBmp : _endLeftBmp, l.sx - 1, l.below ? fy + 1 : fy - 1,
                  true);
    dc.SetPen(wxPen(kDark, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(P.x + l.dir * r, P.y, l.sx, P.y);
    // Ends one pixel beyond fy because the end pixel is not drawn; the stem then just reaches the
    // last row.
    dc.DrawLine(l.sx, P.y, l.sx, l.below ? fy + 1 : fy - 1);
}

void PreviewChildGenericControlPoint::DrawTwirler(wxDC& dc, const wxPoint& P, td_PreviewInfo*,
                                                  unsigned char mode) {
    if (_advancedIndex < 1) {
        return;
    }
    const Layout l = LayoutFor(P, mode);
    // Pressing something else keeps the arrow unlit; while a button is down it lights only if the
    // twirler itself is held.
    const bool lit = _region == RegionTwirler && (_twirlerHeld || !_pressed);
    const int k = _expanded ? static_cast<int>(m_ctrlCount) : _advancedIndex;
    // The arrow points the way the panel would grow or shrink.
    const bool up = l.below ? _expanded : !_expanded;
    const wxBitmap& bitmap =
        up ? (lit ? _twirlerUpHiBmp : _twirlerUpBmp) : (lit ? _twirlerDownHiBmp : _twirlerDownBmp);
    const int rows = _geometry.rowHeight * k;
    // Bitmaps are placed by their top edge, so above the point the arrow's own height is
    // subtracted as well. Below, with 2 rows of 15 and a gap of 5, it starts 35 pixels under the
    // point.
    const int y = l.below ? P.y + rows + _geometry.twirlerGap
                          : P.y - rows - _geometry.twirlerGap - bitmap.GetHeight();
    // All four bitmaps are centred by the width of the same one, so the arrow does not shift
    // sideways when its state changes.
    dc.DrawBitmap(bitmap, l.sx - _twirlerDownBmp.GetWidth() / 2, y, true);
}

void PreviewChildGenericControlPoint::DrawSliders(wxDC& dc, const wxPoint& P, td_PreviewInfo* info,
                                                  unsigned char mode, int d) {
    const Layout l = LayoutFor(P, mode);
    const Geometry& g = _geometry;
    const int dir = l.dir, sx = l.sx;
    const wxPen dark(kDark, 1, wxPENSTYLE_SOLID), grey(kGrey, 1, wxPENSTYLE_SOLID),
        red(kRed, 1, wxPENSTYLE_SOLID);
    dc.SetBrush(wxBrush(wxColour(170, 170, 170), wxBRUSHSTYLE_SOLID));
    const auto track = [&](int y, int count) {
        for (int j = 0; j < count; ++j) {
            dc.DrawBitmap(_trackBmp, sx + (2 + j) * dir, y - 1, true);
        }
    };

    // The size row disappears while a slider is dragged. Dragging the size itself shows the full
    // ruler; otherwise the bar runs only from the stem to the thumb.
    if (d < 0) {
        const int tx = SizeThumbLeft(l), end = sx + g.sizeBarLength * dir;
        if (d == -1) {
            track(P.y, g.sizeBarLength);
            dc.DrawBitmap(_trackBmp, end, P.y - 2, true);
            dc.SetPen(dark);
            dc.DrawLine(sx + dir, P.y, tx, P.y);
            dc.SetPen(grey);
            dc.DrawLine(tx + 2 * g.S + 1, P.y, end, P.y);
            dc.DrawLine(end, P.y, end, P.y - 2);
            for (int k = 0; k <= 10; ++k) {
                // Ticks are a tenth of the bar apart, with k = 1 at 10 pixels from the stem. On a
                // bar of 109 to the right, k = 10 lands 108 pixels out.
                const int x = static_cast<int>(
                    ((static_cast<float>(g.sizeBarLength) / 10.0f) * static_cast<float>(k - 1) +
                     10.0f) *
                        static_cast<float>(dir) +
                    static_cast<float>(sx));
                dc.DrawLine(x, P.y, x, P.y - 3);
            }
        } else {
            track(P.y, g.barInset + SizeOffset() - 1);
            dc.SetPen(dark);
            dc.DrawLine(sx + dir, P.y, tx, P.y);
        }
        // Drawn after the lines, because in a panel to the left both of them run beneath the
        // thumb.
        dc.DrawBitmap(_sizeThumbBmp, tx, P.y - g.S, true);
    }

    const wxSize area = VisibleArea(info);
    for (int i = 0; _definition != nullptr && i < l.n; ++i) {
        // Without a drag every shown row is drawn, during a slider drag only that row, and during
        // a size drag none.
        if (!(d < -1 || d == i)) {
            continue;
        }
        const _SliderDefinition& s = *_definition->GetSliderDefinition(i);
        const int ry = l.RowY(i, g.rowHeight);
        const double v = GetValue(i);
        const double J = s.maximum > s.minimum ? g.Lv() / (s.maximum - s.minimum) : 0.0;
        const double I = (v - s.minimum) * J;
        // vx is the thumb's left edge in either direction, so a panel to the left also subtracts
        // the width less one. For I = 45 and a width of 10, the thumb starts at bx + 46 or at bx -
        // 55.
        const int vx = static_cast<int>(I + 1.5) * dir + l.bx + (dir < 0 ? 1 - g.w : 0);
        const int vy = ry - g.N;
        if (d == i) {
            const int end = sx + g.valueBarLength * dir;
            track(ry, g.valueBarLength);
            dc.DrawBitmap(_trackBmp, end, ry - 2, true);
            const bool lowCut = s.hasLimits && s.lowerLimit > s.minimum;
            const bool highCut = s.hasLimits && s.maximum > s.upperLimit;
            // Finds where the thumb's centre lies at a limit, so the mark lines up with a thumb
            // stopped there. In the same example a limit of 0 is 60 pixels right of the stem.
            const auto limitX = [&](double limit) {
                return static_cast<int>(
                    (g.barInset + (limit - s.minimum) * J + g.w / 2 + 0.5) * dir + sx);
            };
            const int ns = lowCut ? limitX(s.lowerLimit) : sx + dir;
            const int ne = highCut ? limitX(s.upperLimit) : end;
            dc.SetPen(dark);
            dc.DrawLine(ns, ry, ne, ry);
            const int t = s.divisions;
            for (int k = 0; t >= 1 && k <= t; ++k) {
                const int x = static_cast<int>(
                    ((static_cast<float>(g.valueBarLength - 10) / static_cast<float>(t)) *
                         static_cast<float>(k - 1) +
                     10.0f) *
                        static_cast<float>(dir) +
                    static_cast<float>(ns));
                dc.DrawLine(x, ry, x, ry - 2);
                // The middle tick is longer: k = 5 for 10 divisions.
                if (k == (t + 1) / 2) {
                    for (int y = ry - 1; y >= ry - 4; --y) {
                        dc.DrawBitmap(_verticalBmp, x - 1, y, true);
                    }
                    dc.DrawLine(x, ry, x, ry - 4);
                }
            }
            if (lowCut) {
                dc.SetPen(red);
                dc.DrawLine(sx + dir, ry, ns, ry);
                dc.SetPen(grey);
                dc.DrawLine(ns, ry - 3, ns, ry + 4);
            }
            if (highCut) {
                dc.SetPen(red);
                dc.DrawLine(ne, ry, end, ry);
                dc.SetPen(grey);
                dc.DrawLine(ne, ry - 3, ne, ry + 4);
            }
            // Uses the pen set last: dark on an uncut bar, grey once a limit has been marked.
            dc.DrawLine(end, ry, end, ry - 2);
        } else {
            track(ry, g.barInset + static_cast<int>(I + 0.5) - 1);
            dc.SetPen(dark);
            dc.DrawLine(sx + dir, ry, vx, ry);
        }
        dc.DrawBitmap(_valueThumbBmp, vx - 1, vy - 1, false);

        bool tipShown = false;
        if (_hoverState == HoverSlider && _sliderIndex == i) {
            tipShown =
                DrawToolTip(dc, wxPoint(l.ax, ry),
                            (dir > 0 ? wxALIGN_RIGHT : wxALIGN_LEFT) | wxALIGN_CENTER_VERTICAL,
                            area, s.tooltip);
        }
        // The icon, or failing that the label, takes the place of the tooltip when none is shown
        // or it did not fit.
        if (!tipShown && s.icon.IsOk()) {
            // The plate is reckoned as 9 pixels wide with its inner edge on the anchor: ax - 8 to
            // ax, or ax to ax + 8 in a panel to the left.
            const wxPoint bg(dir > 0 ? l.ax - 9 + 1 : l.ax, ry - 4);
            dc.DrawBitmap(_iconBgBmp, bg.x, bg.y, true);
            dc.DrawBitmap(s.icon, bg.x + 1, bg.y + 1, false);
        } else if (!tipShown && !s.label.empty()) {
            const wxSize e = dc.GetTextExtent(s.label);
            const int lx = l.ax - 3 * dir - (dir > 0 ? e.x : 0);
            const int ly = ry - e.y / 2 + 1;
            DrawTxtBg(dc, wxPoint(lx, ly), e.x);
            dc.DrawText(s.label, lx, ly);
        }
        if (d == i) {
            const wxString text = ValueText(s, v);
            const wxSize e = dc.GetTextExtent(text);
            // The value stands beyond the far end of the bar, away from the label. With a gap of 4
            // and a bar of 110, the text starts 115 pixels right of the stem, or ends against the
            // mirrored spot on the left.
            const int t0 = sx + (g.labelGap + g.valueBarLength) * dir;
            const int x = dir > 0 ? t0 + 1 : t0 - e.x;
            const int y = ry - e.y / 2;
            DrawTxtBg(dc, wxPoint(x, y + 1), e.x);
            dc.DrawText(text, x, y + 1);
        }
    }
}
