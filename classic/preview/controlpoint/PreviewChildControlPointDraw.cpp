// How a control point draws itself: the marker, the stem to its panel, the
// radius circle while dragging, the sliders with their labels, icons, tooltips
// and value text, and the translucent pieces behind them.
#include <wx/dc.h>
#include <wx/rawbmp.h>

#include <algorithm>

#include "classic/controls/BitmapHelper.h"
#include "classic/preview/controlpoint/ControlPointArtwork.h"
#include "classic/preview/controlpoint/ControlPointPainting.h"
#include "classic/preview/controlpoint/PreviewChildControlPoint.h"

namespace {

// Pens for the panel: dark for the stem and the live stretch of a track, grey for the rest of a
// dragged radius track and for limit ticks.
const wxColour kDark(41, 41, 41);
const wxColour kGrey(130, 130, 130);
// Marks the stretches of a dragged value slider that lie inside its full range but outside its
// narrower optional range.
const wxColour kOutOfRange(170, 40, 60);

}  // namespace

// Fills a new 32-bit bitmap with one translucent grey. Sizes below 1 are raised to 1, so a
// zero-length piece still yields a bitmap that can be drawn. If the pixels can't be accessed, the
// bitmap stays created but unfilled.
void PreviewChildControlPoint::InitBgBmp(wxBitmap* bitmap, const wxSize& size, unsigned char alpha,
                                         unsigned char grey) {
    *bitmap = wxBitmap(std::max(size.x, 1), std::max(size.y, 1), 32);
    wxAlphaPixelData data(*bitmap);
    if (!data) {
        return;
    }
    // Stored premultiplied, as the toolkit draws 32-bit bitmaps.
    const auto g = static_cast<unsigned char>(grey * alpha / 255);
    wxAlphaPixelData::Iterator row(data);
    // The row iterator moves down by itself and a copy walks the columns, so each row starts again
    // at column 0.
    for (int y = 0; y < bitmap->GetHeight(); ++y, row.OffsetY(data, 1)) {
        wxAlphaPixelData::Iterator it = row;
        for (int x = 0; x < bitmap->GetWidth(); ++x, ++it) {
            it.Red() = it.Green() = it.Blue() = g;
            it.Alpha() = alpha;
        }
    }
}

// Makes the 3 by 1 cap that closes the stem's background. The left cap weakens its last pixel and
// the right cap its first, which in both cases is the side facing the marker.
void PreviewChildControlPoint::InitBgBmpEnd(wxBitmap* bitmap, unsigned char alpha,
                                            unsigned char grey, DrawCodes code) {
    InitBgBmp(bitmap, wxSize(3, 1), alpha, grey);
    wxAlphaPixelData data(*bitmap);
    if (!data) {
        return;
    }
    wxAlphaPixelData::Iterator it(data);
    if (code == DrawEndLeft) {
        it.OffsetX(data, 2);
    }
    // The outer pixel is half as strong.
    const auto a = static_cast<unsigned char>(alpha / 2);
    it.Alpha() = a;
    // Halving both grey and alpha keeps the colour premultiplied: 127 and 127 give alpha 63 and a
    // stored colour of 63 * 63 / 255 = 15.
    it.Red() = it.Green() = it.Blue() = static_cast<unsigned char>((grey / 2) * a / 255);
}

