/*
 * Keeps typed settings in memory, as a list of groups that each own one map per value type. Calls
 * by group name look up the index and go on to the calls by index, which do the range checks.
 * Reads look in the map of the requested type alone, while writes first clear the key from maps of
 * other types so that it has one type afterwards. The public getters and setters are generated by
 * a macro over the private read and write templates.
 */
#include "plugin/common/io/Configuration.h"

#include "common/libs/stdlib/debug/Report.h"

#include <type_traits>

namespace lumo::plugin_common {

namespace {

using String = Configuration::String;

// Applies `action` to each of a group's maps in storage order.
template <class Maps, class Action>
void forEachMap(Maps& maps, Action action) {
    // The comma fold visits the maps strictly from first to last, which callers rely on when they
    // count positions or let the first hit win. The maps are passed by reference, so an action may
    // change them.
    std::apply([&](auto&... map) { (action(map), ...); }, maps);
}

template <class T>
constexpr Configuration::StorageType storageTypeOf() {
    using C = Configuration;
    if constexpr (std::is_same_v<T, int>) {
        return C::ST_INT;
    } else if constexpr (std::is_same_v<T, unsigned>) {
        return C::ST_UNSIGNED_INT;
    } else if constexpr (std::is_same_v<T, float>) {
        return C::ST_FLOAT;
    } else if constexpr (std::is_same_v<T, C::FloatArray>) {
        return C::ST_FLOAT_ARRAY;
    } else if constexpr (std::is_same_v<T, bool>) {
        return C::ST_BOOL;
    } else if constexpr (std::is_same_v<T, String>) {
        return C::ST_STRING;
    } else {
        // A type that has no map stops the build here instead of getting a wrong code.
        static_assert(std::is_same_v<T, C::StringArray>);
        return C::ST_STRING_ARRAY;
    }
}

}  // namespace

Configuration::Configuration() : rootName("configuration", text::MrmStatic) {}

Configuration::Configuration(const util::SharedPtr<Configuration>& other) : Configuration() {
    if (!other) {
        LUMO_FAIL("false");
        return;
    }
    copyContent(*other);
}

Configuration::~Configuration() = default;

void Configuration::clearAll() {
    groups.clear();
}

void Configuration::copyContent(const Configuration& other) {
    // Copying from itself has nothing to change. Otherwise the groups held before are replaced,
    // not merged.
    if (&other == this) {
        return;
    }
    path = other.path;
    rootName = other.rootName;
    groups = other.groups;
}

int Configuration::addGroup(const String& name) {
    if (name.empty()) {
        return -1;
    }
    // Returning the existing index keeps this call from creating two groups of one name; the
    // lookup by name would only ever find the first.
    const int existing = getGroupIndex(name);
    if (existing >= 0) {
        return existing;
    }
    groups.push_back(Group{name, {}});
    return static_cast<int>(groups.size() - 1);
}

int Configuration::getGroupIndex(const String& name) const {
    if (name.empty()) {
        return -1;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

String Configuration::getGroupName(unsigned index) const {
    return index < groups.size() ? groups[index].name : String();
}

std::vector<String> Configuration::getGroupNames() const {
    std::vector<String> names;
    for (const Group& entry : groups) {
        names.push_back(entry.name);
    }
    return names;
}

bool Configuration::removeGroup(unsigned index) {
    if (index >= groups.size()) {
        return false;
    }
    // Later groups move down by one, so indices held by callers go stale: after removing index 1
    // of three groups, the former index 2 is index 1.
    groups.erase(groups.begin() + index);
    return true;
}

bool Configuration::removeGroup(const String& name) {
    // An unknown name gives -1, which becomes the largest unsigned value and fails the range check
    // of the call by index. The other calls by name depend on the same conversion.
    return removeGroup(static_cast<unsigned>(getGroupIndex(name)));
}

// The pointer leads into the vector, so it must not be kept across a call that adds or removes
// groups.
const Configuration::Group* Configuration::group(unsigned index) const {
    return index < groups.size() ? &groups[index] : nullptr;
}

std::vector<String> Configuration::getPropertyNames(unsigned index) const {
    std::vector<String> names;
    if (const Group* found = group(index)) {
        forEachMap(found->maps, [&](const auto& map) {
            for (const auto& entry : map) {
                names.push_back(entry.first);
            }
        });
    }
    return names;
}

std::vector<String> Configuration::getPropertyNames(const String& name) const {
    return getPropertyNames(static_cast<unsigned>(getGroupIndex(name)));
}

bool Configuration::hasProperty(unsigned index, const String& key) const {
    // True for a key of any type, so a read that asks for a different type can still return its
    // default.
    return GetStorageType(index, key) != ST_NONE;
}

bool Configuration::hasProperty(const String& name, const String& key) const {
    return hasProperty(static_cast<unsigned>(getGroupIndex(name)), key);
}

Configuration::StorageType Configuration::GetStorageType(unsigned index, const String& key) const {
    const Group* found = group(index);
    if (found == nullptr) {
        return ST_NONE;
    }
    // Storage order: int, unsigned int, float, float_array, bool, string, string_array.
    const StorageType codes[] = {ST_INT,  ST_UNSIGNED_INT, ST_FLOAT,       ST_FLOAT_ARRAY,
                                 ST_BOOL, ST_STRING,       ST_STRING_ARRAY};
    StorageType type = ST_NONE;
    int position = 0;
    forEachMap(found->maps, [&](const auto& map) {
        if (type == ST_NONE && map.count(key) != 0) {
            type = codes[position];
        }
        // Counts every map, including those after the hit, to stay in step with the table.
        ++position;
    });
    return type;
}

Configuration::StorageType Configuration::GetStorageType(const String& name,
                                                         const String& key) const {
    return GetStorageType(static_cast<unsigned>(getGroupIndex(name)), key);
}

template <class T>
T Configuration::read(unsigned index, const String& key, const T& fallback) const {
    const Group* found = group(index);
    if (found == nullptr) {
        return fallback;
    }
    // No conversion takes place: an int 3 read as a float gives the default.
    const Map<T>& map = std::get<Map<T>>(found->maps);
    const auto entry = map.find(key);
    return entry != map.end() ? entry->second : fallback;
}

template <class T>
bool Configuration::write(unsigned index, const String& key, const T& value) {
    if (index >= groups.size() || key.empty()) {
        return false;
    }
    const StorageType current = GetStorageType(index, key);
    // If a key holds int 5 and is now set to float 2.5, the int entry is erased first. Left in
    // place, it would still be reported as the key's type, because int comes before float.
    if (current != ST_NONE && current != storageTypeOf<T>()) {
        removeProperty(index, key);
    }
    store(index, key, value);
    return true;
}

template <class T>
bool Configuration::write(const String& name, const String& key, const T& value, bool createGroup) {
    // Tested before the group is looked up, so a call that fails for an empty key does not leave a
    // new empty group behind. An empty group name fails later, when addGroup returns -1.
    if (key.empty()) {
        return false;
    }
    int index = getGroupIndex(name);
    if (index < 0 && createGroup) {
        index = addGroup(name);
    }
    return index >= 0 && write(static_cast<unsigned>(index), key, value);
}

bool Configuration::removeProperty(unsigned index, const String& key) {
    if (index >= groups.size()) {
        return false;
    }
    bool erased = false;
    // The erase stands first so that it runs for every map. With the operands swapped, the first
    // success would skip the remaining maps.
    forEachMap(groups[index].maps, [&](auto& map) { erased = map.erase(key) != 0 || erased; });
    return erased;
}

bool Configuration::removeProperty(const String& name, const String& key) {
    return removeProperty(static_cast<unsigned>(getGroupIndex(name)), key);
}

// Makes two getters and two setters for one value type. T is the stored type and Param is how it
// is passed, by value for numbers and by reference for strings and arrays. A new type also needs a
// map in Group, a storage code and declarations in the class.
#define LUMO_CONFIGURATION_TYPE(Name, T, Param)                                                 \
    T Configuration::getPropertyAs##Name(unsigned index, const String& key, Param fallback)     \
        const {                                                                                 \
        return read<T>(index, key, fallback);                                                   \
    }                                                                                           \
    T Configuration::getPropertyAs##Name(const String& name, const String& key, Param fallback) \
        const {                                                                                 \
        return read<T>(static_cast<unsigned>(getGroupIndex(name)), key, fallback);              \
    }                                                                                           \
    bool Configuration::setProperty(unsigned index, const String& key, Param value) {           \
        return write<T>(index, key, value);                                                     \
    }                                                                                           \
    bool Configuration::setProperty(const String& name, const String& key, Param value,         \
                                    bool createGroup) {                                         \
        return write<T>(name, key, value, createGroup);                                         \
    }

// The array return types need the class name in front because they stand before the member name.
// The parameter types come after it and are found in the class without it.
LUMO_CONFIGURATION_TYPE(Int, int, int)
LUMO_CONFIGURATION_TYPE(UnsignedInt, unsigned, unsigned)
LUMO_CONFIGURATION_TYPE(Float, float, float)
LUMO_CONFIGURATION_TYPE(FloatArray, Configuration::FloatArray, const FloatArray&)
LUMO_CONFIGURATION_TYPE(Bool, bool, bool)
LUMO_CONFIGURATION_TYPE(String, String, const String&)
LUMO_CONFIGURATION_TYPE(StringArray, Configuration::StringArray, const StringArray&)

#undef LUMO_CONFIGURATION_TYPE

bool Configuration::setProperty(unsigned index, const String& key, const char* value) {
    // Without this overload a literal would go to the bool setter, since C++ prefers the built-in
    // conversion from pointer to bool over building a String.
    return setProperty(index, key, String(value, text::MrmCopy));
}

bool Configuration::setProperty(const String& name, const String& key, const char* value,
                                bool createGroup) {
    return setProperty(name, key, String(value, text::MrmCopy), createGroup);
}

}  // namespace lumo::plugin_common
