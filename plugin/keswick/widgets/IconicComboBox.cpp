/*
 * Fills, measures and paints a drop-down whose rows may carry pictures and may be grouped in two
 * columns. Every constructor runs Init; for two columns ClassifyGroups then notes the rows holding
 * "@" and the width of the label column. The first picture given to SetItemBitmap fixes one common
 * picture size and sets _hasPictures, which switches the measuring and drawing code. OnMeasureItem
 * builds gaps into the row heights that OnDrawBackground and OnDrawItem take off again, so the
 * three must agree. Both drawing methods first branch on wxODCB_PAINTING_CONTROL, which tells the
 * closed control from a list row.
 */
#include "plugin/keswick/widgets/IconicComboBox.h"

#include <wx/dcclient.h>

#include <algorithm>
#include <climits>

#include "classic/controls/BitmapHelper.h"
#include "classic/controls/ParamType.h"
#include "plugin/keswick/widgets/IconicComboBoxPopup.h"
#include "plugin/keswick/widgets/art/IconicComboBox.xpm"

namespace {

// The highlight strip's height, and the list's gaps above the first row and
// below the last.
constexpr int kStencilHeight = 18;
// OnMeasureItem adds these gaps and the drawing methods subtract them; a change to when a gap
// applies has to be made in all of them.
constexpr int kTopGap = 9;
constexpr int kBottomGap = 3;

}  // namespace

wxBEGIN_EVENT_TABLE(IconicComboBox, ComboBox) EVT_PAINT(IconicComboBox::OnPaint) wxEND_EVENT_TABLE()

    IconicComboBox::IconicComboBox(wxWindow* parent, int id, const wxString& value,
                                   const wxArrayString& choices,
                                   const wxArrayString& alternativeStrings, Scheme scheme,
                                   bool fixedWidth, const wxString& name)
    : ComboBox(parent, id, value, choices, alternativeStrings, scheme, fixedWidth,
               wxDefaultPosition, wxDefaultSize, name, true) {
    Init();
}

IconicComboBox::IconicComboBox(wxWindow* parent, int id, const wxString& value,
                               const wxArrayString& choices, Scheme scheme, bool fixedWidth,
                               const wxString& name)
    : ComboBox(parent, id, value, choices, scheme, fixedWidth, wxDefaultPosition, wxDefaultSize,
               name, true) {
    Init();
}

IconicComboBox::IconicComboBox(wxWindow* parent, int id, const wxString& value,
                               const wxArrayString& choices, Scheme scheme, bool fixedWidth,
                               const wxArrayString& labelTexts, bool twoColumn,
                               const wxString& name)
    : ComboBox(parent, id, value, choices, scheme, fixedWidth, wxDefaultPosition, wxDefaultSize,
               name, true) {
    Init();
    // Has to follow Init, which resets the flag and the column width.
    _twoColumn = twoColumn;
    if (twoColumn) {
        ClassifyGroups(labelTexts);
    }
}

IconicComboBox::~IconicComboBox() = default;

void IconicComboBox::Init() {
    _twoColumn = false;
    _hasPictures = false;
    _pictureWidth = 0;
    _pictureHeight = 0;
    _labelColumnWidth = 0;
    _stencilMid = wxImage(ComboboxStencilMid_xpm);
    BitmapHelper::InitAlphaBmpGrey(&_stencilLeft, ComboboxStencilLeft_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_stencilRight, ComboboxStencilRight_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_dotLight, ComboboxCircleLight_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_dotDark, ComboboxCircleDark_xpm, 1.0);
    // The base may have made its own list while it was being created.
    if (dynamic_cast<IconicComboBoxPopup*>(GetPopupControl()) == nullptr &&
        GetPopupControl() != nullptr) {
        // While the base was being constructed, a virtual call could not reach this class. Now the
        // null ends up in DoSetPopupControl below, which replaces it with an IconicComboBoxPopup.
        SetPopupControl(nullptr);
    }
}

