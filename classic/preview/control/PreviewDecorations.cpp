// What the preview draws around and over the image: background and drop
// shadow, the caption tab, the working indicator, the zoom badge and the ruler.
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>
#include <wx/region.h>

#include <algorithm>
#include <vector>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/preview/control/Preview.h"
#include "classic/preview/control/PreviewArtwork.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

// The text extent of `text` in `font`, measured in a small memory bitmap.
wxSize textExtent(const wxFont& font, const wxString& text) {
    // A memory DC needs a bitmap selected before it can measure text; one pixel is enough, because
    // the extent does not depend on the bitmap's size.
    wxBitmap scratch(1, 1, 32);
    wxMemoryDC dc(scratch);
    dc.SetFont(font);
    return dc.GetTextExtent(text);
}

// Paints with the DC's current pen and brush. Callers pass plain differences of margins, which may
// come out zero or negative; such a strip is skipped.
void fillRect(wxDC& dc, int x, int y, int width, int height) {
    if (width > 0 && height > 0) {
        dc.DrawRectangle(x, y, width, height);
    }
}

// A band of the background at row y: left part, middle and right part.
void fillBand(wxDC& dc, int y, int height, int left, int width, int right) {
    // The band starts at x = 10 because the outer frame takes the first 10 pixels. In DrawBorder,
    // a window 200 wide with a 100 wide image at x = 50 gives 30 + 120 + 30 = 180, which ends 10
    // short of the right side.
    fillRect(dc, 10, y, left, height);
    fillRect(dc, left + 10, y, width, height);
    fillRect(dc, left + 10 + width, y, right, height);
}

}  // namespace

// Walks from this window up through its parents and takes the first background colour that was set
// explicitly, so the preview blends into its surroundings; its own colour is the fallback.
wxColour Preview::GetBGCol() const {
    for (const wxWindow* window = this; window != nullptr; window = window->GetParent()) {
        if (window->UseBgCol()) {
            return window->GetBackgroundColour();
        }
    }
    return GetBackgroundColour();
}

// Stretches a one-dimensional shadow profile along a side. A rectangle of zero width means a
// vertical edge, whose columns take their colours from row 0 of the piece; otherwise the rows take
// theirs from column 0. The DC's brush is left changed, so callers must set theirs again.
void Preview::DrawEdge(wxDC& dc, const wxImage& piece, const wxRect& where) {
    if (!piece.IsOk()) {
        return;
    }
    if (where.width == 0) {
        for (int i = 0; i < std::min(10, piece.GetWidth()); ++i) {
            dc.SetBrush(
                wxBrush(wxColour(piece.GetRed(i, 0), piece.GetGreen(i, 0), piece.GetBlue(i, 0))));
            fillRect(dc, where.x + i, where.y, 1, where.height);
        }
    } else {
        for (int i = 0; i < std::min(10, piece.GetHeight()); ++i) {
            dc.SetBrush(
                wxBrush(wxColour(piece.GetRed(0, i), piece.GetGreen(0, i), piece.GetBlue(0, i))));
            fillRect(dc, where.x, where.y + i, where.width, 1);
        }
    }
}

