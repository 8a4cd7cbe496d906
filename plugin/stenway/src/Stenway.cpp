/*
 * Runs the palette window: one foldable section per product, a tools panel below them, and a
 * three-step cycle of choosing a filter, running it and brushing its result. A click on a filter
 * button sets _selection, calls the host operations and then moves on through SetMode, which
 * enables buttons and tools to match; Discard or Apply leads back to the start. _buttons lists the
 * buttons product by product, filters before favourites, and _buttonMap finds a button's details
 * by window id. SetMode reads _selection, so the selection must be set first. While the palette is
 * shown, RunWhileShown can hold a nested event loop, which GiveBackTime ends on closing or
 * iconizing.
 */
#include "plugin/stenway/src/Stenway.h"

#include <cstdio>

#include <wx/dc.h>
#include <wx/sizer.h>

#include "classic/panels/FoldPanel.h"
#include "classic/panels/IconButtons.h"
#include "classic/panels/Notebook.h"
#include "classic/panels/SizeButton.h"
#include "classic/panels/TextualButton.h"
#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/controls/MessageDialogSW.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/controls/SWCtrlButton.h"
#include "plugin/stenway/src/AboutBox.h"
#include "plugin/stenway/src/PalettePreferences.h"
#include "plugin/stenway/src/PaletteText.h"
#include "plugin/stenway/src/ProductSectionLayout.h"
#include "plugin/stenway/src/SettingsDialog.h"

namespace {

// The six tools take the ids 1000 to 1005 in the order of kTools, so the settings command starts
// right after them. A seventh tool would collide with it.
constexpr int kFirstTool = 1000;  // Paint, Erase, Fill, Clear, Discard, Apply
constexpr int kSettingsCommand = 1006;

struct Hint {
    const char* key;
    const char* fallback;
};
const Hint kSelectFilterHint = {"@StnTool.Hints.SelectFilter", "Choose a filter."};
// SetMode puts the filter's name in place of "%s".
const Hint kFilterSelectedHint = {"@StnTool.Hints.FilterSelected", "%s is running."};
const Hint kBrushHint = {"@StnTool.Hints.Brush",
                         "Paint the effect in where you want it, then Apply it."};

struct ToolInfo {
    const char* key;
    const char* fallback;
    TextualButton::TxtBtnStyle style;
    Hint hint;
};
// The order is fixed: OnTool uses the id minus kFirstTool as the index here, treats 0 to 3 as
// brush tools, 4 as Discard and 5 as Apply. "%n" in a hint marks a line break that OnTool fills
// in.
const ToolInfo kTools[] = {
    {"@StnTool.Buttons.Paint.Label",
     "Paint",
     TextualButton::TxtBtnSWAction,
     {"@StnTool.Hints.Paint", "Paint brings the effect in."}},
    {"@StnTool.Buttons.Erase.Label",
     "Erase",
     TextualButton::TxtBtnSWAction,
     {"@StnTool.Hints.Erase", "Erase takes the effect away."}},
    {"@StnTool.Buttons.Fill.Label",
     "Fill",
     TextualButton::TxtBtnSWAction,
     {"@StnTool.Hints.Fill",
      "The effect covers the whole layer.%nErase it where it is not wanted."}},
    {"@StnTool.Buttons.Clear.Label",
     "Clear",
     TextualButton::TxtBtnSWAction,
     {"@StnTool.Hints.Clear", "The effect is hidden everywhere."}},
    {"@StnTool.Buttons.Discard.Label",
     "Discard",
     TextualButton::TxtBtnSWDialog,
     {"@StnTool.Hints.Discard", "The effect was discarded."}},
    {"@StnTool.Buttons.Apply.Label",
     "Apply",
     TextualButton::TxtBtnSWDialog,
     {"@StnTool.Hints.Apply", "The effect was applied."}},
};

// The settings button's icon: three short black rows on the transparent blue key.
const char* const kSettingsIcon[] = {
    "8 9 2 1",  "  c #0000FF", "x c #000000", "        ", "        ", "x xxxx  ",
    "        ", "x xx    ",    "        ",    "x xxxx x", "        ", "        ",
};

wxFont pixelFont(const wxFont& base, int height, bool bold = false) {
    wxFont font = base;
    // A width of 0 lets the font pick the width that suits the height.
    font.SetPixelSize(wxSize(0, height));
    if (bold) {
        font.SetWeight(wxFONTWEIGHT_BOLD);
    }
    return font;
}

}  // namespace