// Needs the items to be in the list already, because it stores the indexes of the rows as they
// stand at this call. The label column becomes as wide as the widest label in the control's
// current font, or 0 without labels.
void IconicComboBox::ClassifyGroups(const wxArrayString& labelTexts) {
    _labelTexts = labelTexts;
    _groupHeaderRows.clear();
    for (unsigned int i = 0; i < GetCount(); ++i) {
        if (GetString(i).Contains("@")) {
            _groupHeaderRows.push_back(int(i));
        }
    }
    _labelColumnWidth = 0;
    for (const wxString& label : _labelTexts) {
        _labelColumnWidth = std::max(_labelColumnWidth, TextExtent(label));
    }
}

// Gives false for any number not stored, including -1; OnDrawItem relies on this when it asks
// about the row before row 0.
bool IconicComboBox::IsGroupHeader(int item) const {
    return std::find(_groupHeaderRows.begin(), _groupHeaderRows.end(), item) !=
           _groupHeaderRows.end();
}

int IconicComboBox::TextExtent(const wxString& text) const {
    int w = 0;
    int h = 0;
    GetTextExtent(text, &w, &h);
    return w;
}

// Measures either the rows with "@" or those without. It looks at the text itself and not at the
// stored header rows, so it also works in one-column mode. The result is 0 if no row matches.
int IconicComboBox::WidestText(bool headers) const {
    int widest = 0;
    for (unsigned int i = 0; i < GetCount(); ++i) {
        const wxString text = GetString(i);
        if (text.Contains("@") == headers) {
            widest = std::max(widest, TextExtent(text));
        }
    }
    return widest;
}

int IconicComboBox::AppendItem(const wxString& text, const wxString& alternative,
                               wxBitmap* picture) {
    // In two-column mode an item without a picture loses its first two characters: "xyWave" is
    // listed as "Wave", and a text of two characters or fewer becomes empty. The alternative
    // string is stored whole.
    if (_twoColumn && picture == nullptr) {
        const int index = Append(text.Mid(2));
        SetAltString(index, alternative);
        return index;
    }
    const int index = Append(text);
    SetAltString(index, alternative);
    SetItemBitmap(index, picture);
    return index;
}

// Stores only the pointer as untyped client data, which the control does not delete, so the
// picture must outlive its use here. An index outside the list is ignored.
void IconicComboBox::SetItemBitmap(int index, wxBitmap* picture) {
    if (index < 0 || index >= int(GetCount())) {
        return;
    }
    if (auto* popup = dynamic_cast<IconicComboBoxPopup*>(GetPopupControl())) {
        popup->PrepareItemData();
    }
    SetClientData(index, picture);
    // Only the first real picture sets the common size; later ones are stored but change neither
    // the control's height nor its faces.
    if (picture == nullptr || _hasPictures) {
        return;
    }
    _hasPictures = true;
    _pictureWidth = picture->GetWidth();
    _pictureHeight = picture->GetHeight();
    // A picture 20 pixels high makes the control 26 high. The hints then pin the height and leave
    // the width free, and the faces are stretched to match.
    const int height = _pictureHeight + 6;
    SetSizeHints(-1, height, -1, height);
    ReshapeFaces([height](wxImage& image) { ResizeImage(image, height); },
                 [height](wxBitmap& bitmap) { ResizeBitmap(bitmap, height); });
}

// Checks for untyped client data before reading it, because wxWidgets asserts when it is asked for
// data of a kind the list does not hold. Headers in two-column mode give null whatever is stored
// for them.
wxBitmap* IconicComboBox::GetItemBitmap(int index) const {
    if (index < 0 || index >= int(GetCount()) || !HasClientUntypedData() ||
        (_twoColumn && IsGroupHeader(index))) {
        return nullptr;
    }
    return static_cast<wxBitmap*>(GetClientData(index));
}