void PreviewChildControlPoint::InitTxtBgBmps(wxBitmap* left, wxBitmap* middle, wxBitmap* right,
                                             unsigned char, unsigned char) {
    BitmapHelper::InitAlphaBmpGrey(left, TxtBgL_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(middle, TxtBgM_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(right, TxtBgR_xpm, 1.0);
}

// The sizes come from m_stemGap, m_rowHeight and m_n, so those must be set first and this must run
// again if one changes. The pieces are three pixels thick to leave one pixel on either side of a
// one-pixel line.
void PreviewChildControlPoint::InitBgBmps() {
    InitBgBmp(&m_stemHBmp, wxSize(m_stemGap - 1, 3), 127, 127);
    InitBgBmp(&m_stemVBmp, wxSize(3, m_rowHeight * m_n + 2), 127, 127);
    InitBgBmp(&m_trackBgBmp, wxSize(1, 3), 127, 127);
    InitBgBmpEnd(&m_stemEndLeftBmp, 127, 127, DrawEndLeft);
    InitBgBmpEnd(&m_stemEndRightBmp, 127, 127, DrawEndRight);
    InitTxtBgBmps(&m_txtBgL, &m_txtBgM, &m_txtBgR, 127, 127);
}

// The font is set before any drawing because labels and tooltips are measured with the dc's
// current font. A point with m_autoHide set vanishes while the pointer is outside the preview,
// unless it is selected.
void PreviewChildControlPoint::Draw(wxDC& dc, const wxRect&, td_PreviewInfo* info, bool, bool,
                                    bool pointerInPreview) {
    if (info == nullptr) {
        return;
    }
    dc.SetFont(m_sliderFont);
    dc.SetTextForeground(*wxBLACK);
    if (m_autoHide && !pointerInPreview && !m_selected) {
        return;
    }
    const wxPoint s = CalcPosInImg(m_position, info);
    const unsigned char placement = GetDrawMode(s, info);
    DrawPoint(dc, s, info, placement);
    if (!m_selected) {
        return;
    }
    DrawStem(dc, s, placement);
    // Tells DrawSliders which row is being dragged: -2 for none, -1 for the radius, otherwise the
    // value slider's index.
    int active = -2;
    // Dragging the marker itself also shows the radius circle, but leaves active at -2 so that no
    // slider is drawn in its expanded form.
    if (m_dragging && m_region >= RegionPoint && m_region <= RegionValueThumb) {
        DrawCircle(dc, s, info->scaleNum, info->scaleDen);
        active = m_region == RegionRadiusThumb
                     ? -1
                     : (m_region == RegionValueThumb ? m_sliderIndex : -2);
    }
    DrawSliders(dc, s, info, placement, active);
}

void PreviewChildControlPoint::DrawPoint(wxDC& dc, const wxPoint& s, td_PreviewInfo* info,
                                         unsigned char placement) {
    const int h = m_markerHalf;
    dc.DrawBitmap(m_markerBmp, s.x - h, s.y - h, true);
    if (m_tipState != 3) {
        return;
    }
    const int t = (placement & 1) != 0 ? 1 : -1;
    // The tip sits on the panel's side. With m_markerHalf 5 it starts 8 pixels from the centre;
    // when selected, a m_stemGap of 11 pushes it out to 19, past the stem.
    wxPoint anchor(s.x + t * (h + 3), s.y);
    if (m_selected) {
        anchor.x += t * m_stemGap;
    }
    const int align = t == 1 ? wxALIGN_CENTER_VERTICAL : (wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    DrawToolTip(dc, anchor, align, info->scaleNum * info->visibleRect.width / info->scaleDen,
                m_pointTip);
}

void PreviewChildControlPoint::DrawTxtBg(wxDC& dc, const wxPoint& pos, int width) {
    DrawTextBacking(dc, m_txtBgL, m_txtBgM, m_txtBgR, pos, width);
}

// Returns false, drawing nothing, when the text would start left of 0 or end beyond maxX, so the
// caller can fall back to something else. Empty text counts as shown.
bool PreviewChildControlPoint::DrawToolTip(wxDC& dc, const wxPoint& anchor, int alignment, int maxX,
                                           const wxString& text) {
    if (text.empty()) {
        return true;
    }
    const wxSize extent = ToolTipExtent(dc, text);
    const int wL = m_txtBgL.IsOk() ? m_txtBgL.GetWidth() : 0;
    const int wR = m_txtBgR.IsOk() ? m_txtBgR.GetWidth() : 0;
    const wxPoint at = ToolTipOrigin(anchor, alignment, extent, wL, wR);
    if (at.x < 0 || at.x + extent.x > maxX) {
        return false;
    }
    DrawTxtBg(dc, at, extent.x);
    dc.DrawText(text, at.x, at.y);
    return true;
}

void PreviewChildControlPoint::DrawStem(wxDC& dc, const wxPoint& s, unsigned char placement) {
    const int c = (placement & 1) != 0 ? 1 : -1;
    const bool below = (placement & 2) != 0;
    const int S = m_rowHeight, n = m_n;
    const int x0 = s.x + c * (m_markerHalf + m_stemGap);
    const int xe = s.x + c * m_markerHalf;
    // The pieces abut without overlapping, since overlapping translucent pixels would look darker.
    // With m_markerHalf 5, m_stemGap 11 and the panel on the right, this one covers s.x + 5 to s.x
    // + 14 and the vertical one s.x + 15 to s.x + 17.
    dc.DrawBitmap(m_stemHBmp, c == 1 ? xe : x0 + 2, s.y - 1, true);
    dc.DrawBitmap(m_stemVBmp, x0 - 1, below ? s.y - 1 : s.y - S * n, true);
    dc.DrawBitmap(c == 1 ? m_stemEndRightBmp : m_stemEndLeftBmp, x0 - 1,
                  below ? s.y + S * n + 1 : s.y - S * n - 1, true);
    dc.SetPen(wxPen(kDark, 1, wxPENSTYLE_SOLID));
    // DrawLine leaves out its end point, so the line stops one pixel short of ye, where the cap
    // lies.
    const int ye = below ? s.y + S * n + 1 : s.y - S * n - 1;
    dc.DrawLine(xe, s.y, x0, s.y);
    dc.DrawLine(x0, s.y, x0, ye);
}

void PreviewChildControlPoint::DrawCircle(wxDC& dc, const wxPoint& s, int scaleNum, int scaleDen) {
    // The result is at least one pixel, and the divisor is kept from being zero.
    const int r = std::max(1, static_cast<int>(scaleNum * (m_radius / std::max(scaleDen, 1))));
    DrawRadiusCircle(dc, s, r);
}

// Draws the radius row level with the marker, then m_n value rows. The row named by active shows
// its whole track; the others stop at their thumb. m_labels, m_shortLabels and m_bitmaps need an
// entry for each value slider.
void PreviewChildControlPoint::DrawSliders(wxDC& dc, const wxPoint& s, td_PreviewInfo* info,
                                           unsigned char placement, int active) {
    Placement p;
    p.s = s;
    p.right = (placement & 1) != 0;
    p.below = (placement & 2) != 0;
    p.c = p.right ? 1 : -1;
    // Must match the x0 of DrawStem, or the tracks come away from the stem.
    p.x0 = s.x + p.c * (m_markerHalf + m_stemGap);
    const int c = p.c, x0 = p.x0, I = m_trackInset, W = m_radiusThumbHalf;
    const wxPen dark(kDark, 1, wxPENSTYLE_SOLID), grey(kGrey, 1, wxPENSTYLE_SOLID),
        red(kOutOfRange, 1, wxPENSTYLE_SOLID);
    dc.SetBrush(wxBrush(wxColour(170, 170, 170), wxBRUSHSTYLE_SOLID));
    // The visible width in display pixels, the right-hand limit for tooltips: a width of 800 at
    // scale 1/2 gives 400.
    const int maxX = info->scaleNum * info->visibleRect.width / info->scaleDen;
    const auto track = [&](int y, int count) {
        for (int j = 1; j <= count; ++j) {
            // One-pixel columns let the backing take any length without building a new bitmap. It
            // starts at x0 + 2c because the stem's background already covers x0 and its
            // neighbours. An inset of 10 and an offset of 20 give 29 columns, ending at x0 + 30c.
            dc.DrawBitmap(m_trackBgBmp, x0 + 2 * c + (j - 1) * c, y - 1, true);
        }
    };

    // The radius row, on the marker's.
    const int y = s.y;
    const int k = RadiusOffset(), xt = RadiusThumbX(p), LR = m_radiusLen;
    if (active == -1) {
        track(y, LR);
        dc.DrawBitmap(m_trackBgBmp, x0 + c * LR, y - 2, true);
        dc.SetPen(dark);
        dc.DrawLine(x0 + c, y, xt, y);
        dc.SetPen(grey);
        dc.DrawLine(xt + 2 * W + 1, y, x0 + c * LR, y);
        dc.DrawLine(x0 + c * LR, y, x0 + c * LR, y - 2);
    } else {
        track(y, I + k - 1);
        dc.SetPen(dark);
        dc.DrawLine(x0 + c, y, xt, y);
    }
    // Drawn after the lines so that it hides the parts running beneath it; with the panel on the
    // left, both lines pass under the thumb.
    dc.DrawBitmap(m_radiusThumbBmp, xt, y - W, true);
    const int xr = s.x - c * (m_markerHalf - 2);
    if (m_radiusBitmap.IsOk()) {
        const int w = m_radiusBitmap.GetWidth();
        dc.DrawBitmap(m_radiusBitmap, c == -1 ? xr + 1 - w : xr, y - m_radiusBitmap.GetHeight() / 2,
                      false);
    } else if (!m_radiusShortLabel.empty()) {
        const wxSize e = dc.GetTextExtent(m_radiusShortLabel);
        dc.DrawText(m_radiusShortLabel, c == -1 ? xr - e.x : xr, y - e.y / 2);
    }
    if (m_tipState == 1) {
        // Placed on the side of the marker away from the panel, with the text growing outwards, so
        // it doesn't cover the sliders.
        DrawToolTip(dc, wxPoint(xr - 5 * c, y),
                    c == 1 ? (wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) : wxALIGN_CENTER_VERTICAL,
                    maxX, m_radiusTip);
    }

    // The value rows.
    const int T = m_valueThumbW, LV = m_valueLen, xl = LabelX(p);
    for (int i = 0; i < m_n; ++i) {
        const int yi = RowY(p, i), ki = ValueOffset(i), xti = ValueThumbX(p, i);
        const int yti = yi - m_valueThumbH / 2;
        if (active != i) {
            track(yi, I + ki - 1);
            dc.SetPen(dark);
            dc.DrawLine(x0 + c, yi, xti, yi);
        } else {
            track(yi, LV);
            dc.DrawBitmap(m_trackBgBmp, x0 + c * LV, yi - 2, true);
            const int range = m_max[i] - m_min[i];
            // Pixels per unit of value, after taking the inset and the thumb's width off the
            // track. An empty range gives 0, which avoids dividing by zero.
            const double N = range != 0 ? double(LV - I - T) / range : 0.0;
            const auto at = [&](int value) {
                // T / 2 aims at the thumb's middle. With T 5, I 10, LV 110 and a range of -100 to
                // 100, N is 0.475, so 50 lies at 2 + 10 + 71.25 + 0.5 = 83.75; for x0 = 200 that
                // is x 283 to the right or 116 to the left.
                return static_cast<int>((T / 2 + I + (value - m_min[i]) * N + 0.5) * c + x0);
            };
            const bool low = m_minOpt[i] > m_min[i], high = m_maxOpt[i] < m_max[i];
            const int xa = low ? at(m_minOpt[i]) : x0 + c;
            const int xb = high ? at(m_maxOpt[i]) : x0 + c * LV;
            dc.SetPen(dark);
            dc.DrawLine(xa, yi, xb, yi);
            // Only a lower limit above the minimum gets a red stretch and a tick; otherwise the
            // dark line starts at the stem. The upper end works the same way.
            if (low) {
                dc.SetPen(red);
                dc.DrawLine(x0 + c, yi, xa, yi);
                dc.SetPen(grey);
                dc.DrawLine(xa, yi - 3, xa, yi + 4);
            }
            if (high) {
                dc.SetPen(red);
                dc.DrawLine(xb, yi, x0 + c * LV, yi);
                dc.SetPen(grey);
                dc.DrawLine(xb, yi - 3, xb, yi + 4);
            }
            dc.DrawLine(x0 + c * LV, yi, x0 + c * LV, yi - 2);
        }
        dc.DrawBitmap(m_valueThumbBmp, xti - 1, yti - 1, false);
        bool labelShown = false;
        if (m_tipState == 2 && i == m_sliderIndex) {
            labelShown = DrawToolTip(
                dc, wxPoint(xl, yi),
                c == 1 ? (wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL) : wxALIGN_CENTER_VERTICAL, maxX,
                m_labels[i]);
        }
        // The full label replaces the icon or short label. If the tooltip didn't fit, the icon is
        // drawn, or the short label when there is no icon. An empty label counts as shown, so
        // neither appears.
        if (!labelShown) {
            if (m_bitmaps[i].IsOk()) {
                const int w = m_bitmaps[i].GetWidth();
                dc.DrawBitmap(m_bitmaps[i], c == 1 ? xl + 1 - w : xl,
                              yi - m_bitmaps[i].GetHeight() / 2, false);
            } else if (!m_shortLabels[i].empty()) {
                const wxSize e = dc.GetTextExtent(m_shortLabels[i]);
                dc.DrawText(m_shortLabels[i], c == 1 ? xl - e.x : xl, yi - e.y / 2);
            }
        }
        // The value appears just past the track's far end only during the drag, growing away from
        // the stem. Its backing goes down first so the text stays on top.
        if (active == i) {
            const wxString text = ValueText(GetCtrl(i));
            const wxSize e = dc.GetTextExtent(text);
            const int xv = x0 + c * (m_labelGap + LV);
            const int x = c == -1 ? xv - e.x : xv + 1;
            DrawTxtBg(dc, wxPoint(x, yi - e.y / 2), e.x);
            dc.DrawText(text, x, yi - e.y / 2);
        }
    }
}
