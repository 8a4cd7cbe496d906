/*
 * Keeps the products sorted by section, with filterCounts parallel to them: entry i belongs to
 * product i.
 */
#include "plugin/stenway/src/PaletteProduct.h"

#include <algorithm>

void ProductTable::insert(PaletteProduct product) {
    const auto at = std::find_if(products.begin(), products.end(), [&](const PaletteProduct& p) {
        // The strict comparison keeps products of equal position in the order they were inserted.
        return p.sectionPosition > product.sectionPosition;
    });
    const auto index = at - products.begin();
    // The size must be read before the product is moved from below.
    filterCounts.insert(filterCounts.begin() + index,
                        static_cast<std::int32_t>(product.filters.size()));
    products.insert(at, std::move(product));
}

void ProductTable::clear() {
    products.clear();
    filterCounts.clear();
}
