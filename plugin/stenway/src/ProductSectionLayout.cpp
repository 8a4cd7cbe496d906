/*
 * Works out how many pages and columns a product's section needs, taking a configured non-zero
 * value first and computing one otherwise.
 */
#include "plugin/stenway/src/ProductSectionLayout.h"

namespace ProductSectionLayout {

std::int32_t FilterPages(const PaletteProduct& product, std::int32_t filterCount) {
    // Rounds up, so 17 filters give (17 + 15) / 16 = 2 pages and 0 filters give none.
    return product.filterTabs != 0 ? product.filterTabs
                                   : (filterCount + kFiltersPerPage - 1) / kFiltersPerPage;
}

std::int32_t PageColumns(const PaletteProduct& product, std::size_t page) {
    if (page < product.tabColumns.size() && product.tabColumns[page] != 0) {
        return product.tabColumns[page];
    }
    const std::int32_t onPage =
        page < product.tabFilterCounts.size() ? product.tabFilterCounts[page] : 0;
    return product.tabCaptions.size() == 1 && onPage < 4 ? 1 : 2;
}

std::int32_t FavouritesPages(const PaletteProduct& product, std::int32_t filterCount) {
    const auto extra =
        static_cast<std::int32_t>(product.tabCaptions.size()) - FilterPages(product, filterCount);
    return extra == 1 || extra == 2 ? extra : 0;
}

std::int32_t FilterInCell(std::int32_t filters, std::int32_t columns, std::int32_t row,
                          std::int32_t column) {
    // With 5 filters in 2 columns Rows is 3: row 1 of column 1 is index 4, and row 2 gives 5,
    // hence -1.
    const std::int32_t index = row + column * Rows(filters, columns);
    return index < filters ? index : -1;
}

}  // namespace ProductSectionLayout