// Paints the surroundings of the image in layers: inner shadow, outer frame, plain background,
// caption tab, then the separator. Without decoration it fills four strips that stop at the
// image's sides, so the image itself is not touched.
void Preview::DrawBorder(wxDC& dc, wxRect image, int, const wxRect& clip) {
    const wxSize client = GetClientSize();
    const int W = client.x, H = client.y;
    const int x = image.x, y = image.y, w = image.width, h = image.height;
    const wxBrush background(GetBGCol());
    dc.SetBrush(background);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (!m_decorated) {
        if (h < H) {
            fillRect(dc, 0, 0, W, y);
            fillRect(dc, 0, y + h, W, H - y - h);
        }
        if (w < W) {
            fillRect(dc, 0, y, x, h);
            fillRect(dc, x + w, y, W - x - w, h);
        }
        return;
    }
    const int rightMargin = W - x - w, bottomMargin = H - y - h;
    // The inner shadow needs 10 pixels and the outer frame another 10 on either side, hence 40 in
    // both directions before both fit.
    const bool wide = W - w >= 40 && H - h >= 40 && !image.IsEmpty();
    const bool room = W - w > 0 || H - h > 0;
    if (!room) {
        DrawSeparatorDecoration(dc, image);
        return;
    }
    // The tab's area is cut out of the clipping region so the layers below do not paint there
    // first, which would flicker. UpdateSubtitle has to run before this, as it decides the tab's
    // size.
    wxRegion region(clip);
    const bool captionTab = m_hasCaption1 && m_zoomMode == ZOOM_FIT;
    if (captionTab) {
        UpdateSubtitle(w, bottomMargin);
        if (m_subtitleTab.IsOk()) {
            region.Subtract(wxRect(x + w - m_subtitleTab.GetWidth(), y + h,
                                   m_subtitleTab.GetWidth(), m_subtitleTab.GetHeight()));
        }
    }
    // Clipping regions on a DC combine by intersection, so the old one is dropped before a new one
    // is set.
    dc.DestroyClippingRegion();
    dc.SetDeviceClippingRegion(region);

    int top, left, bottom, right, width, height;
    if (wide) {
        // These sizes describe the background between the outer frame and the shadow ring. With x
        // = 50 and w = 100, left is 30 and covers 10 to 40, where the shadow starts; width is 120
        // and covers 40 to 160.
        top = y - 20;
        left = x - 20;
        bottom = bottomMargin - 20;
        right = rightMargin - 20;
        width = w + 20;
        height = h + 20;
        for (int i = 0; i < 4; ++i) {
            if (m_cornerPieces[i].IsOk()) {
                dc.DrawBitmap(m_cornerPieces[i], m_cornerPos[i], false);
            }
            DrawEdge(dc, m_edgePieces[i], m_edgeRects[i]);
        }
    } else {
        // No inner shadow here, so the background runs up to the image. With W = 130, w = 100 and
        // x = 15, left is 5 and covers 10 to 15; margins thinner than the frame are cut to 0.
        top = std::max(y - 10, 0);
        left = std::max(x - 10, 0);
        bottom = std::max(bottomMargin - 10, 0);
        right = std::max(rightMargin - 10, 0);
        width = std::min(W - 20, w);
        height = std::min(H - 20, h);
    }
    // A narrow margin: the outer frame must not paint over the image, unless the form
    // paints the image over it afterwards.
    if ((W - w < 20 || H - h < 20) && !m_form.unclippedOuterShadow) {
        wxRegion outer(region);
        outer.Subtract(image);
        dc.DestroyClippingRegion();
        dc.SetDeviceClippingRegion(outer);
    }
    // Indices 4 to 7 are the outer corners and edges, 0 to 3 the inner ones, in the order
    // SetImageRect uses for the positions.
    for (int i = 4; i < 8; ++i) {
        if (m_cornerPieces[i].IsOk()) {
            dc.DrawBitmap(m_cornerPieces[i], m_cornerPos[i], false);
        }
        DrawEdge(dc, m_edgePieces[i], m_edgeRects[i]);
    }
    dc.DestroyClippingRegion();
    dc.SetDeviceClippingRegion(region);
    // DrawEdge has left the brush at the last shadow colour, so the background brush is selected
    // again.
    dc.SetBrush(background);
    // One band above, two side strips and one band below leave a hole for the image and, in the
    // wide case, its shadow ring.
    fillBand(dc, 10, top, left, width, right);
    fillRect(dc, 10, top + 10, left, height);
    fillRect(dc, left + 10 + width, top + 10, right, height);
    fillBand(dc, top + 10 + height, bottom, left, width, right);
    dc.DestroyClippingRegion();
    if (captionTab && m_subtitleTab.IsOk()) {
        // The tab was excluded from the region used so far, so it is drawn under the caller's own
        // clip.
        dc.SetDeviceClippingRegion(clip);
        dc.DrawBitmap(m_subtitleTab, x + w - m_subtitleTab.GetWidth(), y + h, false);
        dc.DestroyClippingRegion();
    }
    DrawSeparatorDecoration(dc, image);
}