Stenway::Stenway(wxWindow* parent, const PaletteHostOperations& operations,
                 const ProductTable& table)
    : _operations(operations), _table(table) {
    int x = 0, y = 0, width = 0, height = 0;
    // Read before Create, which needs the position and size. The temporary owning the preferences
    // lives to the end of this statement, so the raw pointer stays valid during the call.
    ReadPosition(OpenPalettePreferences().get(), "", wxSize(150, 50), 200, 350, &x, &y, &width,
                 &height);
    Create(parent, wxID_ANY, stenway::DialogBase::LogoSmall(), "Stenway", TypePalette,
           wxPoint(x, y), wxSize(width, height), wxSTAY_ON_TOP);
    // Matches the order of the settings dialog's Apply choices: 0 merges into the current layer, 1
    // makes a separate layer.
    _applyAsLayer = Palette().setting("Apply", 1) != 0;
    const wxFont font = pixelFont(GetFont(), 13);

    auto* settings =
        new SWCtrlButton(this, kSettingsCommand,
                         PaletteText("@StnTool.Buttons.Settings.Label", "Settings"), kSettingsIcon);
    settings->SetFont(font);
    auto* grip = new SizeButton(this, wxID_ANY, this, SizeButton::SizeButtonLight);
    _sections = new FoldPanel(this, FoldPanelPalette, false);
    // Japanese text uses 11 pixels instead of 13. The window's font must change before
    // CreateToolsPanel, which derives the title's font from it; the settings button already has
    // its own font and is set again.
    if (Translation::GetLanguage() == "ja") {
        SetFont(pixelFont(GetFont(), 11));
        settings->SetFont(pixelFont(GetFont(), 11));
    }
    // Sections follow the table's order, the same order in which ProductStart adds up button
    // positions.
    for (std::int32_t p = 0; p < _table.count(); ++p) {
        wxWindow* section = CreateProductSection(_sections, p, _table.filterCounts[p]);
        _sections->AddContent(wxString::FromUTF8(_table.products[p].caption), section, true, 10, 8,
                              8, 5, nullptr, nullptr, false, false, false, "", "", "");
    }
    // The tools come last, so that scrolling to the bottom in Brush mode brings them into view.
    _toolsPanel = CreateToolsPanel(_sections);
    _sections->AddContent(PaletteText("@StnTool.Sections.Tools.Label", "Tools"), _toolsPanel, true,
                          16, 19, 14, 11, nullptr, nullptr, false, false, false, "", "", "");

    auto* bar = new wxBoxSizer(wxHORIZONTAL);
    bar->Add(settings, 0, 0, 0);
    bar->Add(0, 0, 1, wxEXPAND, 0);
    bar->Add(grip, 0, 0, 0);
    auto* middle = new wxBoxSizer(wxVERTICAL);
    middle->Add(_sections, 1, wxEXPAND, 0);
    middle->Add(0, 1, 0, wxEXPAND, 0);
    middle->Add(bar, 0, wxEXPAND, 0);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    // The 2-pixel margins on all four sides keep the contents off the two-line frame that
    // DrawClientArea paints.
    outer->Add(2, 0);
    outer->Add(middle, 1, wxEXPAND, 0);
    outer->Add(2, 0);
    _content = new wxBoxSizer(wxVERTICAL);
    _content->Add(0, 2);
    _content->Add(outer, 1, wxEXPAND, 0);
    _content->Add(0, 2);
    SetSizer(_content);
    Layout();

    Bind(wxEVT_BUTTON, &Stenway::OnIconize, this, kIconizeButton);
    Bind(wxEVT_BUTTON, &Stenway::OnRestore, this, kRestoreButton);
    Bind(wxEVT_BUTTON, &Stenway::OnCloseButton, this, wxID_CANCEL);
    // One handler serves the whole id range, Paint to Apply.
    Bind(wxEVT_BUTTON, &Stenway::OnTool, this, kFirstTool, kFirstTool + 5);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &Stenway::OnPageChanged, this);
    Bind(wxEVT_BUTTON, &Stenway::OnSettings, this, kSettingsCommand);
    Bind(wxEVT_BUTTON, &Stenway::OnAbout, this, kAboutCommand);

    // Needs the sections, the tools panel, the hint and the tool buttons to exist already, so it
    // cannot move further up.
    SetMode(SelectFilter);
    _barHeight = bar->GetMinSize().y;
    // Room for the scroll bar is always counted in, so that its appearance does not squeeze the
    // contents. DoSetSize reads this value, hence it is set before the SetSize below.
    _minimumWidth = GetSizer()->GetMinSize().x + _sections->GetScrollBarWidth();
    const wxSize client = GetClientSize();
    SetSize(std::max(client.x, _minimumWidth), client.y);
    // The floating level of the host's palettes: wxSTAY_ON_TOP asks for the "above" state.
}

