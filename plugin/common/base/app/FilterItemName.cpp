/*
 * Gives filter items a name and a favourite mark, and keeps the marked filters in one XML file
 * under the user's preferences. The registered items share one `FavoritesBox`, loaded when the
 * first of them asks for it and saved and freed when the last reference goes. A change of mark
 * runs from `setFavorite` through `add` or `remove` to `save`, and is then signalled. Entries are
 * matched by the internal name; the displayed name and the number are refreshed by the item that
 * registers under it.
 */
#include "plugin/common/base/app/FilterItemName.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/FileOperations.h"
#include "common/libs/stdlib/i18n/Translation.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "plugin/common/base/ApplicationController.h"
#include "plugin/common/base/FilterItemSorter.h"
#include "plugin/common/base/PluginConstantsStore.h"
#include "plugin/common/base/app/BaseFactory.h"
#include "plugin/common/io/SettingsLocations.h"

namespace lumo::plugin_common {

namespace filter_item_name_detail {

namespace {

using String = FilterFavorites::String;

// Inside the body `text::` still means the namespace, because name lookup before `::` ignores
// functions.
String text(const char* s) {
    return String(s, text::MrmStatic);
}

const String kOldLayout = text("Favorites");

// Holds only a weak reference, so the items decide how long the box lives; once the last one is
// gone, the next request loads the file again.
util::WeakSharedPtr<FavoritesBox>& favoritesInstance() {
    static util::WeakSharedPtr<FavoritesBox> instance;
    return instance;
}

}  // namespace

FavoritesBox::~FavoritesBox() {
    LUMO_ASSERT(favorites);
    if (favorites) {
        // The box owns the raw pointer, so the entries are written out first and the object is
        // deleted after.
        favorites->save(favorites->entries());
        delete favorites;
    }
}

// Returns a configuration object even when the file cannot be opened, so `load` and `save` use the
// result without a null test. A missing folder or file is created on the way.
util::SharedPtr<Configuration> FilterFavorites::openFile() {
    util::SharedPtr<Configuration> file(new Configuration);
    try {
        const auto constants = PluginConstantsStore::Instance().lock();
        const String product = constants.isNull() ? String() : constants->PLUGINUSERFILESPATH();
        const String folder = filesystem::pathJoin(
            filesystem::pathJoin(userPreferencesFolder(), product), text("Favorites"));
        if (!filesystem::exists(folder)) {
            filesystem::createDirectories(folder);
        }
        const String path = filesystem::pathJoin(folder, text("/Favorites_Filters.xml"));
        if (filesystem::exists(path)) {
            file->loadFromFile(path);
        } else {
            file->writeToFile(path, true);
        }
    } catch (const std::exception&) {
        // The favourites then start empty and this run saves none.
    }
    return file;
}

FilterFavorites::Entries FilterFavorites::load() {
    const util::SharedPtr<Configuration> file = openFile();
    std::vector<String> names;
    // Tells the two layouts apart. The old one has a single "Favorites" group whose property names
    // are the filter names; the current one has a group per favourite with a "name" property, and
    // a group without a name is skipped.
    if (file->getGroupIndex(kOldLayout) < 0) {
        for (unsigned i = 0; i < file->getGroupCount(); ++i) {
            const String name = file->getPropertyAsString(i, text("name"), String());
            if (!name.empty()) {
                names.push_back(name);
            }
        }
    } else {
        names = file->getPropertyNames(kOldLayout);
    }
    Entries entries;
    for (const String& name : names) {
        entries.push_back(Entry{name, file->getPropertyAsString(kOldLayout, name, String()), 0});
    }
    return entries;
}

void FilterFavorites::save(const Entries& entries) {
    const util::SharedPtr<Configuration> file = openFile();
    // The file is rewritten from nothing. Otherwise, going from three favourites to two would
    // leave group "2" behind, and an old-layout group would still make `load` choose the old
    // reading.
    file->clearAll();
    for (size_t i = 0; i < entries.size(); ++i) {
        // Groups are named by position: "0", "1" and so on. The number is not written; `load`
        // starts it at 0 and `registerItem` sets it.
        const String group(std::to_string(i));
        file->setProperty(group, text("name"), entries[i].name, true);
        file->setProperty(group, text("ui_name"), entries[i].uiName, true);
    }
    file->writeToFile(true);
}

FilterFavorites::String FilterFavorites::language() {
    return i18n::currentLanguage();
}

FilterFavorites::Entries::iterator FilterFavorites::at(const String& name) {
    return std::find_if(_entries.begin(), _entries.end(),
                        [&](const Entry& e) { return e.name == name; });
}

FilterFavorites::Entries::const_iterator FilterFavorites::find(const String& name) const {
    return std::find_if(_entries.begin(), _entries.end(),
                        [&](const Entry& e) { return e.name == name; });
}

bool FilterFavorites::contains(const String& name) const {
    return find(name) != _entries.end();
}

void FilterFavorites::add(const String& name, const String& uiName, uint64_t number) {
    // Names are unique in the list: adding one again changes nothing, not even its displayed name
    // or number.
    if (contains(name)) {
        return;
    }
    _entries.push_back(Entry{name, uiName, number});
    const auto app = ApplicationController::getInstance();
    BaseFactory* factory = app ? app->factory() : nullptr;
    const std::unique_ptr<FilterItemSorter> sorter(factory ? factory->createFilterItemSorter()
                                                           : nullptr);
    LUMO_ASSERT(sorter);
    // Without a sorter the new favourite is kept, at the end of the list.
    if (!sorter) {
        return;
    }
    // The sorter orders names; the entries follow the order it gives them.
    FilterItemSorter::Names names;
    for (const Entry& e : _entries) {
        names.push_back(e.name);
    }
    sorter->sortFavorites(names, language());
    Entries sorted;
    for (const String& n : names) {
        const auto e = find(n);
        if (e != _entries.end()) {
            sorted.push_back(*e);
        }
    }
    // Guards against losing favourites: if the sorter returns two names for three entries,
    // `sorted` has two and is dropped, and the old order with the new entry last stays.
    if (sorted.size() == _entries.size()) {
        _entries = sorted;
    }
}

void FilterFavorites::remove(const String& name) {
    const auto e = at(name);
    if (e != _entries.end()) {
        _entries.erase(e);
    }
}

void FilterFavorites::setUiName(const String& name, const String& uiName) {
    const auto e = at(name);
    if (e != _entries.end()) {
        e->uiName = uiName;
    }
}

void FilterFavorites::setNumber(const String& name, uint64_t number) {
    const auto e = at(name);
    if (e != _entries.end()) {
        e->number = number;
    }
}

}  // namespace filter_item_name_detail

using filter_item_name_detail::FavoritesBox;

FilterItemName::FilterItemName(const String& uiName, const String& name, uint64_t number,
                               const std::vector<String>& tags)
    : _tags(tags), _name(name), _uiName(uiName), _number(number) {}

FilterItemName::~FilterItemName() = default;

FilterItemName::Ptr FilterItemName::create(const String& uiName, const String& name,
                                           uint64_t number, const std::vector<String>& tags) {
    Ptr item(new FilterItemName(uiName, name, number, tags));
    // Joins the item to the shared favourites; until this has run, `isFavorite` has no list to
    // look in and answers false.
    item->registerItem();
    return item;
}

util::SharedPtr<FavoritesBox> FilterItemName::favorites() {
    util::WeakSharedPtr<FavoritesBox>& instance = filter_item_name_detail::favoritesInstance();
    if (util::SharedPtr<FavoritesBox> live = instance.lock()) {
        return live;
    }
    auto* fresh = new Favorites;
    util::SharedPtr<FavoritesBox> box(new FavoritesBox(fresh));
    fresh->setEntries(fresh->load());
    instance = util::WeakSharedPtr<FavoritesBox>(box);
    return box;
}

void FilterItemName::registerItem() {
    _favorites = favorites();
    Favorites& f = *_favorites->favorites;
    // Registering does not mark a filter. It only brings an existing entry up to date, for
    // instance turning the loaded number 0 into the item's own.
    if (f.contains(_name)) {
        f.setNumber(_name, _number);
        f.setUiName(_name, _uiName);
    }
}

bool FilterItemName::isFavorite() const {
    return _favorites && _favorites->favorites->contains(_name);
}

void FilterItemName::setFavorite(bool favorite) {
    // Setting the mark it already has neither writes the file nor emits the signal, so a listener
    // that sets the same value back does not start a loop.
    if (!_favorites || favorite == isFavorite()) {
        return;
    }
    Favorites& f = *_favorites->favorites;
    if (favorite) {
        f.add(_name, _uiName, _number);
    } else {
        f.remove(_name);
    }
    // Written at once: a host that never ends the run keeps the marks all the same.
    f.save(f.entries());
    // Emitted after the list is changed and saved, so a listener that asks `isFavorite` sees the
    // new value.
    favoriteChanged.emit(favorite);
}

FilterItemName::Ptr HiddenFilterItemName::create(const String& uiName, const String& name,
                                                 uint64_t number, const std::vector<String>& tags) {
    // Unlike `FilterItemName::create`, this does not call `registerItem`, so creating a hidden
    // item does not refresh a stored favourite of the same name.
    return Ptr(new HiddenFilterItemName(uiName, name, number, tags));
}

HiddenFilterItemName::~HiddenFilterItemName() = default;

}  // namespace lumo::plugin_common