// Draws the rotate button and the red dividing line of an active split view. The separator reports
// a point of (-1, -1) when there is nothing to place, and that part is then left out.
void Preview::DrawSeparatorDecoration(wxDC& dc, const wxRect& image) {
    PreviewSeparator* separator = GetSeparator();
    if (!IsSplitMode() || !m_splitActive || separator == nullptr || !m_rotateBitmaps[0].IsOk()) {
        return;
    }
    const bool hover = separator->m_buttonHover;
    wxPoint button;
    separator->GetBtnPoint(&button, 0);
    if (m_mode == MODE_SPLIT && button != wxPoint(-1, -1) && !m_form.rotateButtonByLine) {
        const wxBitmap& toRight = m_rotateBitmaps[hover ? 1 : 0];
        const wxBitmap& toTop = m_rotateBitmaps[hover ? 3 : 2];
        // A button at the window's top edge, above the image, gets the to-right picture; elsewhere
        // the to-top picture is used, unless the button starts level with the image's top or ends
        // exactly at its right side.
        if (button.y == 0 && image.y != 0) {
            dc.DrawBitmap(toRight, button.x, 0, true);
        } else if (button.y != image.y && button.x + toTop.GetWidth() != image.GetRight() + 1) {
            dc.DrawBitmap(toTop, button, true);
        }
    }
    wxPoint start, end;
    separator->GetLinePoints(&start, &end);
    if (start != wxPoint(-1, -1) && end != wxPoint(-1, -1)) {
        dc.SetPen(*wxRED_PEN);
        dc.DrawLine(start, end);
    }
}

// Chooses the picture from the dividing line's direction: equal x values mean an upright line and
// the to-right pair, anything else the to-top pair. Unlike DrawSeparatorDecoration it passes the
// real button width to GetBtnPoint.
void Preview::DrawRotationButtonByLine(wxDC& dc) {
    PreviewSeparator* separator = GetSeparator();
    if (separator == nullptr || !m_rotateBitmaps[0].IsOk() ||
        separator->GetButtonRect().width < 0) {
        return;
    }
    wxPoint button;
    separator->GetBtnPoint(&button, m_rotateBitmaps[0].GetWidth());
    if (button == wxPoint(-1, -1)) {
        return;
    }
    wxPoint start, end;
    separator->GetLinePoints(&start, &end);
    const bool hover = separator->m_buttonHover;
    const bool upright = start.x == end.x;
    const wxBitmap& bitmap = m_rotateBitmaps[upright ? (hover ? 1 : 0) : (hover ? 3 : 2)];
    dc.DrawBitmap(bitmap, button, false);
}

// The colours are baked into the caption bitmap, so a new appearance shows in the caption once
// this has run again.
void Preview::DrawSubtitle() {
    switch (m_appearance) {
        case APPEARANCE_DARK:
            DrawSubtitle(wxColour(198, 198, 198), wxColour(0, 0, 0));
            break;
        case APPEARANCE_MEDIUM:
            DrawSubtitle(wxColour(42, 42, 42), wxColour(157, 157, 157));
            break;
        default:
            DrawSubtitle(wxColour(42, 42, 42), wxColour(208, 208, 208));
            break;
    }
}

