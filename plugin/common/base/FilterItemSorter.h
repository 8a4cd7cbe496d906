#pragma once

#include <vector>

#include "common/libs/stdlib/text/FastString.h"

namespace lumo::plugin_common {

// Orders the names of the filter list in place; the text is the caller's, passed through for
// the sorter's use.
class FilterItemSorter {
public:
    using Names = std::vector<text::FastString<char>>;

    virtual ~FilterItemSorter() = default;
    virtual void sortFavorites(Names& favoriteNames, const text::FastString<char>& text) = 0;
    virtual void sortItems(Names& itemNames, const text::FastString<char>& text) = 0;
};

// Keeps the caller's order.
class DummyFilterItemSorter : public FilterItemSorter {
public:
    void sortFavorites(Names&, const text::FastString<char>&) override {}
    void sortItems(Names&, const text::FastString<char>&) override {}
};

}  // namespace lumo::plugin_common
