/*
 * Builds the button row at the bottom of a dialog from a map of items, and draws its background
 * strip and the text between the Prev and Next buttons. The constructor creates only the controls
 * whose item is present, and puts them into sizers from left to right. Later calls reach the
 * buttons by window name or, for Prev and Next, through stored pointers that may be null. The text
 * is not a control: a placeholder in the sizer reserves its place and Render draws it there. A
 * confirming click passes through OnOK, which can change its id before the dialog sees it.
 */
#include "classic/panels/DialogButtonPanel.h"

#include <wx/dcclient.h>
#include <wx/dialog.h>
#include <wx/sizer.h>

#include <algorithm>

#include "classic/controls/ArialFont.h"
#include "classic/controls/Separator.h"
#include "classic/controls/SizerPosition.h"
#include "classic/panels/CheckBox.h"
#include "classic/panels/DialogButton.h"
#include "classic/panels/PanelPainting.h"
#include "classic/panels/SizeButton.h"

wxBEGIN_EVENT_TABLE(DialogButtonPanel, wxPanel) EVT_PAINT(DialogButtonPanel::OnPaint)
    EVT_ERASE_BACKGROUND(DialogButtonPanel::OnErase) EVT_BUTTON(wxID_OK, DialogButtonPanel::OnOK)
        EVT_BUTTON(wxID_YES, DialogButtonPanel::OnOK) wxEND_EVENT_TABLE()

            namespace {
    // The two strips share their middle rows; they differ in their top rows and in
    // how many rows of their last tone they end with.
    wxImage Strip(bool mini) {
        // The constructor fixes the panel's height to that of this image, so changing a row count
        // also changes the height of the row.
        if (mini) {
            return StripImage({{0x393939, 1},
                               {0x303030, 2},
                               {0x30302f, 1},
                               {0x313131, 2},
                               {0x313132, 1},
                               {0x323232, 4},
                               {0x333333, 4},
                               {0x343434, 2},
                               {0x2e2e2e, 1},
                               {0x2f2f2f, 1},
                               {0x2e2e2e, 3},
                               {0x303030, 2},
                               {0x313131, 2},
                               {0x323232, 1},
                               {0x333333, 2},
                               {0x343434, 5},
                               {0x353535, 0}});
        }
        return StripImage({{0x414141, 1},
                           {0x303030, 4},
                           {0x30302f, 1},
                           {0x313131, 2},
                           {0x313132, 1},
                           {0x323232, 4},
                           {0x333333, 4},
                           {0x343434, 2},
                           {0x2e2e2e, 1},
                           {0x2f2f2f, 1},
                           {0x2e2e2e, 3},
                           {0x303030, 2},
                           {0x313131, 2},
                           {0x323232, 1},
                           {0x333333, 2},
                           {0x343434, 6},
                           {0x353535, 2}});
    }

    const DialogButtonPanelItem* Find(DialogButtonPanelItemList * items, int kind) {
        if (items == nullptr) {
            return nullptr;
        }
        // Uses find instead of the index operator, which would insert an entry for a missing kind.
        // Callers treat null as "leave this control out".
        const auto it = items->find(kind);
        return it == items->end() ? nullptr : it->second;
    }

}  // namespace

