#include "plugin/stenway/src/Stenway.h"

#include <cstdio>

#include <wx/panel.h>

#include "common/libs/stdlib-classic/LanguageSDK/Translation.h"
#include "plugin/stenway/src/PaletteLayout.h"

using namespace PaletteLayout;

namespace {

constexpr int kFirstTool = 1000;  // Paint, Erase, Fill, Clear, Discard, Apply
constexpr int kCloseCommand = 5101;
constexpr int kIconizeCommand = 5205;
constexpr int kFirstFilterButton = 2000;

const char* const kToolKeys[] = {"Paint", "Erase", "Fill", "Clear", "Discard", "Apply"};

// A localised text; the fallback where the table holds none.
wxString text(const std::string& key, const char* fallback) {
    const wxString found = Translation::GetString(wxString::FromUTF8(key));
    return found.empty() || found == wxString::FromUTF8(key) ? wxString::FromUTF8(fallback) : found;
}

}  // namespace

Stenway::Stenway(const PaletteHostOperations& operations, const ProductTable& table)
    : wxFrame(nullptr, wxID_ANY, "Stenway", wxPoint(40, 40), wxDefaultSize,
              wxFRAME_NO_TASKBAR | wxFRAME_TOOL_WINDOW | wxSTAY_ON_TOP | wxBORDER_NONE),
      _operations(operations),
      _table(table) {
    auto* panel = new wxPanel(this);
    new wxStaticText(panel, wxID_ANY, "Stenway", wxPoint(6, 4));
    auto* close = new wxButton(panel, kCloseCommand, "x", wxPoint(kWidth - kCloseSize - 2, 2),
                               wxSize(kCloseSize, kCloseSize), wxBU_EXACTFIT);
    close->Bind(wxEVT_BUTTON, &Stenway::OnClose, this);
    auto* iconize =
        new wxButton(panel, kIconizeCommand, "_", wxPoint(kWidth - 2 * kCloseSize - 4, 2),
                     wxSize(kCloseSize, kCloseSize), wxBU_EXACTFIT);
    iconize->Bind(wxEVT_BUTTON, &Stenway::OnIconize, this);
    int row = 0;
    const auto rowRect = [&](int r) {
        return std::make_pair(wxPoint(4, kTitleHeight + r * kRowHeight + 2),
                              wxSize(kWidth - 8, kRowHeight - 4));
    };
    for (std::int32_t o = 0; o < _table.count(); ++o) {
        const PaletteProduct& product = _table.products[o];
        const auto [at, size] = rowRect(row++);
        new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(product.caption), at, size);
        std::int32_t filter = 0;
        for (std::size_t t = 0; t < product.tabFilterCounts.size(); ++t) {
            const std::string caption =
                t < product.tabCaptions.size() ? product.tabCaptions[t] : std::string();
            const auto [tabAt, tabSize] = rowRect(row++);
            new wxStaticText(panel, wxID_ANY, wxString::FromUTF8(caption), tabAt, tabSize);
            for (std::int32_t k = 0; k < product.tabFilterCounts[t]; ++k, ++filter) {
                const auto [buttonAt, buttonSize] = rowRect(row++);
                const int id = kFirstFilterButton + static_cast<int>(_filterButtons.size());
                auto* button =
                    new wxButton(panel, id, wxString::FromUTF8(product.filters[filter].name),
                                 buttonAt, buttonSize);
                button->Bind(wxEVT_BUTTON, &Stenway::OnFilter, this);
                _filterButtons.push_back(button);
                _buttonFilters.emplace_back(o, filter);
            }
        }
        // The product's favourite buttons follow its filters in the list; none are kept.
    }
    for (int i = 0; i < 6; ++i) {
        const auto [at, size] = rowRect(row++);
        auto* tool = new wxButton(panel, kFirstTool + i,
                                  text(std::string("@StnTool.Tools.") + kToolKeys[i], kToolKeys[i]),
                                  at, size);
        tool->Bind(wxEVT_BUTTON, &Stenway::OnTool, this);
        _tools.push_back(tool);
    }
    const auto [hintAt, hintSize] = rowRect(row++);
    _hint = new wxStaticText(panel, wxID_ANY, wxString(), hintAt, hintSize);
    SetClientSize(kWidth, kTitleHeight + row * kRowHeight);
    SetMode(SelectFilter);
}

void Stenway::Show() {
    wxFrame::Show(true);
    Raise();
}

void Stenway::SetMode(Mode mode) {
    _mode = mode;
    for (wxButton* button : _filterButtons) {
        button->Enable(mode == SelectFilter);
    }
    for (wxButton* tool : _tools) {
        tool->Enable(mode == Brushing);
    }
    _hint->SetLabel(mode == Brushing ? text("@StnTool.Hints.Brushing", "Paint the effect in")
                                     : text("@StnTool.Hints.SelectFilter", "Choose a filter"));
    // The title tells the mode, so that one watching the window sees when brushing starts.
    SetTitle(mode == Brushing ? "Stenway (brushing)" : "Stenway");
}

void Stenway::SelectButton(std::int32_t position) {
    _selected = position;
}

void Stenway::StartedBrushing(std::int32_t position) {
    SelectButton(position);
    SetMode(Brushing);
}

void Stenway::ShowError(const std::string& key) {
    const wxString message = text(key, "Selective editing is on: Discard or Apply ends it.");
    _hint->SetLabel(message);
    std::fprintf(stderr, "Stenway: %s\n", static_cast<const char*>(message.utf8_str()));
}

void Stenway::RunWhileShown() {
    wxGUIEventLoop loop;
    _loop = &loop;
    if (IsShown()) {
        loop.Run();
    }
    _loop = nullptr;
}

void Stenway::OnFilter(wxCommandEvent& event) {
    const std::size_t index = static_cast<std::size_t>(event.GetId() - kFirstFilterButton);
    if (index >= _buttonFilters.size() || _mode != SelectFilter) {
        return;
    }
    std::uint8_t started = 0;
    _operations.runProductFilter(_buttonFilters[index].first, _buttonFilters[index].second, 0,
                                 &started, std::string());
    if (started) {
        StartedBrushing(static_cast<std::int32_t>(index));
    }
}

void Stenway::OnTool(wxCommandEvent& event) {
    if (_mode != Brushing) {
        return;
    }
    switch (event.GetId() - kFirstTool) {
        case 0:
            _operations.setBrushMode(true, false);
            break;
        case 1:
            _operations.setBrushMode(false, false);
            break;
        case 2:
            _operations.setBrushMode(false, true);
            break;
        case 3:
            _operations.setBrushMode(true, true);
            break;
        case 4:
            _operations.discardBrushing(true);
            SetMode(SelectFilter);
            break;
        case 5:
            _operations.applyBrushing(true, Palette().setting("Apply", 0) != 0);
            SetMode(SelectFilter);
            break;
        default:
            break;
    }
}

void Stenway::GiveBackTime() {
    if (_loop) {
        _loop->Exit();
    }
}

void Stenway::OnClose(wxCommandEvent&) {
    if (_mode == Brushing) {
        ShowError("@StnTool.WarningsErrors.ErrorCloseHandling");
        return;
    }
    Hide();
    GiveBackTime();
}

void Stenway::OnIconize(wxCommandEvent&) {
    Hide();
    GiveBackTime();
}
