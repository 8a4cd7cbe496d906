#pragma once

#include <utility>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "plugin/common/base/app/FilterItemName.h"

namespace lumo::sorrel {

// The film product's catalogue of filters: for every module id the product offers, the name
// shown to the user, the icon part, a code and the category tags. The lists exist while a
// store lives: `create` fills them once, the store's end releases them. Internal entries are
// hidden unless "INTERN"/"showInternFilters" is on when the store is filled. GUI thread only.
class FilterItemNameStore {
public:
    using String = text::FastString<char>;
    using Item = plugin_common::FilterItemName::Ptr;
    using ItemWithIcon = std::pair<Item, String>;

    static util::SharedPtr<FilterItemNameStore> create();
    ~FilterItemNameStore();
    FilterItemNameStore(const FilterItemNameStore&) = delete;
    FilterItemNameStore& operator=(const FilterItemNameStore&) = delete;

    // Every item, hidden ones included, in table order; empty without a live store.
    static std::vector<Item> filterNames();
    static std::vector<ItemWithIcon> filterNamesWithIcons();
    // The ids of the items offered to the user, in table order.
    static std::vector<String> visibleFilterIds();
    // The first item with `id`, hidden or not; empty when none has it.
    static Item findFilterName(const String& id);

private:
    FilterItemNameStore() = default;
};

}  // namespace lumo::sorrel