// Saves the position while the window still exists. The two containers are only emptied here; the
// buttons are child windows, which wxWidgets deletes itself.
Stenway::~Stenway() {
    const std::unique_ptr<wxFileConfig> preferences = OpenPalettePreferences();
    SavePosition(preferences.get(), "");
    FlushPalettePreferences(*preferences);
    _buttons.clear();
    _buttonMap.clear();
}

wxWindow* Stenway::CreateToolsPanel(wxWindow* parent) {
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* title = new wxStaticText(panel, wxID_ANY, PaletteText("@StnTool.Hints.Title", "Hint"),
                                   wxDefaultPosition, wxDefaultSize, 0, "staticText");
    title->SetForegroundColour(*wxBLACK);
    title->SetFont(pixelFont(GetFont(), GetFont().GetPixelSize().y, true));
    // Without automatic resizing the label keeps the width its sizer gave it, which is the width
    // UpdateTexts wraps to.
    _hint = new wxStaticText(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE, "staticText");
    _hint->SetForegroundColour(wxColour(1, 1, 1));
    for (int i = 0; i < 6; ++i) {
        _tools[i] =
            new TextualButton(panel, kFirstTool + i, PaletteText(kTools[i].key, kTools[i].fallback),
                              wxString(), kTools[i].style);
        _tools[i]->SetName("TxtBtn");
    }
    _tools[5]->SetVisualFocusMode(true);
    // Makes Apply the button that the Enter key presses.
    SetDefaultItem(_tools[5]);
    auto* grid = new wxGridSizer(2, 2, 2, 2);
    // Paint and Erase fill the first grid row, Fill and Clear the second; Discard and Apply go to
    // the right of the row below.
    for (int i = 0; i < 4; ++i) {
        grid->Add(_tools[i], 1, wxEXPAND, 0);
    }
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(0, 0, 1, wxEXPAND, 0);
    row->Add(_tools[4], 0, 0, 0);
    row->Add(_tools[5], 0, 0, 0);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(title, 0, 0, 0);
    sizer->Add(_hint, 0, wxEXPAND | wxBOTTOM, 24);
    sizer->Add(grid, 0, wxEXPAND | wxTOP | wxBOTTOM, 3);
    sizer->Add(0, 13, 0, wxEXPAND, 0);
    sizer->Add(row, 0, wxEXPAND, 0);
    panel->SetSizer(sizer);
    return panel;
}