// Changes the height without scaling, so edges and corners stay sharp: one row is repeated and the
// others are copied. Growing from 20 to 26 gives a quarter of 6: rows 0 to 5 are copied, source
// row 6 fills rows 6 to 12, and source rows 7 to 19 land on 13 to 25. The width stays the same.
void IconicComboBox::ResizeImage(wxImage& image, int height) {
    if (!image.IsOk() || height <= 0) {
        return;
    }
    // The pixels are needed after image has been replaced by the new, empty one.
    const wxImage source = image.Copy();
    const int width = source.GetWidth();
    const int oldHeight = source.GetHeight();
    image = wxImage(width, height, true);
    if (source.HasAlpha()) {
        image.InitAlpha();
        // InitAlpha starts out opaque; zeroing it leaves a row that no copy reaches transparent
        // instead of black.
        std::fill_n(image.GetAlpha(), size_t(width) * height, 0);
    }
    // Copies source row `from` to row `to`; rows outside either image are skipped.
    const auto copyRow = [&](int from, int to) {
        if (from < 0 || from >= oldHeight || to < 0 || to >= height) {
            return;
        }
        std::copy_n(source.GetData() + size_t(from) * width * 3, size_t(width) * 3,
                    image.GetData() + size_t(to) * width * 3);
        if (source.HasAlpha()) {
            std::copy_n(source.GetAlpha() + size_t(from) * width, size_t(width),
                        image.GetAlpha() + size_t(to) * width);
        }
    };
    const int quarter = height / 4;
    if (height > 3) {
        for (int row = 0; row < quarter; ++row) {
            copyRow(row, row);
        }
    }
    for (int row = quarter; row < quarter + (height + 1 - oldHeight); ++row) {
        copyRow(quarter, row);
    }
    // Runs upwards from the bottom edge, so the last source row always meets the last target row.
    for (int from = oldHeight - 1, to = height - 1; from > quarter; --from, --to) {
        copyRow(from, to);
    }
}

void IconicComboBox::ResizeBitmap(wxBitmap& bitmap, int height) {
    if (!bitmap.IsOk()) {
        return;
    }
    wxImage image = bitmap.ConvertToImage();
    ResizeImage(image, height);
    bitmap = wxBitmap(image);
}

// Null is a request for the default list, answered here with the popup that can hold pictures. The
// combo control takes ownership of it.
void IconicComboBox::DoSetPopupControl(wxComboPopup* popup) {
    if (popup == nullptr) {
        popup = new IconicComboBoxPopup();
    }
    wxOwnerDrawnComboBox::DoSetPopupControl(popup);
}

// Ignores an index outside the list and a row with empty text. A group header cannot be the shown
// value, so the row after it is taken: header 3 selects row 4. Only a header at the very end is
// selected itself.
void IconicComboBox::NBCtrlISelectPage(int n) {
    if (n < 0 || n >= int(GetCount())) {
        return;
    }
    EnsurePopupControl();
    if (GetString(n).empty()) {
        return;
    }
    int shown = n;
    if (_twoColumn && IsGroupHeader(n) && n + 1 < int(GetCount())) {
        shown = n + 1;
    }
    wxOwnerDrawnComboBox::Select(shown);
    // The best width can depend on the selected text, so a new selection makes the cached size
    // stale.
    InvalidateBestSize();
    Refresh();
}

// The type decides what value points to: a long, a wxArrayString or UTF-8 text with items
// separated by ";". Null and other types change nothing.
void IconicComboBox::SetDynamicValue(const wxString&, int type, const void* value) {
    if (value == nullptr) {
        return;
    }
    if (type == ParamTypeInt) {
        const long n = *static_cast<const long*>(value);
        // A long can be wider than an int, so the range is checked before the cast; the current
        // selection is not set again.
        if (n != GetSelection() && n >= INT_MIN && n <= INT_MAX) {
            Select(int(n));
        }
    } else if (type == ParamTypeStringArray) {
        ReplaceItems(*static_cast<const wxArrayString*>(value));
    } else if (type == ParamTypeString) {
        // Empty elements (a leading, trailing or doubled ";") give no item.
        const wxString text = wxString::FromUTF8(static_cast<const char*>(value));
        wxArrayString items;
        // The '\0' turns off wxSplit's escape character, so a backslash stays part of the item.
        // ";Sine;;Saw" gives just Sine and Saw.
        for (const wxString& element : wxSplit(text, ';', '\0')) {
            if (!element.empty()) {
                items.Add(element);
            }
        }
        ReplaceItems(items);
    }
}