void Preview::DrawSubtitle(const wxColour& text, const wxColour& shadow) {
    // Dropping the finished tab forces UpdateSubtitle to rebuild it; that method would otherwise
    // keep the old text as long as the size is unchanged.
    m_subtitleTab = wxNullBitmap;
    if (!m_hasCaption1) {
        m_subtitleBitmap = wxNullBitmap;
        return;
    }
    wxFont bold = ArialFont(GetFont(), 14);
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    const wxFont normal = ArialFont(GetFont(), 13);
    const wxSize line1 = textExtent(bold, m_caption1);
    // Line one starts at row 5 and 3 rows stay free below the text. For lines of 60 x 16 and 90 x
    // 15 the bitmap is 90 x 40: the second line starts at row 22 and ends at 37. Both lines are
    // right-aligned.
    wxSize size(line1.x, line1.y + 8);
    if (m_hasCaption2) {
        const wxSize line2 = textExtent(normal, m_caption2);
        size = wxSize(std::max(line1.x, line2.x), line1.y + line2.y + 9);
    }
    if (size.x < 1 || size.y < 1) {
        m_subtitleBitmap = wxNullBitmap;
        return;
    }
    // White text on black: the red byte is each pixel's glyph coverage.
    wxBitmap glyphs(size.x, size.y, 24);
    {
        // The inner block ends the DC's life before the conversion below, because the bitmap must
        // be deselected before its pixels are read.
        wxMemoryDC dc(glyphs);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetTextForeground(*wxWHITE);
        dc.SetFont(bold);
        dc.DrawText(m_caption1, size.x - line1.x, 5);
        if (m_hasCaption2) {
            dc.SetFont(normal);
            dc.DrawText(m_caption2, size.x - textExtent(normal, m_caption2).x, line1.y + 6);
        }
    }
    const wxImage coverage = glyphs.ConvertToImage();
    m_subtitleBitmap = wxBitmap(size.x, size.y, 32);
    // Each glyph gets a one-pixel shadow below it: the coverage of the row above.
    std::vector<int> above(size.x, 0);
    const int tc[3] = {text.Red(), text.Green(), text.Blue()};
    const int sc[3] = {shadow.Red(), shadow.Green(), shadow.Blue()};
    // Rows have to arrive from top to bottom, since `above` holds the coverage of the row before.
    // Colours are stored premultiplied: the text colour weighted by c, plus the shadow colour
    // weighted by m where the glyph leaves room. With c = 128, m = 255, text 42 and shadow 208 the
    // colour is (5376 + 26416) / 255 = 124 and alpha is 255.
    BitmapHelper::ForEachPixel(m_subtitleBitmap, [&](int x, int y, auto& it) {
        const int c = coverage.GetRed(x, y);
        const int m = above[x];
        int alpha = c;
        int colour[3];
        for (int i = 0; i < 3; ++i) {
            colour[i] = y == 0 ? c * tc[i] / 255 : (c * tc[i] + (255 - c) * m * sc[i] / 255) / 255;
        }
        if (y > 0) {
            alpha = c + m - m * c / 255;
        }
        BitmapHelper::StorePixel(it, BitmapHelper::Pixel{uint8_t(alpha), uint8_t(colour[0]),
                                                         uint8_t(colour[1]), uint8_t(colour[2])});
        above[x] = c;
    });
}

// Composes an opaque strip for the area below the image: the inner shadow, the part of the outer
// frame it overlaps, the background and the text on top. DrawBorder can then put it on screen in a
// single step.
void Preview::UpdateSubtitle(int imageWidth, int spaceBelow) {
    if (!m_subtitleBitmap.IsOk()) {
        m_subtitleTab = wxNullBitmap;
        return;
    }
    const int tw = m_subtitleBitmap.GetWidth(), th = m_subtitleBitmap.GetHeight();
    // The tab is as wide as the wider of image and caption. The size kept as key is the part free
    // of frame and shadow corner: image width 100, caption 60 x 40 and 45 pixels below give a 100
    // x 40 tab and a size of 90 x 35.
    const int TW = std::max(imageWidth, tw), TH = std::min(th, spaceBelow);
    const wxSize size(std::min(imageWidth - 10, TW), std::min(spaceBelow - 10, TH));
    if (m_subtitleTab.IsOk() && size == m_subtitleTabSize) {
        return;
    }
    m_subtitleTabSize = size;
    if (TW < 1 || TH < 1) {
        m_subtitleTab = wxNullBitmap;
        return;
    }
    const int sw = size.x, sh = size.y;
    m_subtitleTab = wxBitmap(TW, TH);
    wxMemoryDC dc(m_subtitleTab);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (TW - sw > 0 && m_cornerPieces[3].IsOk()) {
        // The tab's right end is the image's right side, so this matches the window position of
        // the lower left shadow corner: a 60 wide image under a 100 wide caption gives 100 - 50 -
        // 20 = 30.
        dc.DrawBitmap(m_cornerPieces[3], TW - sw - 20, -10, false);
    }
    if (m_cornerPieces[2].IsOk()) {
        dc.DrawBitmap(m_cornerPieces[2], TW - 10, -10, false);
    }
    const wxImage& innerBottom = m_edgePieces[2];
    for (int i = 0; innerBottom.IsOk() && i < std::min(10, innerBottom.GetHeight()); ++i) {
        dc.SetBrush(wxBrush(wxColour(innerBottom.GetRed(0, i), innerBottom.GetGreen(0, i),
                                     innerBottom.GetBlue(0, i))));
        fillRect(dc, TW - sw, i, sw - 10, 1);
    }
    const wxImage& outerBottom = m_edgePieces[6];
    // Rows from sh on lie within 10 pixels of the window's bottom and belong to the outer frame;
    // with enough space below, TH equals sh and nothing is drawn.
    for (int j = 0; outerBottom.IsOk() && j < std::min(TH - sh, outerBottom.GetHeight()); ++j) {
        dc.SetBrush(wxBrush(wxColour(outerBottom.GetRed(0, j), outerBottom.GetGreen(0, j),
                                     outerBottom.GetBlue(0, j))));
        fillRect(dc, 0, sh + j, TW, 1);
    }
    dc.SetBrush(wxBrush(GetBGCol()));
    // A caption wider than the image sticks out to the left; beside the shadow corner its first 10
    // rows need plain background.
    if (imageWidth < TW) {
        fillRect(dc, 0, 0, TW - imageWidth - 10, 10);
    }
    fillRect(dc, 0, 10, TW, sh - 10);
    dc.DrawBitmap(m_subtitleBitmap, tw < TW ? TW - tw : 0, 0, true);
}

