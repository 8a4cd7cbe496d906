// The product sections of the palette window: filter pages, their grids and the buttons'
// registry entries.
#include <wx/sizer.h>

#include "classic/panels/SWFilterButton.h"
#include "plugin/stenway/controls/FilterBtnPanel.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/src/ProductSectionLayout.h"
#include "plugin/stenway/src/Stenway.h"

using namespace ProductSectionLayout;

wxWindow* Stenway::CreateProductSection(wxWindow* parent, std::int32_t productIndex,
                                        std::int32_t filterCount) {
    PaletteProduct& product = _table.products[productIndex];
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const std::size_t pageCount = product.tabCaptions.size();
    struct Page {
        FilterBtnPanel* window;
        std::int32_t columns;
        std::vector<BaseButton*> buttons;
    };
    std::vector<Page> pages;
    for (std::size_t t = 0; t < pageCount; ++t) {
        pages.push_back(
            {new FilterBtnPanel(panel, wxWindow::NewControlId()), PageColumns(product, t), {}});
    }
    // Favourites pages are not kept by this palette: their pages stay empty.
    product.favouritesCount = 0;

    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 13));
    const auto start = static_cast<std::int32_t>(_buttons.size());
    std::int32_t f = 0;
    for (std::size_t g = 0; g < pageCount && g < product.tabFilterCounts.size(); ++g) {
        for (std::int32_t k = 0; k < product.tabFilterCounts[g] && f < filterCount; ++k, ++f) {
            const int id = wxWindow::NewControlId();
            auto* button = new SWFilterButton(pages[g].window, id,
                                              wxString::FromUTF8(product.filters[f].name));
            button->SetFont(font);
            _buttonMap[id] = {productIndex, f, start + f, -1, std::wstring()};
            _buttons.push_back(button);
            button->Bind(wxEVT_BUTTON, &Stenway::OnFilterButton, this);
            pages[g].buttons.push_back(button);
        }
    }
    for (Page& page : pages) {
        const auto filters = static_cast<std::int32_t>(page.buttons.size());
        auto* grid = new wxGridSizer(0, page.columns, 0, 0);
        for (std::int32_t r = 0; r < Rows(filters, page.columns); ++r) {
            for (std::int32_t c = 0; c < page.columns; ++c) {
                const std::int32_t i = FilterInCell(filters, page.columns, r, c);
                if (i >= 0) {
                    grid->Add(page.buttons[i], 0, wxEXPAND, 0);
                } else if (page.columns > 1) {
                    grid->Add(0, 0);
                }
            }
        }
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(grid, 1, wxEXPAND | wxALL, 1);
        page.window->SetSizer(column);
    }
    if (pageCount <= 1) {
        if (!pages.empty()) {
            sizer->Add(pages[0].window, 1, wxEXPAND, 0);
        }
    } else {
        auto* notebook = new NotebookPanelSW(panel, wxID_ANY);
        for (std::size_t t = 0; t < pageCount; ++t) {
            if (product.tabCaptions[t].empty()) {
                sizer->Add(pages[t].window, 0, wxEXPAND, 0);
                sizer->Add(5, 5);
            } else {
                notebook->AddPage(pages[t].window, wxString::FromUTF8(product.tabCaptions[t]),
                                  true);
            }
        }
        notebook->SelectPage(0);
        sizer->Add(notebook, 1, wxEXPAND, 0);
    }
    panel->SetSizer(sizer);
    return panel;
}