// Gives the index in _buttons of a product's first button. If product 0 has 16 filters and 2
// favourites, product 1 starts at 18. A negative product gives 0.
std::int32_t Stenway::ProductStart(std::int32_t product) const {
    std::int32_t start = 0;
    for (std::int32_t p = 0; p < product && p < _table.count(); ++p) {
        start += _table.filterCounts[p] + _table.products[p].favouritesCount;
    }
    return start;
}

void Stenway::DoSetSize(int x, int y, int width, int height, int sizeFlags) {
    // A width of -1 means "leave as is", so a pure move passes through unclamped. Otherwise both
    // sides are raised to their minimum: with _minimumWidth 180 and contents 160 wide, a request
    // for 100 becomes 180. The sizer is still missing while the window is being created, hence the
    // other source for the minimum.
    if (width != -1) {
        const wxSize content = GetSizer() ? GetSizer()->GetMinSize() : GetMinSize();
        width = std::max({width, content.x, _minimumWidth});
        height = std::max(height, content.y + 20);
    } else if (height < -1) {
        return;
    }
    stenway::DialogBase::DoSetSize(x, y, width, height, sizeFlags);
}

void Stenway::DrawClientArea(wxDC& dc, const wxRect& r) {
    if (IsIconized()) {
        return;
    }
    // Painted from the outside in, with b the height of the bottom bar. For h = 100 and b = 20 the
    // bar covers rows 78 to 97, its dividing line is row 77, the white edge row 98 and the frame
    // row 99.
    const int x = r.x, y = r.y, w = r.width, h = r.height, b = _barHeight;
    dc.SetPen(*wxTRANSPARENT_PEN);
    const auto fill = [&](const wxColour& colour, std::initializer_list<wxRect> rects) {
        dc.SetBrush(wxBrush(colour));
        for (const wxRect& rect : rects) {
            dc.DrawRectangle(rect);
        }
    };
    fill(wxColour(128, 128, 128),
         {{x, y, w, 1}, {x, y + h - 1, w, 1}, {x, y + 1, 1, h - 2}, {x + w - 1, y + 1, 1, h - 2}});
    fill(wxColour(196, 196, 196), {{x + 1, y + 1, w - 3, 1}, {x + 1, y + 2, 1, h - 3}});
    fill(*wxWHITE, {{x + 2, y + h - 2, w - 3, 1}, {x + w - 2, y + 1, 1, h - 3}});
    fill(wxColour(190, 190, 189), {{x + 2, y + h - 3 - b, w - 4, 1}});
    fill(wxColour(226, 226, 225), {{x + 2, y + h - 2 - b, w - 4, b}});
}

// Puts the hint and the notes on screen, wrapped to the current width. Does nothing until the
// sections and the hint exist.
void Stenway::UpdateTexts() {
    if (!_sections || !_hint) {
        return;
    }
    const auto put = [](wxStaticText* text, const wxString& label) {
        if (!text) {
            return;
        }
        // Wrap writes line breaks into the label, so each call starts again from the unwrapped
        // text.
        text->SetLabel(label);
        text->Wrap(text->GetClientSize().x);
        if (text->GetContainingSizer()) {
            text->GetContainingSizer()->Layout();
        }
    };
    // Wrapping changes the height, which can bring or remove the scroll bar and so change the
    // width just wrapped to. A second pass then wraps again; stopping at two keeps the bar from
    // flipping on and off forever.
    for (int pass = 0; pass < 2; ++pass) {
        const bool scrollBar = _sections->HasScrollbar();
        put(_hint, _hintText);
        put(_favouriteFiltersNote,
            PaletteText("@StnTool.Sections.QBY4.NoFavFiltersNote", "No favourite filters yet."));
        put(_favouriteStylesNote,
            PaletteText("@StnTool.Sections.QBY4.NoFavStylesNote", "No favourite styles yet."));
        _sections->UpdateVirtualSize();
        if (_sections->HasScrollbar() == scrollBar) {
            break;
        }
    }
    Layout();
}