void IconicComboBox::ReplaceItems(const wxArrayString& items) {
    // Read before Clear, which drops the selection. The same index is selected again if the new
    // list reaches that far: with row 4 chosen, a new list of three items ends up with no
    // selection.
    const int selection = GetSelection();
    Clear();
    for (const wxString& item : items) {
        AppendItem(item, item, nullptr);
    }
    if (selection != -1 && selection < int(GetCount())) {
        wxOwnerDrawnComboBox::Select(selection);
    }
    InvalidateBestSize();
    Refresh();
}

bool IconicComboBox::GetDynamicValue(const wxString&, int type, void* value) {
    if (type != ParamTypeInt || value == nullptr) {
        return false;
    }
    *static_cast<long*>(value) = GetSelection();
    return true;
}

void IconicComboBox::DynamicControlEnable(bool enable) {
    Enable(enable);
    Refresh();
}

void IconicComboBox::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    Render(dc);
}

wxCoord IconicComboBox::OnMeasureItem(size_t item) const {
    const bool last = item + 1 == GetCount();
    // With a character height of 13 and a stencil no higher than 18, a plain row is 18 pixels, the
    // first 18 + 9 = 27 and the last 18 + 3 = 21. A sole row counts as the first.
    int height = std::max(GetCharHeight() + 5, _stencilMid.GetHeight());
    if (item == 0) {
        height += kTopGap;
    } else if (last) {
        height += kBottomGap;
    }
    if (_hasPictures) {
        height = std::max(height, _pictureHeight + 6 + (item == 0 ? kTopGap : 0));
    }
    if (_twoColumn) {
        if (IsGroupHeader(int(item))) {
            // A header is little more than a spacer, since its label is drawn beside the row below
            // it.
            height = 10;
        } else if (item == 0) {
            height = kTopGap;
        }
        if (last) {
            height += kBottomGap;
        }
    }
    return height;
}

// In two columns without pictures every row reports the same width, built from the widest text on
// each side and not from this item's own.
wxCoord IconicComboBox::OnMeasureItemWidth(size_t item) const {
    if (_hasPictures) {
        return WidestText(false) + 12 + ComboBox::OnMeasureItemWidth(item) + _pictureWidth +
               (_twoColumn ? 5 : 12);
    }
    if (_twoColumn) {
        return WidestText(false) + 24 + WidestText(true) + _dotLight.GetWidth();
    }
    return ComboBox::OnMeasureItemWidth(item);
}

wxSize IconicComboBox::DoGetBestSize() const {
    if (_hasPictures) {
        return wxSize(ButtonWidth() + WidestText(false) + _pictureWidth + 26,
                      std::max(MiddleHeight(), _pictureHeight + 6));
    }
    if (_twoColumn) {
        int text = 0;
        // A fixed width has to fit the widest selectable row. Otherwise only the selected text
        // counts, and it counts as 0 when nothing is selected.
        if (HasFixedWidth()) {
            for (unsigned int i = 0; i < GetCount(); ++i) {
                if (!IsGroupHeader(int(i))) {
                    text = std::max(text, TextExtent(GetString(i)));
                }
            }
        } else if (GetSelection() >= 0) {
            text = TextExtent(GetString(GetSelection()));
        }
        return wxSize(text + ButtonWidth() + 18, MiddleHeight());
    }
    return ComboBox::DoGetBestSize();
}