// The second line counts only together with a first one, and both need a decorated preview. The
// flags also feed the layout, which takes them up when CalcImgRectMaxSize and SetImageRect run
// next.
void Preview::SetImageInfo(const wxString& line1, const wxString& line2) {
    m_caption1 = line1;
    m_caption2 = line2;
    m_hasCaption1 = m_decorated && !line1.empty();
    m_hasCaption2 = m_hasCaption1 && !line2.empty();
    DrawSubtitle();
}

namespace {

// The working indicator's font and text: the custom text at 16 pixels, else
// the standard label at 19.
std::pair<wxFont, wxString> workingLabel(const wxFont& base, const wxString& custom) {
    // InitWorkingIndicator and DrawWorkingIndicator both come here, so the pill is measured with
    // the same font and text that are later drawn on it.
    const bool standard = custom.empty();
    wxFont font = ArialFont(base, standard ? 19 : 16);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    return {font, standard ? Translation::GetString("@CommonCtrl.Preview.WorkingIndicator.Label")
                           : custom};
}

}  // namespace

void Preview::InitWorkingIndicator() {
    const auto [font, text] = workingLabel(GetFont(), m_workingText);
    // The extra 30 pixels leave 15 on either side of the text. The width depends on the text, so
    // this has to run again when the text changes.
    m_workingBitmap = PreviewArtwork::WorkingIndicator(textExtent(font, text).x + 30);
}

void Preview::DrawWorkingIndicator(wxDC& dc, const wxSize& area) {
    const auto [font, text] = workingLabel(GetFont(), m_workingText);
    const int bw = m_workingBitmap.IsOk() ? m_workingBitmap.GetWidth() : 0;
    const int bh = m_workingBitmap.IsOk() ? m_workingBitmap.GetHeight() : 0;
    // Without a pill bitmap bw and bh are 0, and the text is centred on the area itself.
    const int x0 = (area.x - bw) / 2, y0 = (area.y - bh) / 2;
    if (m_workingBitmap.IsOk()) {
        dc.DrawBitmap(m_workingBitmap, x0, y0, true);
    }
    dc.SetFont(font);
    const wxSize extent = dc.GetTextExtent(text);
    // Negative progress means no bar; with a bar the text moves up 2 pixels to make room.
    const bool bar = m_workingProgress >= 0;
    dc.SetTextForeground(wxColour(233, 233, 233));
    dc.DrawText(text, x0 + (bw - extent.x) / 2, y0 + (bh - extent.y) / 2 - (bar ? 2 : 0));
    if (bar) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxColour(255, 168, 29)));
        // The bar spans the pill less 10 pixels at both ends: a 120 wide pill at progress 0.5 gets
        // 50 pixels.
        fillRect(dc, x0 + 10, y0 + bh - 6, static_cast<int>((bw - 20) * m_workingProgress), 1);
    }
}