// Only stores the text, so that callers can fill in placeholders before UpdateTexts shows it.
void Stenway::SetHint(const char* key, const char* fallback) {
    _hintText = PaletteText(key, fallback);
}

// Moves the palette to one of its three modes and ignores any other value. Outside SelectFilter,
// only the buttons belonging to _selection stay enabled.
void Stenway::SetMode(int mode) {
    if (mode != SelectFilter && mode != FilterSelected && mode != Brush) {
        return;
    }
    const std::int32_t start = ProductStart(_selection.product);
    // A filter can have two buttons, its own and a favourite after the product's filters. With
    // start 18, filter 3, 16 filters and favourite 1 these are positions 21 and 18 + 16 + 1 = 35.
    // The product test comes first because it guards the index into filterCounts.
    const auto chosen = [&](std::size_t i) {
        return _selection.product >= 0 &&
               (static_cast<std::int32_t>(i) == start + _selection.filter ||
                (_selection.favourite != -1 &&
                 static_cast<std::int32_t>(i) ==
                     start + _table.filterCounts[_selection.product] + _selection.favourite));
    };
    if (mode == SelectFilter) {
        SetHint(kSelectFilterHint.key, kSelectFilterHint.fallback);
        UpdateTexts();
        for (BaseButton* button : _buttons) {
            button->SetState(false);
            button->Enable(true);
        }
        if (_mode != FilterSelected) {
            for (TextualButton* tool : _tools) {
                tool->Enable(false);
            }
        }
        _sections->SetState(_toolsPanel, false);
    } else {
        if (mode == FilterSelected) {
            SetHint(kFilterSelectedHint.key, kFilterSelectedHint.fallback);
            const PaletteProduct* product =
                _selection.product >= 0 ? &_table.products[_selection.product] : nullptr;
            // The name goes in before UpdateTexts, so that the hint is wrapped at its final
            // length.
            if (product && _selection.filter >= 0 &&
                _selection.filter < static_cast<std::int32_t>(product->filters.size())) {
                _hintText.Replace("%s",
                                  wxString::FromUTF8(product->filters[_selection.filter].name));
            }
            UpdateTexts();
            _sections->ScrollToTop();
        } else {
            SetHint(kBrushHint.key, kBrushHint.fallback);
            UpdateTexts();
            _sections->ScrollToBottom();
        }
        for (std::size_t i = 0; i < _buttons.size(); ++i) {
            if (chosen(i)) {
                _buttons[i]->Enable(true);
                _buttons[i]->SetState(true);
            } else {
                _buttons[i]->Enable(false);
            }
        }
        SwitchPage(_selection.product);
        if (mode == Brush) {
            for (TextualButton* tool : _tools) {
                tool->Enable(true);
            }
        }
        _sections->SetState(_toolsPanel, mode == Brush);
    }
    _sections->UpdateVirtualSize();
    // The tools panel's state has just been set and the virtual size updated, so the bottom may
    // have moved since the scroll above.
    if (mode == Brush) {
        _sections->ScrollToBottom();
    }
    // Stored last, because the SelectFilter branch still needs the previous mode.
    _mode = mode;
}

// Brings the page with the chosen button forward, for products that have favourites pages; all
// others are left alone.
void Stenway::SwitchPage(std::int32_t p) {
    if (p < 0 || p >= _table.count() || _sectionWindows[p].favouritesPages == 0 ||
        !_sectionWindows[p].notebook) {
        return;
    }
    NotebookPanelSW* notebook = _sectionWindows[p].notebook;
    const auto last = static_cast<int>(_table.products[p].tabCaptions.size()) - 1;
    const int shown = notebook->GetSelectedPage();
    // Filter 20 is on page 20 / 16 = 1. Whoever is already on that page or on the last one, which
    // holds favourites, is not moved.
    const int page = _selection.filter / ProductSectionLayout::kFiltersPerPage;
    if (shown == last || shown == page) {
        return;
    }
    const int wanted = _selection.favourite == -1 ? page : last;
    if (wanted < notebook->GetNotebook()->GetPageCount()) {
        notebook->SelectPage(wanted);
    }
}

