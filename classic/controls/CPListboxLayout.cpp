// The control-point list's geometry, sizing, painting and mouse handling.
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/controls/CPListbox.h"
#include "classic/controls/art/CPListbox.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"

namespace {

constexpr int kRowHeight = 18;
constexpr int kHeaderHeight = 26;

const wxColour kOutline(41, 41, 41);
const wxColour kBackground(27, 27, 27);
const wxColour kEvenRow(36, 36, 36);
const wxColour kOddRow(27, 27, 27);
const wxColour kShadow(10, 10, 10);
const wxColour kText(154, 154, 154);
const wxColour kSelectedText(255, 160, 20);

// Adding the descent to the height lifts centred text by half the descent: with 15 and 3 the
// offset in an 18 pixel row is 0 instead of 1.
int TextHeight(int height, int descent) {
    return height + descent;
}

}  // namespace

void CPListbox::InitBitmaps() {
    BitmapHelper::InitAlphaBmpGrey(&_bmpCaptionSize, CPListCaptionSize_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCaptionShowMask, CPListCaptionShowMask_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCaptionShowMaskHover, CPListCaptionShowMaskHover_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpBorderL, ListboxBorderL_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpBorderT, ListboxBorderT_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpBorderR, ListboxBorderR_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpBorderB, ListboxBorderB_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpColorFrame, ColorFrameListbox_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCheckbox, Checkbox2_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCheckboxHover, Checkbox2Hover_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCheckmark, Checkmark_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpCheckmarkHover, CheckmarkHover_xpm, 1.0);
    BitmapHelper::InitAlphaBmpCol(&_bmpCheckmarkHilight, CheckmarkHilightRGB_xpm,
                                  CheckmarkHilightAlpha_xpm);
    BitmapHelper::InitAlphaBmpCol(&_bmpCheckmarkHilightHover, CheckmarkHilightHoverRGB_xpm,
                                  CheckmarkHilightAlpha_xpm);
    BitmapHelper::InitAlphaBmpGrey(&_bmpResetStd, ResetBtnSmallStd_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_bmpResetHover, ResetBtnSmallHover_xpm, 1.0);
}

void CPListbox::SetupFont() {
    _font = ArialFont(GetFont(), Translation::GetLanguage() == "ja" ? 12 : 13);
    _font.SetWeight(wxFONTWEIGHT_NORMAL);
    // GetTextExtent measures with the window's font while Render draws with _font; setting both
    // keeps them equal.
    SetFont(_font);
}

int CPListbox::FirstRowTop() const {
    // With border, header and a caption 10 pixels high the first row starts at 1 + 14 + 10 = 25;
    // without a header it starts just inside the border.
    const int b = _hasBorder ? 1 : 0;
    return _showHeader ? b + 14 + _bmpCaptionSize.GetHeight() : b;
}