void Preview::DrawZoomNr(wxDC& dc, int areaWidth) {
    const bool everyStep = m_form.zoomLabelAtEveryStep;
    // In fixed zoom the badge normally appears only for whole magnifications (denominator 1); the
    // form can ask for it at reductions too.
    const bool shown = m_zoomMode == ZOOM_CONTINUOUS ||
                       (m_zoomMode == ZOOM_FIXED && (everyStep || m_scaleDen == 1));
    if (!shown || m_mouseMode < MOUSE_PAN || m_mouseMode > MOUSE_TOOL) {
        return;
    }
    wxString text;
    // A zero denominator takes the caption text, which also keeps the division below from dividing
    // by zero. That division truncates, so 1/3 reads 33%.
    if (m_zoomMode == ZOOM_CONTINUOUS || (everyStep && m_scaleDen == 0)) {
        text = m_zoomCaption;
    } else if (everyStep) {
        text = wxString::Format("%d%%", m_scaleNum * 100 / m_scaleDen);
    } else {
        text = wxString::Format("%d%%", m_scaleNum * 100);
    }
    dc.SetFont(GetFont());
    const wxSize extent = dc.GetTextExtent(text);
    const int tw = extent.x;
    dc.DrawBitmap(m_zoomNumberLeft, areaWidth - 18 - tw - 4, 0, true);
    // The background is laid column by column under the text: for an area 200 wide and a text of
    // 30, columns 199 down to 166, with the text starting at 166.
    for (int x = areaWidth - 1; x >= areaWidth - tw - 4; --x) {
        dc.DrawBitmap(m_zoomNumberRight, x, 0, true);
    }
    dc.SetTextForeground(*wxWHITE);
    dc.DrawText(text, areaWidth - tw - 4, (15 - extent.y) / 2);
}

void Preview::DrawRuler(wxDC& dc, int areaWidth, int areaHeight) {
    if (m_zoomMode != ZOOM_CONTINUOUS || m_mouseMode < MOUSE_PAN || m_mouseMode > MOUSE_TOOL) {
        return;
    }
    // Half the visible width in units of length. A visible width of 1200 at resolution 300 gives
    // 2, which is 5.08 cm when the unit is 2.
    float e = float(m_visibleRect.width / 2) / float(m_resolution.x);
    if (m_resolutionUnit == 2) {
        e *= 2.54f;
    }
    if (e < 1 || e > 10000) {
        return;
    }
    float step = 1;
    // Picks the largest step that is not above e, so 5.08 gives 5. The range check before it
    // guarantees that at least the step 1 fits.
    for (float f :
         {1.f, 2.f, 5.f, 10.f, 20.f, 50.f, 100.f, 200.f, 500.f, 1000.f, 2000.f, 5000.f, 10000.f}) {
        if (f <= e) {
            step = f;
        }
    }
    const wxString text = wxString::Format("%.0f ", step) + (m_resolutionUnit == 1 ? "inch" : "cm");
    dc.SetFont(GetFont());
    const wxSize extent = dc.GetTextExtent(text);
    const int leftWidth = m_rulerLeft.GetWidth();
    // A step equal to e would fill half the area less the end pieces, and smaller steps shrink in
    // proportion: step 5, e = 5.08 and 290 free pixels give 285. A bar too short for its label is
    // not drawn.
    const int length =
        static_cast<int>(step * (areaWidth / 2 - leftWidth - m_rulerRight.GetWidth()) / e);
    if (length < extent.x) {
        return;
    }
    const int y = areaHeight - 50;
    dc.DrawBitmap(m_rulerLeft, 10, y, false);
    for (int x = 10 + leftWidth; x < 10 + leftWidth + length; ++x) {
        dc.DrawBitmap(m_rulerMiddle, x, y, false);
    }
    dc.DrawBitmap(m_rulerRight, 10 + leftWidth + length, y, false);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawText(text, 10 + leftWidth + (length - extent.x) / 2,
                y + (m_rulerMiddle.GetHeight() - extent.y) / 2);
}

void Preview::SetWorking(bool working) {
    if (working == m_working) {
        return;
    }
    m_working = working;
    Refresh(true, nullptr);
}

void Preview::SetWorkingInfo(double progress, const wxString& text) {
    m_workingProgress = progress;
    m_workingText = text;
    // The pill must be rebuilt before the repaint, since its width follows the text.
    // SetWorkingProgress leaves the text alone and so skips this.
    InitWorkingIndicator();
    Refresh(true, nullptr);
}

void Preview::SetWorkingProgress(double progress) {
    m_workingProgress = progress;
    Refresh(true, nullptr);
}

// A resolution of zero or less keeps the previous value, as DrawRuler divides by it; the unit is
// taken as given.
void Preview::SetImageResolution(int resX, int resY, int unit) {
    if (resX > 0) {
        m_resolution.x = resX;
    }
    if (resY > 0) {
        m_resolution.y = resY;
    }
    m_resolutionUnit = unit;
}