// Takes a position in _buttons and goes straight to Brush without running a filter. A position
// outside the list changes nothing.
void Stenway::SelectButton(std::int32_t position) {
    if (position < 0 || position >= static_cast<std::int32_t>(_buttons.size())) {
        return;
    }
    const auto found = _buttonMap.find(_buttons[position]->GetId());
    if (found != _buttonMap.end()) {
        _selection = found->second;
    }
    SetMode(Brush);
}

void Stenway::ShowError(const std::string& text) {
    // A text starting with "@" is a translation key, shown with the English fallback given here;
    // any other text is shown as it stands.
    const wxString message =
        text.rfind('@', 0) == 0
            ? PaletteText(text, "Selective editing is on: Discard or Apply ends it.")
            : wxString::FromUTF8(text);
    // The cast is needed because utf8_str returns a buffer object, which cannot go through a
    // variable argument list as a string.
    std::fprintf(stderr, "Stenway: %s\n", static_cast<const char*>(message.utf8_str()));
    stenway::MessageDialogSW notice(this, message, 0);
    notice.ShowModal();
}

void Stenway::Show() {
    // Iconizing hides the contents as well as the window, so they are restored before the window
    // is shown.
    if (IsIconized()) {
        wxCommandEvent restore(wxEVT_BUTTON, kRestoreButton);
        OnRestore(restore);
    }
    stenway::DialogBase::Show(true);
    Raise();
}

// Blocks in a nested event loop until GiveBackTime ends it, and returns at once if the palette is
// hidden. The loop lives on the stack, so _loop is valid only during Run and is cleared
// afterwards.
void Stenway::RunWhileShown() {
    wxGUIEventLoop loop;
    _loop = &loop;
    if (IsShown()) {
        loop.Run();
    }
    _loop = nullptr;
}

void Stenway::GiveBackTime() {
    if (_loop) {
        _loop->Exit();
    }
}

void Stenway::OnFilterButton(wxCommandEvent& event) {
    const auto found = _buttonMap.find(event.GetId());
    if (found == _buttonMap.end()) {
        return;
    }
    // In Brush mode only the chosen button and its twin take clicks: the filter runs again
    // over the brushing so far. Should that run come to nothing, the brushing goes on.
    const bool again = _mode == Brush;
    // Fetched before the new run starts, together with the old selection, so that a failed repeat
    // can go back to both.
    const BrushingRun earlier = again ? _operations.currentBrushing() : BrushingRun();
    const FilterButtonInfo chosen = _selection;
    _selection = found->second;
    if (_selection.position < 0 ||
        _selection.position >= static_cast<std::int32_t>(_buttons.size())) {
        SetMode(SelectFilter);
        return;
    }
    SetMode(FilterSelected);
    std::uint8_t started = 0;
    const wxString text(_selection.text);
    const int16 status = _operations.runProductFilter(_selection.product, _selection.filter, 0,
                                                      &started, std::string(text.utf8_str()));
    const std::int32_t product = _selection.product;
    // Runs whether or not the filter succeeded. The rebuild renumbers the favourite buttons, so
    // the selection is looked up again before SetMode relies on it.
    if (product >= 0 && product < _table.count() && _sectionWindows[product].favouritesPages) {
        RebuildFavourites(product);
        RetakeSelection();
    }
    if (again && status != 0) {
        _operations.resumeBrushing(earlier);
        _selection = chosen;
        // The earlier selection was copied before the rebuild, so its numbering has to be
        // refreshed too.
        RetakeSelection();
        SetMode(Brush);
        return;
    }
    if (status == 0 && started) {
        Show();
    }
    // Only the started flag decides here: a run that returns without starting brushing leads back
    // to choosing a filter.
    SetMode(started ? Brush : SelectFilter);
}