// Must be run again after the width, a row's sub flag or the number of rows changes, as painting
// and mouse handling rely on the stored rectangles.
void CPListbox::CalcGeometry() {
    _labelRects.clear();
    int textW = 0, textH = 0, descent = 0;
    GetTextExtent("Text!", &textW, &textH, &descent);
    const int th = _groupedRows ? textH : TextHeight(textH, descent);
    const int b = _hasBorder ? 1 : 0;
    const int w = GetSize().x;
    const float k = _showReset ? 8.5f : 9.0f;
    // Columns are placed in tenths of the width. At 200 pixels the button starts at 179, or at 169
    // with the reset column, just left of the inking boxes below it.
    _headerButtonRect =
        wxRect(static_cast<int>(k * w / 10.0f - 1.0f), b + 7, _bmpCaptionShowMaskHover.GetWidth(),
               _bmpCaptionShowMaskHover.GetHeight());
    const int y0 = FirstRowTop();
    // The value starts at t, the inking box at t + 1 and the reset button at t + 1.75 tenths. At
    // 200 pixels that is 160 and 181 without the reset column, and 150, 171 and 186 with it.
    const double t = _showReset ? 7.5 : 8.0;
    const wxRect absent(-1, -1, -1, -1);
    // Sub rows of grouped lists take no space: the next shown row takes their place.
    int shown = 0;
    for (const auto& row : _items) {
        CPListboxItem& item = *row;
        const bool hidden = _groupedRows && item.isSub;
        // A hidden row gets the top of the next shown one and no height. Parent, sub, sub and
        // plain row from 25 down lie at 25, 43, 43 and 43, so the plain row follows the parent
        // directly.
        const int y = y0 + kRowHeight * shown;
        const int rowH = hidden ? 0 : kRowHeight;
        if (!hidden) {
            ++shown;
        }
        item.effectRect = hidden ? absent : wxRect(b + 3, y + (rowH - 10) / 2, 10, 10);
        item.swatchRect = wxRect(w / 10, y + (rowH - _bmpColorFrame.GetHeight()) / 2,
                                 _bmpColorFrame.GetWidth(), _bmpColorFrame.GetHeight());
        const int textY = y + (rowH - th) / 2;
        item.labelPos = wxRect(item.swatchRect.x + item.swatchRect.width + 2, textY, -1, -1);
        item.sizePos = wxRect(static_cast<int>(w * static_cast<float>(t) / 10.0f), textY, -1, -1);
        item.inkingRect = hidden ? absent
                                 : wxRect(static_cast<int>((t + 1.0) * w / 10.0 + 1.0),
                                          item.effectRect.y, 10, 10);
        if (_showReset && !hidden) {
            const int side = _bmpResetStd.GetWidth();
            item.resetRect = wxRect(static_cast<int>((t + 1.75) * w / 10.0 + 1.0),
                                    y + (rowH - side) / 2, side, side);
        } else {
            item.resetRect = absent;
        }
        // One rectangle is stored per item, hidden ones included, so both vectors share an index.
        // The label's click area stops 20 pixels before the value: at 200 pixels without the reset
        // column, with a swatch 12 wide, it starts at 34 and is 160 - 20 - 34 = 106 wide.
        _labelRects.push_back(std::make_unique<wxRect>(
            item.labelPos.x, y, item.sizePos.x - 20 - item.labelPos.x, rowH));
    }
    Refresh();
}

wxSize CPListbox::DoGetBestSize() const {
    const int b = _hasBorder ? 1 : 0;
    const int header = _showHeader ? kHeaderHeight : 0;
    const auto shown = std::count_if(_items.begin(), _items.end(), [](const auto& item) {
        return !_groupedRows || !item->isSub;
    });
    const int rows = static_cast<int>(shown) * kRowHeight + header;
    // The width covers the border only, leaving the real one to the parent's layout. The height
    // has room for at least two rows: an empty list with header and border wants 26 + 36 + 2 = 64,
    // three rows want 82.
    const wxSize best(2 * b, std::max(rows, header + 2 * kRowHeight) + 2 * b);
    CacheBestSize(best);
    return best;
}

wxSize CPListbox::GetMinSize() const {
    // Computed afresh rather than taken from the cached best size, so rows appended or hidden
    // since then count at once. A minimum set from outside is not used.
    return DoGetBestSize();
}

void CPListbox::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    const wxSize old = GetSize();
    wxControl::DoSetSize(x, y, width, height, sizeFlags);
    // A size of -1 means unchanged in wxWidgets, and a mere move changes no rectangle, so neither
    // leads to a new layout.
    if ((width > 0 && width != old.x) || (height > 0 && height != old.y)) {
        CalcGeometry();
        Refresh();
    }
}

void CPListbox::DrawText(wxDC& dc, const wxString& text, int x, int y, bool selected) {
    dc.SetTextForeground(kShadow);
    dc.DrawText(text, x, y - 1);
    dc.SetTextForeground(selected ? kSelectedText : kText);
    dc.DrawText(text, x, y);
}

