#pragma once

#include <cstdint>

#include "plugin/stenway/src/PaletteProduct.h"

// How a product's section spreads its filter buttons over pages and grid cells.
namespace ProductSectionLayout {
constexpr std::int32_t kFiltersPerPage = 16;

// The configured number of filter pages, or one page per 16 filters.
std::int32_t FilterPages(const PaletteProduct& product, std::int32_t filterCount);
// The configured columns of page `page`, or 1 for a lone page of fewer than 4 filters, else 2.
std::int32_t PageColumns(const PaletteProduct& product, std::size_t page);
// The number of favourites pages: 1 (a palette favourites page) when the pages exceed the
// filter pages by one, 2 (product favourites) when by two, else none.
std::int32_t FavouritesPages(const PaletteProduct& product, std::int32_t filterCount);
// The page's filter (counted from its first) in grid cell (row, column), filled column by
// column; -1 past the page's last filter.
std::int32_t FilterInCell(std::int32_t filters, std::int32_t columns, std::int32_t row,
                          std::int32_t column);
constexpr std::int32_t Rows(std::int32_t filters, std::int32_t columns) {
    return columns > 0 ? (filters + columns - 1) / columns : 0;
}
}  // namespace ProductSectionLayout