void Stenway::RetakeSelection() {
    // A rebuild of the favourites numbers their buttons afresh.
    if (_selection.position >= 0 &&
        _selection.position < static_cast<std::int32_t>(_buttons.size())) {
        // The position is kept and the details of the button now standing there are taken over. If
        // none is found, the selection stays as it was.
        if (const FilterButtonInfo* now = FindButton(_buttons[_selection.position]->GetId())) {
            _selection = *now;
        }
    }
}

void Stenway::OnTool(wxCommandEvent& event) {
    const int tool = event.GetId() - kFirstTool;
    if (_mode != Brush || tool < 0 || tool > 5) {
        return;
    }
    if (tool < 4) {
        // Drops a click that arrives while setBrushMode is still running.
        if (_toolBusy) {
            return;
        }
        _toolBusy = true;
        // The first argument is true for Paint and Clear, the second for Fill and Clear. Fill
        // therefore passes (false, true), sharing its first value with Erase, and Clear passes
        // (true, true), sharing it with Paint.
        _operations.setBrushMode(tool == 0 || tool == 3, tool >= 2);
        _toolBusy = false;
        SetHint(kTools[tool].hint.key, kTools[tool].hint.fallback);
        _hintText.Replace("%n", "\n");
        UpdateTexts();
        return;
    }
    if (tool == 4) {
        _operations.discardBrushing(true);
    } else {
        _operations.applyBrushing(true, _applyAsLayer);
    }
    // SetMode sets its own "choose a filter" hint, so the tool's hint must be set after it to
    // remain visible.
    SetMode(SelectFilter);
    SetHint(kTools[tool].hint.key, kTools[tool].hint.fallback);
    UpdateTexts();
}

void Stenway::OnCloseButton(wxCommandEvent&) {
    // Closing is refused during brushing, which must first end with Discard or Apply. Otherwise
    // the palette is only hidden, not destroyed, and the nested loop is let go.
    if (IsBrushing()) {
        ShowError("@StnTool.WarningsErrors.ErrorCloseHandling");
        return;
    }
    Hide();
    GiveBackTime();
}

void Stenway::OnIconize(wxCommandEvent&) {
    // Taken before the contents are hidden and the window shrinks, since OnRestore needs the full
    // height.
    _restoreSize = GetClientSize();
    _content->ShowItems(false);
    _btnIconize->Hide();
    _btnRestore->Show();
    Iconize(_restoreSize.x);
    // The host's document takes the time back while the palette is away.
    Hide();
    GiveBackTime();
}

void Stenway::OnRestore(wxCommandEvent&) {
    const int width = GetSize().x;
    _btnRestore->Hide();
    _btnIconize->Show();
    // Keeps the present width and brings back only the saved height: saved at 200 x 350 and now
    // 240 wide, it returns as 240 x 350, within the limits of DoSetSize.
    _restoreSize.x = width;
    DoSetSize(-1, -1, width, _restoreSize.y, 0);
    _content->ShowItems(true);
    Layout();
}

void Stenway::OnSettings(wxCommandEvent&) {
    stenway::SettingsDialog dialog(nullptr);
    if (dialog.ShowModal() == wxID_OK) {
        // OnTool uses this cached value, so a changed setting counts from the next Apply; Cancel
        // leaves it alone.
        _applyAsLayer = Palette().setting("Apply", 1) != 0;
    }
}

void Stenway::OnAbout(wxCommandEvent&) {
    AboutBox about(this, Palette().basic);
    about.ShowModal();
}

void Stenway::OnPageChanged(wxBookCtrlEvent& event) {
    // Lets the notebook's own handling go on. The texts are then wrapped again for the page now
    // showing.
    event.Skip();
    UpdateTexts();
}
