// The product sections of the palette window: filter pages, their grids and the buttons'
// registry entries.
#include <wx/sizer.h>

#include "classic/panels/SWFilterButton.h"
#include "plugin/stenway/controls/FilterBtnPanel.h"
#include "plugin/stenway/controls/NotebookPanelSW.h"
#include "plugin/stenway/src/ProductSectionLayout.h"
#include "plugin/stenway/src/Stenway.h"

using namespace ProductSectionLayout;

// The grid sizer takes its items row by row while the buttons run down the columns, so
// FilterInCell is asked cell by cell which button belongs there.
void Stenway::FillGrid(wxGridSizer* grid, const std::vector<BaseButton*>& buttons,
                       std::int32_t columns) {
    const auto count = static_cast<std::int32_t>(buttons.size());
    for (std::int32_t r = 0; r < Rows(count, columns); ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            const std::int32_t i = FilterInCell(count, columns, r, c);
            if (i >= 0) {
                grid->Add(buttons[i], 0, wxEXPAND, 0);
            } else if (columns > 1) {
                // The spacer holds the empty cell; without it the next button added would slide
                // into it.
                grid->Add(0, 0);
            }
        }
    }
}

// Must be called once per product in table order: the entry appended to _sectionWindows is later
// looked up by product index, and the product's button positions start at the current end of
// _buttons.
wxWindow* Stenway::CreateProductSection(wxWindow* parent, std::int32_t productIndex,
                                        std::int32_t filterCount) {
    PaletteProduct& product = _table.products[productIndex];
    auto* panel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const std::size_t pageCount = product.tabCaptions.size();
    SectionWindows& windows = _sectionWindows.emplace_back();
    windows.favouritesPages = FavouritesPages(product, filterCount);
    // The favourites pages are the last tabs: with 4 captions and 2 favourites pages, tabs 0 and 1
    // hold filters.
    const std::size_t filterPages = pageCount - windows.favouritesPages;
    struct Page {
        FilterBtnPanel* window;
        std::int32_t columns;
        std::vector<BaseButton*> buttons;
        wxGridSizer* grid;
        wxBoxSizer* column;
    };
    std::vector<Page> pages;
    for (std::size_t t = 0; t < pageCount; ++t) {
        // Favourites pages get 2 columns to match the 2 that MakeFavouriteButtons passes to
        // FillGrid.
        const std::int32_t columns = t < filterPages ? PageColumns(product, t) : 2;
        Page page{new FilterBtnPanel(panel, wxWindow::NewControlId()),
                  columns,
                  {},
                  new wxGridSizer(0, columns, 0, 0),
                  new wxBoxSizer(wxVERTICAL)};
        page.column->Add(page.grid, 1, wxEXPAND | wxALL, 1);
        page.window->SetSizer(page.column);
        pages.push_back(page);
    }
    for (std::int32_t n = 0; n < windows.favouritesPages; ++n) {
        const Page& page = pages[filterPages + n];
        // Kept beyond this call because MakeFavouriteButtons and RebuildFavourites refill these
        // grids.
        windows.pages[n] = {page.window, page.grid, page.column};
    }
    product.favouritesCount = 0;

    wxFont font = GetFont();
    font.SetPixelSize(wxSize(0, 13));
    const auto start = static_cast<std::int32_t>(_buttons.size());
    std::int32_t f = 0;
    // The index f runs on across the pages while k starts again on each. With 10 buttons already
    // present and pages of 3 and 2 filters, the second page's first filter has f = 3 and position
    // 13. Reaching filterCount ends the dealing even when the page counts add up to more.
    for (std::size_t g = 0; g < filterPages && g < product.tabFilterCounts.size(); ++g) {
        for (std::int32_t k = 0; k < product.tabFilterCounts[g] && f < filterCount; ++k, ++f) {
            const int id = wxWindow::NewControlId();
            auto* button = new SWFilterButton(pages[g].window, id,
                                              wxString::FromUTF8(product.filters[f].name));
            button->SetFont(font);
            _buttonMap[id] = {productIndex, f, start + f, -1, std::wstring()};
            _buttons.push_back(button);
            button->Bind(wxEVT_BUTTON, &Stenway::OnFilterButton, this);
            // Only a product with a single favourites page has its list edited by right click.
            if (windows.favouritesPages == 1) {
                button->EnableRightClicks(true);
                button->Bind(wxEVT_COMMAND_BUTTON_CLICKED_RIGHT, &Stenway::OnFavouriteToggle, this);
            }
            pages[g].buttons.push_back(button);
        }
    }
    for (std::size_t t = 0; t < filterPages; ++t) {
        FillGrid(pages[t].grid, pages[t].buttons, pages[t].columns);
    }
    // With one page or none there is no tab strip, and windows.notebook stays null.
    if (pageCount <= 1) {
        if (!pages.empty()) {
            sizer->Add(pages[0].window, 1, wxEXPAND, 0);
        }
    } else {
        windows.notebook = new NotebookPanelSW(panel, wxID_ANY);
        for (std::size_t t = 0; t < pageCount; ++t) {
            if (product.tabCaptions[t].empty()) {
                // A page without a caption gets no tab: it goes straight into the section, above
                // the tab strip, which is added last.
                sizer->Add(pages[t].window, 0, wxEXPAND, 0);
                sizer->Add(5, 5);
            } else {
                windows.notebook->AddPage(pages[t].window,
                                          wxString::FromUTF8(product.tabCaptions[t]), true);
            }
        }
        windows.notebook->SelectPage(0);
        sizer->Add(windows.notebook, 1, wxEXPAND, 0);
    }
    panel->SetSizer(sizer);
    // Comes after the filter buttons because it looks up their identifiers in _buttons, and it
    // fills the grids kept in windows.pages.
    MakeFavouriteButtons(productIndex);
    return panel;
}
