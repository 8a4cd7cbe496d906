#pragma once

#include <cstdint>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/Signal.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

namespace filter_item_name_detail {

// The product's favourite filters, in display order, kept in "Favorites_Filters.xml" of the
// product's "Favorites" folder. One object serves every filter item of the process.
class FilterFavorites {
public:
    using String = text::FastString<char>;
    struct Entry {
        String name;
        String uiName;
        uint64_t number = 0;
    };
    using Entries = std::vector<Entry>;

    virtual ~FilterFavorites() = default;

    // Writes `entries` in place of the file's content.
    virtual void save(const Entries& entries);
    // The entries the file names, numbered 0.
    virtual Entries load();
    virtual String language();
    // The file, loaded, or created empty when it is missing; empty and bound to no path when
    // its folder cannot be made.
    virtual util::SharedPtr<Configuration> openFile();

    // Adds an entry once per identifier and lets the product's sorter order the entries.
    void add(const String& name, const String& uiName, uint64_t number);
    void remove(const String& name);
    void setUiName(const String& name, const String& uiName);
    void setNumber(const String& name, uint64_t number);
    bool contains(const String& name) const;
    Entries::const_iterator find(const String& name) const;
    const Entries& entries() const { return _entries; }
    void setEntries(const Entries& entries) { _entries = entries; }

private:
    Entries::iterator at(const String& name);

    Entries _entries;
};

// Holds the process's favourites while an item uses them; saves and deletes them when the last
// holder lets go.
struct FavoritesBox {
    explicit FavoritesBox(FilterFavorites* f) : favorites(f) {}
    FavoritesBox(const FavoritesBox&) = delete;
    FavoritesBox& operator=(const FavoritesBox&) = delete;
    ~FavoritesBox();

    FilterFavorites* favorites;
};

}  // namespace filter_item_name_detail

// An entry of the filter list: the filter's identifier, display name, number and tags, and
// whether the user marked it as a favourite. Every registered item shares the favourites,
// which reach their file after each change.
class FilterItemName {
public:
    using String = text::FastString<char>;
    using Ptr = util::SharedPtr<FilterItemName>;
    using Favorites = filter_item_name_detail::FilterFavorites;

    // Note the order: display name first, identifier second.
    static Ptr create(const String& uiName, const String& name, uint64_t number,
                      const std::vector<String>& tags);
    FilterItemName(const FilterItemName&) = delete;
    FilterItemName& operator=(const FilterItemName&) = delete;

    util::Signal1<bool> favoriteChanged;

    virtual void registerItem();
    // The favourites every live item shares, loaded from the file when none live.
    virtual util::SharedPtr<filter_item_name_detail::FavoritesBox> favorites();
    virtual ~FilterItemName();
    virtual String uiName() const { return _uiName; }
    virtual String name() const { return _name; }
    virtual uint64_t number() const { return _number; }
    virtual std::vector<String> tags() const { return _tags; }
    virtual bool isFavorite() const;
    virtual bool isHidden() const { return false; }
    virtual void setFavorite(bool favorite);

protected:
    FilterItemName(const String& uiName, const String& name, uint64_t number,
                   const std::vector<String>& tags);

private:
    std::vector<String> _tags;
    String _name;
    String _uiName;
    uint64_t _number;
    util::SharedPtr<filter_item_name_detail::FavoritesBox> _favorites;
};

// A filter that exists but is not offered in the list; it has no favourites.
class HiddenFilterItemName : public FilterItemName {
public:
    static Ptr create(const String& uiName, const String& name, uint64_t number,
                      const std::vector<String>& tags);
    ~HiddenFilterItemName() override;
    bool isHidden() const override { return true; }

private:
    using FilterItemName::FilterItemName;
};

}  // namespace lumo::plugin_common