void CPListbox::DrawCheckbox(wxDC& dc, const wxRect& box, bool hover, bool on, bool selected) {
    dc.DrawBitmap(hover ? _bmpCheckboxHover : _bmpCheckbox, box.x, box.y, true);
    if (on) {
        const wxBitmap* ticks[] = {&_bmpCheckmark, &_bmpCheckmarkHover, &_bmpCheckmarkHilight,
                                   &_bmpCheckmarkHilightHover};
        dc.DrawBitmap(*ticks[(selected ? 2 : 0) + (hover ? 1 : 0)], box.x + 2, box.y + 1, true);
    }
}

void CPListbox::Render(wxDC& dc) {
    const int w = GetSize().x;
    const int h = GetSize().y;
    const int b = _hasBorder ? 1 : 0;
    dc.SetFont(_font);
    dc.SetPen(wxPen(kOutline, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(kBackground));
    dc.DrawRectangle(0, 0, w, h);
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (_showHeader) {
        dc.DrawBitmap(_bmpCaptionSize, static_cast<int>(w * 7.5 / 10), b + 8, true);
        dc.DrawBitmap(_overHeader ? _bmpCaptionShowMaskHover : _bmpCaptionShowMask,
                      _headerButtonRect.x, b + 7, true);
    }
    if (_items.empty()) {
        dc.SetBrush(wxBrush(kEvenRow));
        dc.DrawRectangle(b, FirstRowTop() + 2, w, kRowHeight);
    }
    int textW = 0, textH = 0, descent = 0;
    dc.GetTextExtent("Text", &textW, &textH, &descent);
    const int tth = TextHeight(textH, descent);
    // Grouped rows can be appended before they are laid out; those have no rectangle yet and are
    // not painted.
    const size_t rows = std::min(_items.size(), _labelRects.size());
    int painted = 0;
    int groups = 0;
    for (size_t i = 0; i < rows; ++i) {
        const CPListboxItem& item = *_items[i];
        if (_groupedRows && item.isSub) {
            continue;
        }
        const wxRect& r = *_labelRects[i];
        const int row = static_cast<int>(i);
        // Stripes count painted rows, not indexes, so they keep alternating across hidden sub
        // rows.
        dc.SetBrush(wxBrush(painted++ % 2 == 0 ? kEvenRow : kOddRow));
        dc.DrawRectangle(b, r.y, w, r.height);
        if (_showColour) {
            const wxRect& s = item.swatchRect;
            dc.SetBrush(wxBrush(item.colour.IsOk() ? item.colour : kBackground));
            dc.DrawRectangle(s.x + 1, s.y + 1, s.width - 2, s.height - 2);
            dc.DrawBitmap(_bmpColorFrame, s.x, s.y, true);
        }
        // A fresh copy per row keeps bold from carrying over to the next one. It must be set
        // before the value is measured, as bold text has another width.
        wxFont font = _font;
        if (item.selected && _boldSelection) {
            font.MakeBold();
        }
        dc.SetFont(font);
        const wxString label =
            _groupedRows && item.isParent
                ? Translation::GetString("@VUZUzaz.Toolbar.ControlPointList.NameGroup.Label") +
                      wxString::Format(" %d", ++groups)
                : item.label;
        DrawText(dc, label, item.labelPos.x, r.y + (r.height - tth) / 2, item.selected);
        const wxString value = item.sizeValue == -1 && !_sizesAsPercentages
                                   ? item.sizeText
                                   : wxString::Format("%d%%", item.sizeValue);
        const int tw = dc.GetTextExtent(value).x;
        // Right-aligns the value, one caption width from the column's start or 2 pixels inside the
        // border. With the column at 160, a caption 30 wide and a text 24 wide, x is 166; without
        // inking, in 200 pixels with a border, it is 173.
        const int x =
            _showInking ? item.sizePos.x + _bmpCaptionSize.GetWidth() - tw : w - b - 2 - tw;
        DrawText(dc, value, x, item.sizePos.y, item.selected);
        if (_showInking) {
            DrawCheckbox(dc, item.inkingRect, _hoverInking == row, item.inking, item.selected);
        }
        DrawCheckbox(dc, item.effectRect, _hoverEffect == row, item.effect, item.selected);
        if (_showReset) {
            dc.DrawBitmap(_hoverReset == row ? _bmpResetHover : _bmpResetStd, item.resetRect.x,
                          item.resetRect.y, true);
        }
    }
    // Drawn last because the row strips run past the right edge and would cover it.
    if (_hasBorder) {
        for (int x = 1; x <= w - 2; ++x) {
            dc.DrawBitmap(_bmpBorderT, x, 0, true);
            dc.DrawBitmap(_bmpBorderB, x, h - 2, true);
        }
        for (int y = 1; y <= h - 2; ++y) {
            dc.DrawBitmap(_bmpBorderL, 0, y, true);
            dc.DrawBitmap(_bmpBorderR, w - 2, y, true);
        }
    }
}

void CPListbox::OnPaint(wxPaintEvent&) {
    // The paint DC must be made even if nothing is drawn, or some platforms keep sending paint
    // events.
    wxPaintDC dc(this);
    const wxSize size = GetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    wxBitmap buffer(size.x, size.y);
    {
        // The inner block ends the memory DC's hold on the bitmap before the bitmap is drawn to
        // the window.
        wxMemoryDC memory(buffer);
        Render(memory);
    }
    dc.DrawBitmap(buffer, 0, 0, true);
}

// Does nothing, so the background is not cleared before a paint; OnPaint covers the whole area in
// one copy, which avoids flicker.
void CPListbox::OnEraseBg(wxEraseEvent&) {}

void CPListbox::OnChildFocus(wxChildFocusEvent& event) {
    if (_groupedRows) {
        // Unskipped, the event ends here and a scrolling parent does not get to bring the child
        // into view.
        event.Skip();
    }
}

void CPListbox::ApplyRange(int row, bool command) {
    // Without an anchor the range starts at the first row. Anchor 5 and row 2 select rows 2 to 5;
    // rows outside are cleared, or kept when command is set.
    const int from = _anchor < 0 ? 0 : _anchor;
    const int lo = std::min(from, row);
    const int hi = std::max(from, row);
    for (int j = 0; j < static_cast<int>(_items.size()); ++j) {
        if (j >= lo && j <= hi) {
            _items[j]->selected = true;
        } else if (!command) {
            _items[j]->selected = false;
        }
    }
}

// A hidden header's button would lie over the first row's inking box and take
// its clicks, so it reacts only while the header is shown.
bool CPListbox::HeaderButtonActive(const wxPoint& p) const {
    return _showHeader && !_inkingDisabled && _headerButtonRect.Contains(p);
}

void CPListbox::OnLeftDown(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    if (HeaderButtonActive(p)) {
        const bool allOn = ToggleAllInkingCheckboxesOn();
        // No single row is meant, so negative numbers tell the owner the result: -1 for all on, -2
        // for all off.
        Post(wxEVT_COMMAND_CHECKBOX_CLICKED, "Inking", allOn ? -1 : -2);
        Refresh();
        return;
    }
    const bool command = event.MetaDown();
    const bool shift = event.ShiftDown();
    bool labelHit = false;
    for (size_t i = 0; i < _items.size() && i < _labelRects.size(); ++i) {
        CPListboxItem& item = *_items[i];
        const int row = static_cast<int>(i);
        if (_labelRects[i]->Contains(p)) {
            if (command) {
                item.selected = !item.selected;
                _anchor = row;
            } else {
                Select(-1);
                item.selected = true;
                // A plain click ends here with one selected row as the new anchor. With shift the
                // anchor stays, so further shift clicks span from the same row.
                if (!shift) {
                    _anchor = row;
                    // The 0 is not the row: the owner has to ask the list for its selection.
                    Post(wxEVT_COMMAND_LISTBOX_SELECTED, wxEmptyString, 0);
                    Refresh();
                    return;
                }
            }
            if (shift) {
                ApplyRange(row, command);
            }
            labelHit = true;
        } else if (!_inkingDisabled && item.inkingRect.Contains(p)) {
            // Command on a selected row's box acts on all selected rows, with one event for each
            // row changed; otherwise only the clicked box flips.
            if (command && item.selected) {
                HandleToggleInkingSelected();
            } else {
                item.inking = !item.inking;
                Post(wxEVT_COMMAND_CHECKBOX_CLICKED, "Inking", row);
                RefreshRect(item.inkingRect, false);
            }
        } else if (item.effectRect.Contains(p)) {
            if (command && item.selected) {
                HandleToggleEffectSelected();
            } else {
                item.effect = !item.effect;
                Post(wxEVT_COMMAND_CHECKBOX_CLICKED, "EffectActive", row);
                RefreshRect(item.effectRect, false);
            }
        } else if (item.resetRect.Contains(p) && !(command && item.selected)) {
            // Only the request is posted; the row's values stay as they are until the owner
            // changes them. Command on a selected row does not get here.
            Post(wxEVT_COMMAND_BUTTON_CLICKED, "Reset", row);
            RefreshRect(item.resetRect, false);
        }
    }
    if (labelHit) {
        Post(wxEVT_COMMAND_LISTBOX_SELECTED, wxEmptyString, 0);
        Refresh();
    }
}

void CPListbox::OnMotion(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    const int w = GetSize().x;
    _hoverInking = -1;
    _hoverEffect = -1;
    _hoverReset = -1;
    for (size_t i = 0; i < _items.size() && i < _labelRects.size(); ++i) {
        const CPListboxItem& item = *_items[i];
        const wxRect& r = *_labelRects[i];
        const int row = static_cast<int>(i);
        if (wxRect(1, r.y, w, r.height).Contains(p)) {
            Post(wxEVT_COMMAND_ENTER, wxEmptyString, row);
        }
        if (!_inkingDisabled && item.inkingRect.Contains(p)) {
            _hoverInking = row;
        }
        if (item.effectRect.Contains(p)) {
            _hoverEffect = row;
        }
        if (item.resetRect.Contains(p)) {
            _hoverReset = row;
        }
    }
    const bool wasOverHeader = _overHeader;
    if (!_inkingDisabled) {
        _overHeader = HeaderButtonActive(p);
    }
    // The tooltip is set once, on entering the header button. While the mouse stays on it, the
    // last branch is barred by !_overHeader, so the tooltip is kept.
    if (_overHeader && !wasOverHeader) {
        SetToolTip(Translation::GetString("@CommonCtrl.ControlPointList.ShowAllInking.Tooltip"));
    } else if (_hoverInking >= 0) {
        SetToolTip(Translation::GetString("@CommonCtrl.ControlPointList.ShowInking.Tooltip"));
    } else if (_hoverEffect >= 0) {
        SetToolTip(Translation::GetString("@CommonCtrl.ControlPointList.ShowEffect.Tooltip"));
    } else if (_hoverReset >= 0) {
        SetToolTip(Translation::GetString("@CommonCtrl.ControlPointList.ResetButton.Tooltip"));
    } else if (!_overHeader) {
        UnsetToolTip();
    }
    Refresh();
}

void CPListbox::OnMouse(wxMouseEvent& event) {
    const wxEventType type = event.GetEventType();
    // The wheel is passed on so that a scrolling parent can use it. Other mouse events stop here,
    // and button releases and double clicks do nothing.
    if (type == wxEVT_MOUSEWHEEL) {
        event.Skip();
    } else if (type == wxEVT_LEFT_DOWN) {
        OnLeftDown(event);
    } else if (type == wxEVT_MOTION) {
        OnMotion(event);
    } else if (type == wxEVT_LEAVE_WINDOW) {
        Post(wxEVT_COMMAND_ENTER, wxEmptyString, -1);
        ResetHover();
        Refresh();
    }
}