void IconicComboBox::OnDrawBackground(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (flags & wxODCB_PAINTING_CONTROL) {
        ComboBox::OnDrawBackground(dc, wxRect(0, 0, rect.width, rect.height), item, flags);
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    const bool last = item == int(GetCount()) - 1;
    int rowTop = y;
    int rowHeight = h;
    // Takes off the gap that OnMeasureItem added: of a first row 27 pixels high, the upper 9 are
    // gap and the band is the remaining 18.
    if (item == 0) {
        rowTop = y + kTopGap;
        rowHeight = h - kTopGap;
    } else if (last && !_hasPictures) {
        rowHeight = h - kBottomGap;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetColour(ListBackground)));
    dc.DrawRectangle(x + 1, rowTop, w - 2, rowHeight);
    // Empty rows and rows with "@" never show the highlight, even when they are the highlighted
    // row.
    const bool highlighted = item == HighlightedRow() && item >= 0 && item < int(GetCount()) &&
                             !GetString(item).empty() && !GetString(item).Contains("@");
    if (highlighted) {
        // Starts to the right of the label column, so a group's label stays outside the strip; in
        // one-column mode that column is 0 wide.
        const int left = x + _labelColumnWidth + 3;
        const int right = x + w - 1 - _stencilRight.GetWidth();
        dc.DrawBitmap(_stencilLeft, left, rowTop, true);
        dc.DrawBitmap(_stencilRight, right, rowTop, true);
        const int inner = left + _stencilLeft.GetWidth();
        // Stretches the middle piece to any width by taking the colour of its first pixel in each
        // row and drawing it as a line one pixel high.
        for (int j = 0; j < _stencilMid.GetHeight(); ++j) {
            dc.SetBrush(wxBrush(wxColour(_stencilMid.GetRed(0, j), _stencilMid.GetGreen(0, j),
                                         _stencilMid.GetBlue(0, j))));
            dc.DrawRectangle(inner, rowTop + j, right - inner, 1);
        }
    }
    // Drawn after the fill and the strip so that neither covers it. Each row adds its two sides,
    // the first the top edge and the last the bottom edge, which together frame the list.
    dc.SetBrush(wxBrush(GetColour(ListBorder)));
    dc.DrawRectangle(x, y, 1, h);
    dc.DrawRectangle(x + w - 1, y, 1, h);
    if (item == 0) {
        dc.DrawRectangle(x, y, w, 1);
        dc.SetBrush(wxBrush(GetColour(ListBackground)));
        dc.DrawRectangle(x + 1, y + 1, w - 2, kTopGap - 1);
    } else if (last && !_hasPictures) {
        dc.DrawRectangle(x, y + h - 1, w, 1);
        dc.SetBrush(wxBrush(GetColour(ListBackground)));
        dc.DrawRectangle(x + 1, y + h - kBottomGap, w - 2, kBottomGap - 1);
    }
}

void IconicComboBox::DrawPictureOnControl(wxDC& dc, const wxRect& rect, int item) const {
    if (const wxBitmap* picture = GetItemBitmap(item)) {
        dc.DrawBitmap(*picture, rect.x + 12, rect.y + (rect.height - _pictureHeight) / 2, true);
    }
}

