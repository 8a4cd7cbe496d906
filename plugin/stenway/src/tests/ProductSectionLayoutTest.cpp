// How a product section spreads its filters over pages, columns and grid cells.
#include <gtest/gtest.h>

#include "plugin/stenway/src/ProductSectionLayout.h"

namespace {

using namespace ProductSectionLayout;

PaletteProduct product(std::vector<std::int32_t> pageFilters, std::int32_t extraPages = 0,
                       std::vector<std::int32_t> columns = {}, std::int32_t filterTabs = 0) {
    PaletteProduct p;
    p.tabFilterCounts = pageFilters;
    p.tabCaptions.assign(pageFilters.size() + extraPages, "tab");
    p.tabColumns = columns;
    p.filterTabs = filterTabs;
    return p;
}

TEST(ProductSectionLayout, PagesColumnsAndFavouritesPages) {
    struct Case {
        PaletteProduct product;
        std::int32_t filters, pages, columns0, columns1, favourites;  // columns1 0: no page 1
    };
    const Case cases[] = {
        {product({16}), 16, 1, 2, 0, 0},
        {product({16, 1}), 17, 2, 2, 2, 0},  // two pages: two columns even for one filter
        {product({3}), 3, 1, 1, 0, 0},
        {product({4}), 4, 1, 2, 0, 0},
        {product({3, 1}), 4, 1, 2, 2, 1},                // one page too many: palette favourites
        {product({3, 1}, 1), 4, 1, 2, 2, 2},             // two too many: product favourites
        {product({3, 1}, 2), 4, 1, 2, 2, 0},             // three too many: none
        {product({3}, 0, {3}), 3, 1, 3, 0, 0},           // configured columns win
        {product({3, 1}, 0, {0, 4}, 2), 4, 2, 2, 4, 0},  // configured filter pages win
        {product({}), 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.filters << " filters on " << c.product.tabCaptions.size() << " pages");
        EXPECT_EQ(FilterPages(c.product, c.filters), c.pages);
        EXPECT_EQ(PageColumns(c.product, 0), c.columns0);
        if (c.columns1 != 0) {
            EXPECT_EQ(PageColumns(c.product, 1), c.columns1);
        }
        EXPECT_EQ(FavouritesPages(c.product, c.filters), c.favourites);
    }
}

TEST(ProductSectionLayout, GridsFillColumnByColumn) {
    // Five filters in two columns: 1 and 4, 2 and 5, 3 and an empty cell.
    EXPECT_EQ(Rows(5, 2), 3);
    const std::int32_t two[3][2] = {{0, 3}, {1, 4}, {2, -1}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(FilterInCell(5, 2, r, c), two[r][c]) << r << "," << c;
        }
    }
    // Seven in three columns: three rows, the last column holding only the seventh.
    EXPECT_EQ(Rows(7, 3), 3);
    EXPECT_EQ(FilterInCell(7, 3, 0, 2), 6);
    EXPECT_EQ(FilterInCell(7, 3, 1, 2), -1);
    EXPECT_EQ(Rows(0, 2), 0);
}

}  // namespace