DialogButtonPanel::DialogButtonPanel(wxWindow* parent, DialogButtonPanelItemList* items, int style)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER) {
    SetBackgroundColour(wxColour(50, 50, 50));
    _paletteRow = (style & PaletteRow) != 0;
    // Copied at construction, so the layout built here and the later painting agree on the form of
    // the row.
    _editorForm = _editorRow;
    SetupFont();
    const bool tightPrevNext = _paletteRow || _editorForm;
    const int prevNextGap = tightPrevNext ? 4 : 24;
    // Bits 1 and 2 of the style both select the mini strip, but only bit 1 selects mini buttons.
    // If both are set, bit 1 also decides the padding, 8 above and below instead of 3.
    const bool mini = (style & 1) || (style & 2);
    const auto type = (style & 1) ? DialogButton::DlgBtnMini : DialogButton::DlgBtnStd;
    const int top = (style & 1) ? 8 : ((style & 2) ? 3 : 5);
    const int bottom = (style & 1) ? 8 : ((style & 2) ? 3 : 6);
    _background = Strip(mini);
    const int h = _background.GetHeight();
    // Equal minimum and maximum heights fix the height, while -1 leaves the width free to follow
    // the parent.
    SetMinSize(wxSize(-1, h));
    SetMaxSize(wxSize(-1, h));

    using Item = DialogButtonPanelItem;
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Returns null when the item is missing. The name given here is the window name that
    // UpdateButton and EnableButton search for, so renaming one means changing their callers too.
    // The panel owns the button as its parent. Controls are created in reading order because Tab
    // follows the order of creation.
    const auto button = [&](int kind, const char* name, DialogButton::ButtonType t) {
        const Item* item = Find(items, kind);
        if (item == nullptr) {
            return static_cast<DialogButton*>(nullptr);
        }
        return new DialogButton(this, item->id, item->label, item->toolTip, t, wxDefaultPosition,
                                wxDefaultSize, 0, name);
    };
    // The row may sit on a frame too: a checked cast, not wxDynamicCast (which first
    // static-casts its argument to the target type).
    auto* dialog = dynamic_cast<wxDialog*>(parent);

    if (DialogButton* help = button(Item::Help, "Help", type)) {
        row->Add(help, 0, wxEXPAND | wxLEFT, 4);
    }
    if (DialogButton* prefs = button(Item::Prefs, "Prefs", type)) {
        row->Add(prefs, 0, wxEXPAND | wxRIGHT, 4);
    }
    if (const Item* item = Find(items, Item::NotAgain)) {
        // Kept in a field because OnOK reads its state when the dialog is confirmed.
        _checkBox = new CheckBox(this, item->id, item->label, false, wxDefaultPosition,
                                 wxDefaultSize, _paletteRow ? CheckBox::MultiLine : 0);
        row->Add(_checkBox, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 11);
    }
    if (Find(items, Item::Prev) != nullptr || Find(items, Item::Next) != nullptr) {
        // Together with the stretch spacer after this block, this keeps the Prev and Next group
        // between the left and right buttons, with the free space shared equally on both sides.
        row->AddStretchSpacer(1);
        // In the editor form the controls go straight into the row; otherwise they get a sizer of
        // their own, which is wrapped below.
        auto* inner = _editorForm ? row : new wxBoxSizer(wxHORIZONTAL);
        _prevButton = button(Item::Prev, "Prev", DialogButton::DlgBtnStd);
        if (_prevButton != nullptr) {
            inner->Add(_prevButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, prevNextGap);
        }
        if (const Item* text = Find(items, Item::PrevNextText)) {
            _prevNextText = text->label;
            int w = 0;
            int th = 0;
            GetTextExtent(_prevNextText, &w, &th);
            _markerWidth = w + 4;
            // An empty placeholder that takes part in the layout. Render reads its position to
            // know where to draw the text. Its width is set from the first text and is not changed
            // by UpdatePrevNext.
            _prevNextMarker = new SizerPosition(this, wxSize(w + 4, th), true);
            inner->Add(_prevNextMarker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, w + prevNextGap);
        }
        _nextButton = button(Item::Next, "Next", DialogButton::DlgBtnStd);
        if (_nextButton != nullptr) {
            inner->Add(_nextButton, 0, wxALIGN_CENTER_VERTICAL);
        }
        if (inner != row) {
            auto* block = new wxBoxSizer(wxVERTICAL);
            block->Add(inner, 1, wxEXPAND);
            // A spacer of no height, as wide as the group is now with everything shown. Hidden
            // controls drop out of a sizer's minimum size, so without it the neighbours would
            // shift when ShowPrevNext hides the buttons.
            block->Add(inner->GetMinSize().x, 0);
            row->Add(block);
        }
    }
    row->AddStretchSpacer(1);
    DialogButton* brush = button(Item::Brush, "Brush", type);
    if (brush != nullptr) {
        // The lookup cannot return null here, since the button exists only if its item was found.
        brush->Enable(Find(items, Item::Brush)->enabled);
        row->Add(brush, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
        // The separator is drawn only if there is a Cancel and OK pair to separate the Brush
        // button from.
        if (Find(items, Item::Cancel) != nullptr && Find(items, Item::OK) != nullptr) {
            auto* line = new Separator(this, wxID_ANY, wxVERTICAL, Separator::StyleDark);
            row->Add(line, 0, wxEXPAND | wxALL, 2);
        }
    }
    DialogButton* cancel = button(Item::Cancel, "Cancel", type);
    if (cancel != nullptr) {
        row->Add(cancel, 0, wxEXPAND | wxLEFT, 4);
    }
    DialogButton* ok = button(Item::OK, "OK", type);
    if (ok != nullptr) {
        row->Add(ok, 0, wxEXPAND | wxRIGHT, 4);
        // Null when the parent is not a dialog, for example a frame; then there is no default item
        // to set.
        if (dialog != nullptr) {
            dialog->SetDefaultItem(ok);
        }
        ok->Enable(Find(items, Item::OK)->enabled);
    }
    DialogButton* yes = button(Item::Yes, "Yes", type);
    if (yes != nullptr) {
        // The DialogButton constructor turns focus pictures on only for wxID_OK, so a Yes button
        // needs them set here. If a row has both OK and Yes, Yes is set last and becomes the
        // default item.
        yes->SetVisualFocusMode(true);
        row->Add(yes, 0, wxEXPAND | wxLEFT, 4);
        if (dialog != nullptr) {
            dialog->SetDefaultItem(yes);
        }
        yes->Enable(Find(items, Item::Yes)->enabled);
    }
    DialogButton* no = button(Item::No, "No", type);
    if (no != nullptr) {
        row->Add(no, 0, wxEXPAND | wxRIGHT, 4);
    }
    if (DialogButton* close = button(Item::Close, "Close", type)) {
        row->Add(close, 0, wxEXPAND | wxLEFT, 4);
    }

    // Finds the widest of these buttons, so that the main pair gets one width. With best widths of
    // 80 and 94, both become 94.
    int common = 0;
    for (DialogButton* b : {brush, cancel, ok, yes, no}) {
        if (b != nullptr) {
            common = std::max(common, b->GetBestSize().x);
        }
    }
    // Yes and No take precedence over OK and Cancel; where both pairs exist, OK and Cancel keep
    // their own widths though they were measured above. Help, Prefs, Prev, Next and Close are not
    // evened out.
    for (DialogButton* b : {brush, yes != nullptr ? yes : ok, no != nullptr ? no : cancel}) {
        if (b != nullptr) {
            b->SetMinSize(wxSize(common, -1));
            b->SetMaxSize(wxSize(common, -1));
        }
    }

    auto* column = new wxBoxSizer(wxVERTICAL);
    // The row sits between fixed spacers at the top and bottom. The size grip is added outside
    // this column, so the padding does not lift it off the bottom edge.
    column->Add(0, top, 0, wxEXPAND);
    column->Add(row, 0, wxEXPAND);
    column->Add(0, bottom, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(column, 1, wxEXPAND);
    if (const Item* grip = Find(items, Item::SizeGrip)) {
        // Last in the row, so at the right; a horizontal row takes only the
        // vertical alignment.
        outer->Add(new SizeButton(this, grip->id, parent, SizeButton::SizeButtonDark), 0,
                   wxALIGN_BOTTOM);
    }
    SetSizer(outer);
}

void DialogButtonPanel::SetupFont() {
    _panelFont = ArialFont(GetFont(), 13);
}

bool DialogButtonPanel::PrevNextUsable() const {
    // The palette and editor forms need both buttons before the group may be changed. Other rows
    // always pass, even with a button missing, so the callers still test each pointer.
    return !(_paletteRow || _editorForm) || (_prevButton != nullptr && _nextButton != nullptr);
}

void DialogButtonPanel::ShowPrevNext(bool show) {
    if (!PrevNextUsable()) {
        return;
    }
    // Render checks this flag as well, so the text disappears together with the buttons.
    _prevNextVisible = show;
    for (DialogButton* b : {_prevButton, _nextButton}) {
        if (b != nullptr) {
            b->Show(show);
        }
    }
    Layout();
}

void DialogButtonPanel::UpdatePrevNext(bool enablePrev, bool enableNext, const wxString& text) {
    if (!PrevNextUsable()) {
        return;
    }
    if (_prevButton != nullptr) {
        _prevButton->Enable(enablePrev);
    }
    if (_nextButton != nullptr) {
        _nextButton->Enable(enableNext);
    }
    // Only stored and painted: in a row built without a PrevNextText item there is no placeholder,
    // and the text does not appear.
    _prevNextText = text;
    Refresh();
}

void DialogButtonPanel::UpdateButton(const wxString& name, const wxString& label,
                                     const wxString& toolTip, bool enable) {
    // The search is limited to this panel and its children, so a control of the same name
    // elsewhere is not touched. If nothing is found, the call does nothing.
    wxWindow* control = wxWindow::FindWindowByName(name, this);
    if (control == nullptr) {
        return;
    }
    // SetLabel is virtual, so a DialogButton renders its label bitmap again here.
    control->SetLabel(label);
    control->SetToolTip(toolTip);
    control->Enable(enable);
}

void DialogButtonPanel::EnableButton(const wxString& name, bool enable) {
    if (wxWindow* control = wxWindow::FindWindowByName(name, this)) {
        control->Enable(enable);
    }
}

void DialogButtonPanel::Render(wxDC& dc) {
    // The strip comes first because it covers the full width and would paint over the text.
    PaintStrip(dc, _background, GetSize().x, false);
    if (!_prevNextText.empty() && _prevNextVisible && _prevNextMarker != nullptr) {
        dc.SetFont(_editorForm ? _panelFont : GetFont());
        dc.SetTextForeground(wxColour(152, 152, 152));
        wxCoord t = 0;
        dc.GetTextExtent(_prevNextText, &t, nullptr);
        const wxPoint m = _prevNextMarker->GetPosition();
        // Centres the current text on the placeholder. With a marker 44 wide and a text 30 wide it
        // starts 7 pixels in; a text wider than the marker sticks out equally on both sides.
        dc.DrawText(_prevNextText, m.x + (_markerWidth - t) / 2, m.y);
    }
}

void DialogButtonPanel::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    Render(dc);
}

void DialogButtonPanel::OnOK(wxCommandEvent& event) {
    if (_checkBox != nullptr && _checkBox->IsChecked()) {
        // Skip lets the event travel on, and handlers further up then see kNotAgainResult instead
        // of the OK or Yes id. The id therefore has to be changed before this handler returns.
        event.SetId(kNotAgainResult);
    }
    event.Skip();
}