void IconicComboBox::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (flags & wxODCB_PAINTING_CONTROL) {
        wxRect textRect = rect;
        if (_hasPictures && item >= 0) {
            DrawPictureOnControl(dc, rect, item);
            // The text moves aside even if this item has no picture of its own, so it stays in
            // place when the selection changes.
            textRect.x += _pictureWidth + 12;
        }
        ComboBox::OnDrawItem(dc, textRect, item, flags);
        return;
    }
    if (item < 0 || item >= int(GetCount())) {
        return;
    }
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    const bool last = item == int(GetCount()) - 1;
    const bool header = IsGroupHeader(item);
    const wxString text = GetString(item);
    dc.SetFont(GetFont());
    const int charHeight = dc.GetCharHeight();

    // Columns and the picture.
    int textX = x + 15;
    int pictureX = x + 15;
    // With a label column of 40 and pictures 20 wide, the picture starts at x + 45 and the text at
    // x + 77. In one column they start at x + 15 and x + 47, so the gap between them is 12 both
    // times.
    if (_twoColumn) {
        textX = x + _labelColumnWidth + 5 + (_hasPictures ? _pictureWidth + 12 : 0);
        pictureX = x + _labelColumnWidth + 5;
    } else if (_hasPictures) {
        textX = x + 27 + _pictureWidth;
    }
    int pictureTop = !_twoColumn && item == 0 ? y + kTopGap : y;
    if (const wxBitmap* picture = GetItemBitmap(item)) {
        // Centres on the strip's 18 pixels; a picture 20 high starts one pixel above them.
        pictureTop += (kStencilHeight - picture->GetHeight()) / 2;
        dc.DrawBitmap(*picture, pictureX, pictureTop, true);
    }

    // The text's line.
    int rowTop = y;
    int rowHeight = h;
    if (!header && item == 0 && !_hasPictures) {
        rowTop = y + kTopGap;
        rowHeight = h - kTopGap;
    } else if (!header && last && !_hasPictures) {
        rowHeight = h - kBottomGap;
    }
    // With pictures the text is centred on the common picture height, otherwise on the row without
    // its gap.
    const int textY = _hasPictures ? pictureTop + _pictureHeight / 2 - charHeight / 2
                                   : rowTop + (rowHeight - charHeight) / 2;

    // A shadow colour that is not valid means no shadow. Shadows are drawn before the text so that
    // the text lies on top: one pixel below it on the highlighted row, one above it on the others.
    const wxColour& shadow = GetColour(ControlShadow);
    if (!header) {
        const bool current = item == HighlightedRow();
        if (!GetState(item)) {
            dc.SetTextForeground(GetColour(DisabledItemText));
        } else if (current) {
            const wxColour& currentShadow = GetColour(ControlShadowActive);
            if (currentShadow.IsOk()) {
                dc.SetTextForeground(currentShadow);
                dc.DrawText(text, textX, textY + 1);
            }
            dc.SetTextForeground(GetColour(HighlightItemText));
        } else {
            if (shadow.IsOk()) {
                dc.SetTextForeground(shadow);
                dc.DrawText(text, textX, textY - 1);
            }
            dc.SetTextForeground(GetColour(ItemText));
        }
        dc.DrawText(text, textX, textY);
    }

    // The group's label beside its first row.
    if (_twoColumn && IsGroupHeader(item - 1)) {
        // The label is what follows the first "@", so "1@Analog" gives "Analog". It shares textY
        // with the row's own text, which keeps both on one line.
        const wxString label = GetString(item - 1).AfterFirst('@');
        if (shadow.IsOk()) {
            dc.SetTextForeground(shadow);
            dc.DrawText(label, x + 5, textY - 1);
        }
        dc.SetTextForeground(GetColour(ItemText));
        dc.DrawText(label, x + 5, textY);
    }

    // The chosen row's dot.
    if (item != GetSelection()) {
        return;
    }
    const wxBitmap& dot = item == HighlightedRow() ? _dotDark : _dotLight;
    // A single space counts as a blank row, whose dot moves to where the text or picture would be.
    const bool blank = text == " ";
    int centreX = 0;
    // Without pictures the dot sits in the 15-pixel margin before the text, or near the right edge
    // in two columns. With pictures it follows the text at a distance of 12.
    if (!_twoColumn && !_hasPictures) {
        centreX = x + (blank ? 19 : 7);
    } else if (!_twoColumn) {
        centreX = blank ? x + 31 + _pictureWidth : textX + TextExtent(text) + 12;
    } else if (_hasPictures) {
        centreX = textX + TextExtent(text) + 12;
    } else {
        centreX = x + w - 13;
    }
    const int centreY = textY + charHeight / 2;
    dc.SetPen(*wxTRANSPARENT_PEN);
    // DrawBitmap wants the top left corner, so half the dot's size is taken off its centre.
    dc.DrawBitmap(dot, centreX - dot.GetWidth() / 2, centreY - dot.GetHeight() / 2, true);
}
