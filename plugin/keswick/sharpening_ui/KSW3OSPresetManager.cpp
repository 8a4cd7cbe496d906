/*
 * Keeps a list of named presets, paints it row by row and turns mouse input into command events
 * for the owner. AddPreset and DeletePreset change the list, then have CalcGeometry recompute the
 * rectangles and ask for a repaint. Mouse motion records the hovered row and where the remove icon
 * and the Update button lie; left clicks and Render work from that recorded state, so motion has
 * to come before a click on either. A click on the remove icon or the add row leaves the list as
 * it is and only sends an event, whose handler has to call back to change it.
 */
#include "plugin/keswick/sharpening_ui/KSW3OSPresetManager.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/BitmapHelper.h"
#include "classic/panels/art/TextualButton.xpm"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/keswick/sharpening_ui/art/KSW3OSPresetManager.xpm"

namespace {

const wxColour kGround(41, 41, 41);
const wxColour kSelectedText(252, 163, 19);
const wxColour kText(193, 193, 193);
const wxColour kAddText(154, 154, 154);
const wxColour kUpdateText(152, 152, 152);
const wxColour kUpdateTextActive(223, 223, 223);
// The Update button stands this far from the control's right edge.
constexpr int kUpdateRightOffset = 75;

wxString Text(const char* key) {
    return Translation::GetString(key);
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(KSW3OSPresetManager, wxControl)
    EVT_MOUSE_EVENTS(KSW3OSPresetManager::OnMouse)
    EVT_PAINT(KSW3OSPresetManager::OnPaint)
    EVT_ERASE_BACKGROUND(KSW3OSPresetManager::OnEraseBg)
wxEND_EVENT_TABLE()
    // clang-format on

    KSW3OSPresetManager::KSW3OSPresetManager(wxWindow* parent, int id, const wxPoint& position,
                                             const wxSize& size, long style)
    : wxControl(parent, id, position, size, style, wxDefaultValidator, "control"),
      _updateLabel(Text("@VUZUzaz.FilterArea.PresetManager.UpdateBtn.Label")) {
    // wxBG_STYLE_PAINT tells wx that the paint handler covers the whole background, which Render
    // does by filling the client area before it draws anything else.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const char* const* pictures[3][3] = {
        {TextualBtnL_xpm, TextualBtnM_xpm, TextualBtnR_xpm},
        {TextualBtnHoverL_xpm, TextualBtnHoverM_xpm, TextualBtnHoverR_xpm},
        {TextualBtnDownL_xpm, TextualBtnDownM_xpm, TextualBtnDownR_xpm},
    };
    for (int i = 0; i < 3; ++i) {
        _looks[i].left = wxBitmap(pictures[i][0]);
        // The middle strip stays a wxImage because DrawUpdateButton reads its pixels one by one.
        // The index i is also the state number that method picks a look by.
        _looks[i].middle = wxImage(pictures[i][1]);
        _looks[i].right = wxBitmap(pictures[i][2]);
    }
    BitmapHelper::InitAlphaBmpGrey(&_removeIcon, OSPresetRemove_xpm, 1.0);
    BitmapHelper::InitAlphaBmpGrey(&_addIcon, OSPresetAdd_xpm, 1.0);
    // Font and icons have to be ready first: CalcGeometry measures names with _font and places its
    // columns by the icon widths.
    SetupFont();
    CalcGeometry();
}

// Gives the control and _font the same font, so that the window's own GetTextExtent in OnMotion
// agrees with what the paint code draws.
void KSW3OSPresetManager::SetupFont() {
    _font = ArialFont(GetFont(), 13);
    _font.SetWeight(wxFONTWEIGHT_NORMAL);
    SetFont(_font);
}

// Has to run after every change to _presets, because hit tests and painting use the stored
// rectangles. The top 18 pixels belong to the no-preset row, so preset i starts at 18 + 18 * i:
// the third one (i = 2) at 54.
void KSW3OSPresetManager::CalcGeometry() {
    wxClientDC dc(this);
    dc.SetFont(_font);
    const int removeWidth = _removeIcon.GetWidth();
    for (size_t i = 0; i < _presets.size(); ++i) {
        Preset& preset = _presets[i];
        const int y = kRowHeight + kRowHeight * int(i);
        preset.row = wxRect(0, y, kRowWidth, kRowHeight);
        const wxSize extent = dc.GetTextExtent(preset.name);
        // Names start two icon widths in. The remove icon begins at half its width, so a 12-pixel
        // icon covers 6 to 17 and the name starts at 24. The rectangle fits the plain name in
        // normal weight; the "*" and the bold face do not widen it.
        preset.nameRect =
            wxRect(2 * removeWidth, y + (kRowHeight - extent.y) / 2, extent.x, extent.y);
    }
    _noPresetRect = wxRect(2 * removeWidth, 0, 200, kRowHeight);
    const int n = GetPresetCount();
    const int addWidth = _addIcon.GetWidth();
    // The add row follows the last preset: with 3 presets its band starts at 18 * 3 + 18 = 72. The
    // width takes in the icon, the label and half an icon width beyond the label.
    _addRect = wxRect(
        int(addWidth * 0.5), kRowHeight * n + kRowHeight + (kRowHeight - _addIcon.GetHeight()) / 2,
        dc.GetTextExtent(Text("@VUZUzaz.FilterArea.PresetManager.AddPreset.Label")).x +
            2 * addWidth,
        kRowHeight);
    // The height depends on the number of presets, so the best size wx has cached must be dropped.
    InvalidateBestSize();
}

// Answers the first match, so ids have to be unique. The pointer goes stale as soon as _presets
// grows or shrinks.
KSW3OSPresetManager::Preset* KSW3OSPresetManager::Find(int id) {
    auto it = std::find_if(_presets.begin(), _presets.end(),
                           [id](const Preset& preset) { return preset.id == id; });
    return it == _presets.end() ? nullptr : &*it;
}

const KSW3OSPresetManager::Preset* KSW3OSPresetManager::Find(int id) const {
    return const_cast<KSW3OSPresetManager*>(this)->Find(id);
}

int KSW3OSPresetManager::AddPreset(int id, const wxString& name) {
    _presets.push_back(Preset{name, id, false, wxRect(), wxRect()});
    // Uses the old selection, so it must come before _selected is overwritten. An old selection of
    // kNone matches no preset and clears nothing.
    RemoveOutofDate(_selected);
    _selected = id;
    CalcGeometry();
    Refresh();
    return GetPresetCount() - 1;
}

int KSW3OSPresetManager::DeletePreset(int id) {
    // The selection is cleared even when no preset has this id.
    _selected = kNone;
    auto it = std::find_if(_presets.begin(), _presets.end(),
                           [id](const Preset& preset) { return preset.id == id; });
    int position = -1;
    if (it != _presets.end()) {
        // The position must be taken before the erase, which invalidates the iterator.
        position = int(it - _presets.begin());
        _presets.erase(it);
    }
    CalcGeometry();
    Refresh();
    return position;
}

int KSW3OSPresetManager::GetFreePresetID() const {
    const int n = GetPresetCount();
    // Testing 1 to n is enough, because n presets can fill at most those n ids. Ids 1 and 3 give
    // 2; ids 1 and 2 use up the range and give n + 1 = 3.
    for (int id = 1; id <= n; ++id) {
        if (!Find(id)) {
            return id;
        }
    }
    return n + 1;
}

int KSW3OSPresetManager::SetPresetOutofDate() {
    if (_selected > 0) {
        if (Preset* preset = Find(_selected)) {
            preset->outOfDate = true;
            Refresh();
        }
    }
    return _selected;
}

void KSW3OSPresetManager::RemoveOutofDate(int id) {
    if (Preset* preset = Find(id)) {
        preset->outOfDate = false;
    }
    Refresh();
}

int KSW3OSPresetManager::GetPresetID(int position) const {
    return position >= 0 && position < GetPresetCount() ? _presets[size_t(position)].id : kNone;
}

wxString KSW3OSPresetManager::GetPresetName(int position) const {
    return position >= 0 && position < GetPresetCount() ? _presets[size_t(position)].name
                                                        : wxString();
}

wxString KSW3OSPresetManager::GetShownName(int position) const {
    if (position < 0 || position >= GetPresetCount()) {
        return wxString();
    }
    const Preset& preset = _presets[size_t(position)];
    // The mark goes onto a copy made for display; the stored name stays as it was given.
    return preset.outOfDate ? preset.name + "*" : preset.name;
}

bool KSW3OSPresetManager::IsOutofDate(int id) const {
    const Preset* preset = Find(id);
    return preset && preset->outOfDate;
}

wxRect KSW3OSPresetManager::GetNameRect(int position) const {
    return position >= 0 && position < GetPresetCount() ? _presets[size_t(position)].nameRect
                                                        : wxRect();
}

wxSize KSW3OSPresetManager::DoGetBestSize() const {
    // Two fixed rows, no-preset and add, plus one per preset: 3 presets need 36 + 54 = 90 pixels.
    // The width of 10 is far below kRowWidth, so the real width has to come from the layout.
    return wxSize(10, 2 * kRowHeight + kRowHeight * GetPresetCount());
}

void KSW3OSPresetManager::SendCommandEvent(wxEventType type, int value, const wxString& text) {
    wxCommandEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetInt(value);
    event.SetString(text);
    // ProcessEvent runs the handlers before it returns, so the preset list and the selection may
    // have changed by the time a caller goes on.
    GetEventHandler()->ProcessEvent(event);
}

void KSW3OSPresetManager::OnMouse(wxMouseEvent& event) {
    // Remembered so that a selection changed by this event, or by a handler it triggers, can be
    // noticed below and the preset left behind loses its mark.
    const int selectedBefore = _selected;
    bool overName = false;
    const wxPoint pos = event.GetPosition();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MOUSEWHEEL) {
        // Skip lets the wheel event travel on, so that a scrolling parent can still use it.
        event.Skip();
        HideUpdate();
    } else if (type == wxEVT_MOTION) {
        overName = OnMotion(pos);
    } else if (type == wxEVT_LEFT_DOWN) {
        OnLeftDown(pos);
    } else if (type == wxEVT_LEFT_UP) {
        _updatePressed = false;
    } else if (type == wxEVT_LEAVE_WINDOW) {
        _hovered = kNone;
        // A rectangle of negative size contains no point, and Render takes a negative x to mean
        // that there is no remove icon to draw.
        _removeRect = wxRect(-1, -1, -1, -1);
        _updateHovered = false;
        _updatePressed = false;
        HideUpdate();
    } else {
        HideUpdate();
    }
    Refresh();
    if (_selected != selectedBefore) {
        RemoveOutofDate(selectedBefore);
    }
    // wxNullCursor puts the default cursor back once the pointer is off a name.
    SetCursor(overName ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
}

// Works out which row lies under the pointer and stores the hover state for the next click and
// paint. The add and no-preset rows are tested first and end the search, since neither has a
// remove icon or an Update button.
bool KSW3OSPresetManager::OnMotion(const wxPoint& pos) {
    if (_addRect.Contains(pos)) {
        _hovered = kAddRow;
        HideUpdate();
        return false;
    }
    if (_noPresetRect.Contains(pos)) {
        _hovered = kNone;
        HideUpdate();
        return false;
    }
    const Preset* row = nullptr;
    for (const Preset& preset : _presets) {
        if (preset.row.Contains(pos)) {
            row = &preset;
        }
    }
    if (!row) {
        HideUpdate();
        return false;
    }
    _hovered = row->id;
    _removeRect = wxRect(int(_removeIcon.GetWidth() * 0.5) + row->row.x,
                         row->row.y + (kRowHeight - _removeIcon.GetHeight()) / 2,
                         _removeIcon.GetWidth(), _removeIcon.GetHeight());
    const int labelWidth = GetTextExtent(_updateLabel).x;
    const ButtonLook& look = _looks[0];
    // The button keeps its distance from the right edge: a client width of 300 puts it at x = 225.
    // Its width is the label, 10 pixels of padding and both caps, taken from the normal look for
    // all three states.
    _updateRect = wxRect(GetClientSize().x - kUpdateRightOffset, row->row.y,
                         labelWidth + 10 + look.left.GetWidth() + look.right.GetWidth(),
                         look.middle.GetHeight());
    _updateHovered = _updateRect.Contains(pos);
    // The rectangle is computed for whichever preset is hovered, but the button shows on the
    // selected one alone.
    _updateShown = _hovered == _selected;
    return row->nameRect.Contains(pos);
}

// Tests the targets in a fixed order. The remove icon and the Update button lie inside preset
// rows, so both have to be tried before the names.
void KSW3OSPresetManager::OnLeftDown(const wxPoint& pos) {
    if (_removeRect.Contains(pos)) {
        // Cleared before the event goes out, so that a repaint or a second click does not find the
        // icon of a row that the handler has deleted.
        _removeRect = wxRect(-1, -1, -1, -1);
        Refresh();
        HideUpdate();
        SendCommandEvent(wxEVT_COMMAND_ENTER, _hovered, "delete");
        return;
    }
    if (_addRect.Contains(pos)) {
        HideUpdate();
        // With 20 presets the add row no longer draws, and this test stops its area from sending
        // events as well.
        if (GetPresetCount() < kMaxPresets && _hovered == kAddRow) {
            SendCommandEvent(wxEVT_COMMAND_ENTER, kAddRow, "add");
        }
        return;
    }
    if (_noPresetRect.Contains(pos)) {
        _selected = kNone;
        HideUpdate();
        return;
    }
    if (_updateShown && _updateRect.Contains(pos)) {
        // The event leaves on the press; the flag only keeps the pressed look until the button is
        // released or the pointer leaves.
        _updatePressed = true;
        SendCommandEvent(wxEVT_COMMAND_ENTER, _selected, "update");
        return;
    }
    HideUpdate();
    for (size_t i = 0; i < _presets.size(); ++i) {
        if (_presets[i].nameRect.Contains(pos)) {
            const int id = _presets[i].id;
            // Set before the event, so that a handler asking GetSelectedID already gets the new
            // preset.
            _selected = id;
            SendCommandEvent(wxEVT_COMMAND_ENTER, id, "use");
            // Comes after the event, so a mark set by the handler while it applies the preset is
            // dropped as well. Clicking the name of the preset already selected sends "use" again
            // and clears its mark too.
            RemoveOutofDate(id);
            return;
        }
    }
}

// Left empty on purpose: Render fills the whole area, and erasing first would only cause flicker.
void KSW3OSPresetManager::OnEraseBg(wxEraseEvent&) {}

void KSW3OSPresetManager::OnPaint(wxPaintEvent&) {
    wxBufferedPaintDC dc(this);
    Render(dc);
}

void KSW3OSPresetManager::Render(wxDC& dc) {
    const wxSize size = GetClientSize();
    dc.SetPen(wxPen(kGround));
    dc.SetBrush(wxBrush(kGround));
    dc.DrawRectangle(0, 0, size.x, size.y);
    wxFont bold = _font;
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    const int removeWidth = _removeIcon.GetWidth();
    if (_presets.empty()) {
        const bool none = _selected == kNone;
        dc.SetFont(none ? bold : _font);
        dc.SetTextForeground(none ? kSelectedText : kText);
        dc.DrawText(Text("@VUZUzaz.FilterArea.PresetManager.NoPresetSelected.Label"),
                    2 * removeWidth, 3);
    }
    for (size_t i = 0; i < _presets.size(); ++i) {
        const Preset& preset = _presets[i];
        const bool selected = preset.id == _selected;
        dc.SetFont(selected ? bold : _font);
        dc.SetTextForeground(selected ? kSelectedText : kText);
        dc.DrawText(GetShownName(int(i)), preset.nameRect.GetTopLeft());
        if (preset.id == _hovered && _removeRect.x >= 0) {
            dc.DrawBitmap(_removeIcon, _removeRect.GetTopLeft(), true);
        }
    }
    const int n = GetPresetCount();
    if (n < kMaxPresets) {
        if (_hovered == kAddRow) {
            dc.DrawBitmap(_addIcon, _addRect.GetTopLeft(), false);
        }
        dc.SetFont(_font);
        dc.SetTextForeground(kAddText);
        // Only the height of this text is used, to centre the label in its row: a height of 14
        // moves it down by 2.
        const int t = dc.GetTextExtent("lalal").y;
        dc.DrawText(Text("@VUZUzaz.FilterArea.PresetManager.AddPreset.Label"),
                    2 * _addIcon.GetWidth(), kRowHeight * n + kRowHeight + (kRowHeight - t) / 2);
    }
    if (_updateShown) {
        DrawUpdateButton(dc);
    }
}

void KSW3OSPresetManager::DrawUpdateButton(wxDC& dc) {
    // Pressed wins over hovered.
    const int state = _updatePressed ? 2 : _updateHovered ? 1 : 0;
    const ButtonLook& look = _looks[state];
    const wxRect& r = _updateRect;
    const int leftWidth = look.left.GetWidth();
    const int rightWidth = look.right.GetWidth();
    dc.DrawBitmap(look.left, r.x, r.y, true);
    // The pieces join without a gap. With a width of 60 and caps of 4, the left cap covers 0 to 3,
    // the strip 3 to 54 and the right cap starts at 60 - 1 - 4 = 55.
    dc.DrawBitmap(look.right, r.x + r.width - 1 - rightWidth, r.y, true);
    // Without a transparent pen, the outline would cover the one-pixel rectangles below.
    dc.SetPen(*wxTRANSPARENT_PEN);
    // Stretches the strip by reading only the first pixel of each image row and drawing it as a
    // line across the button. Transparent and pure magenta pixels are skipped, so the ground shows
    // through.
    for (int j = 0; j < look.middle.GetHeight(); ++j) {
        const wxColour colour(look.middle.GetRed(0, j), look.middle.GetGreen(0, j),
                              look.middle.GetBlue(0, j));
        if (look.middle.IsTransparent(0, j) || colour == wxColour(255, 0, 255)) {
            continue;
        }
        dc.SetBrush(wxBrush(colour));
        dc.DrawRectangle(r.x + leftWidth - 1, r.y + j, r.width - leftWidth - rightWidth, 1);
    }
    // Render can leave the bold font set when the list is full, and the button was measured in the
    // normal one.
    dc.SetFont(GetFont());
    dc.SetTextForeground(state == 0 ? kUpdateText : kUpdateTextActive);
    const wxSize label = dc.GetTextExtent(_updateLabel);
    dc.DrawText(_updateLabel, r.x + (r.width - label.x) / 2, r.y + (r.height - label.y) / 2);
}
