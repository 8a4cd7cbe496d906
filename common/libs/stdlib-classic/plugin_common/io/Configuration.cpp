/*
 * Stores typed properties in named groups, held as two parallel vectors in Intern: the names and,
 * at the same index, the property lists. Calls that name a group turn the name into an index and
 * go on to the indexed form. Reads pass through find and typedRead, writes through storeNamed and
 * storeAt. Failed name lookups give a negative index, which as an unsigned number lies beyond
 * every group, so the range checks reject it without a separate test.
 */
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/plugin_common/io/ConfigurationIntern.h"

namespace lumo {
namespace plugin_common {

namespace {

typedef Configuration::String String;

const unsigned int kNoGroup = static_cast<unsigned int>(-1);

// The stored value when it has the getter's type; otherwise the default,
// with a warning when a value of another type was there.
template <typename T>
T typedRead(const boost::any* stored, const String& key, const T& defaultValue,
            const char* warning) {
    if (!stored) {
        return defaultValue;
    }
    // any_cast matches the exact type and converts nothing: a value stored as int and read as
    // unsigned int, or float read as double, gives the default.
    if (const T* value = boost::any_cast<T>(stored)) {
        return *value;
    }
    // Where the assertion lets execution go on, the mismatch is logged with the key and the caller
    // still gets a usable value.
    LUMO_ASSERT(0);
    debug::logf(__FILE__, __LINE__, debug::LOG_WARNING, warning) % key;
    return defaultValue;
}

}  // namespace

Configuration::Configuration() : _name("configuration", text::MRM_REFERENCE), _intern(new Intern) {}

// Delegating to the default constructor first makes sure _intern exists before the file is loaded
// into it.
Configuration::Configuration(const String& fileName) : Configuration() {
    loadFromFile(fileName);
}

Configuration::Configuration(const util::SharedPtr<Configuration>& other) : Configuration() {
    if (!other) {
        // A null source is a caller's mistake; past the assertion the result is an empty
        // configuration.
        LUMO_ASSERT(false);
        return;
    }
    copyContent(*other);
}

Configuration::~Configuration() = default;

void Configuration::clearAll() {
    // Both vectors are cleared together to stay the same length. File name, name and version are
    // kept.
    _intern->_groups.clear();
    _intern->_groupsPropertyLists.clear();
}

void Configuration::copyContent(const Configuration& other) {
    if (&other == this) {
        return;
    }
    // The content of Intern is assigned, not the pointer, so each configuration keeps its own
    // Intern. Groups already here are replaced, not merged.
    _fileName = other._fileName;
    _name = other._name;
    _version = other._version;
    *_intern = *other._intern;
}

// Returns the new group's index, or kNoGroup for an empty name. Duplicates are not refused, but a
// name added twice can then be reached by index only, because getGroupIndex reports it as
// ambiguous.
unsigned int Configuration::addGroup(const String& name) {
    if (name.empty()) {
        return kNoGroup;
    }
    _intern->_groups.push_back(name);
    _intern->_groupsPropertyLists.push_back(Intern::Properties());
    return static_cast<unsigned int>(_intern->_groups.size() - 1);
}

std::vector<String> Configuration::getGroupNames() const {
    return _intern->_groups;
}

// Gives -1 for an empty or unknown name and -2 for one that occurs more than once, which is why
// the scan goes on after the first match. With groups A, B, A, the name B gives 1, A gives -2 and
// C gives -1.
int Configuration::getGroupIndex(const String& name) const {
    if (name.empty()) {
        return -1;
    }
    int found = -1;
    for (std::size_t i = 0; i < _intern->_groups.size(); ++i) {
        if (_intern->_groups[i] == name) {
            if (found != -1) {
                return -2;
            }
            found = static_cast<int>(i);
        }
    }
    return found;
}

// The same lookup for callers that treat an empty group name as a mistake; the getters and the
// remove methods use getGroupIndex directly and accept one quietly.
int Configuration::lookupGroup(const String& groupName) const {
    LUMO_ASSERT(!groupName.empty());
    return getGroupIndex(groupName);
}

String Configuration::getGroupName(unsigned int index) const {
    return index < _intern->_groups.size() ? _intern->_groups[index] : String();
}

bool Configuration::removeGroup(unsigned int index) {
    LUMO_ASSERT(_intern->_groups.size() == _intern->_groupsPropertyLists.size());
    if (index >= _intern->_groups.size()) {
        return false;
    }
    // Both erases are needed to keep names and properties paired. Later groups move down by one,
    // so after removing index 1 the old index 2 is 1, and indices held by callers must be looked
    // up again.
    _intern->_groups.erase(_intern->_groups.begin() + index);
    _intern->_groupsPropertyLists.erase(_intern->_groupsPropertyLists.begin() + index);
    return true;
}

bool Configuration::removeGroup(const String& name) {
    // An unknown or ambiguous name arrives as a huge index and returns false, so of two groups
    // with the same name neither is removed.
    return removeGroup(static_cast<unsigned int>(getGroupIndex(name)));
}

std::vector<String> Configuration::getPropertyNames(unsigned int group) const {
    // The list stays empty for an invalid index, just as for a group without properties.
    std::vector<String> names;
    if (group < _intern->_groupsPropertyLists.size()) {
        for (const auto& property : _intern->_groupsPropertyLists[group]) {
            names.push_back(property.first);
        }
    }
    return names;
}

std::vector<String> Configuration::getPropertyNames(const String& group) const {
    return getPropertyNames(static_cast<unsigned int>(getGroupIndex(group)));
}

// Returns a pointer into the stored data, or null when the group or the key is absent. Use it
// before the configuration changes: removing the property or clearing the groups leaves it
// dangling.
const boost::any* Configuration::find(unsigned int group, const String& key) const {
    if (group >= _intern->_groupsPropertyLists.size()) {
        return nullptr;
    }
    const Intern::Properties& properties = _intern->_groupsPropertyLists[group];
    auto found = properties.find(key);
    return found == properties.end() ? nullptr : &found->second;
}

bool Configuration::hasProperty(unsigned int group, const String& propertyName) const {
    LUMO_ASSERT(!propertyName.empty());
    // Tests presence only; a getter may still return its default if the type differs.
    return find(group, propertyName) != nullptr;
}

bool Configuration::hasProperty(const String& group, const String& key) const {
    return hasProperty(static_cast<unsigned int>(lookupGroup(group)), key);
}

StorageType Configuration::GetStorageType(const String& group, const String& key) const {
    const boost::any* stored = find(static_cast<unsigned int>(lookupGroup(group)), key);
    if (!stored) {
        return ST_NONE;
    }
    static const struct {
        const char* name;
        StorageType type;
    } kTypes[] = {{"bool", ST_BOOL},
                  {"double", ST_DOUBLE},
                  {"float", ST_FLOAT},
                  {"float_array", ST_FLOAT_ARRAY},
                  {"int", ST_INT},
                  {"string", ST_STRING},
                  {"string_array", ST_STRING_ARRAY},
                  {"timestamp", ST_TIMESTAMP},
                  {"unsigned int", ST_UNSIGNED_INT}};
    // The stored type is matched by its name against the table. A type that is not listed gives
    // ST_NONE, the same answer as a missing property.
    const String typeName = getTypeOfAny(*stored);
    for (const auto& entry : kTypes) {
        if (typeName == String(entry.name, text::MRM_REFERENCE)) {
            return entry.type;
        }
    }
    return ST_NONE;
}

// Each use defines two overloads: one by index, which hands the result of find to typedRead, and
// one by group name, which resolves the name and calls the first. An unknown or ambiguous group
// yields the default with no warning, since nothing was stored to convert. Text is joined into the
// warning's literal, so it must be a string literal itself. DefaultType is apart from Type so that
// a default can be taken by reference and returned by value.
#define LUMO_CONFIGURATION_GETTER(Name, Type, DefaultType, Text)                               \
    Type Configuration::Name(unsigned int group, const String& propertyName,                   \
                             DefaultType defaultValue) const {                                 \
        LUMO_ASSERT(!propertyName.empty());                                                    \
        return typedRead<Type>(find(group, propertyName), propertyName, defaultValue,          \
                               "Couldn't convert (boost::any_cast) the property '%1' to " Text \
                               ".");                                                           \
    }                                                                                          \
    Type Configuration::Name(const String& group, const String& key, DefaultType defaultValue) \
        const {                                                                                \
        return Name(static_cast<unsigned int>(getGroupIndex(group)), key, defaultValue);       \
    }
LUMO_CONFIGURATION_GETTER(getPropertyAsInt, int, int, "int")
LUMO_CONFIGURATION_GETTER(getPropertyAsUnsignedInt, unsigned int, unsigned int, "unsigned int")
LUMO_CONFIGURATION_GETTER(getPropertyAsFloat, float, float, "float")
LUMO_CONFIGURATION_GETTER(getPropertyAsFloatArray, Configuration::FloatArray,
                          Configuration::FloatArray, "std::vector<float>")
LUMO_CONFIGURATION_GETTER(getPropertyAsDouble, double, double, "double")
LUMO_CONFIGURATION_GETTER(getPropertyAsBool, bool, bool, "bool")
LUMO_CONFIGURATION_GETTER(getPropertyAsString, String, String, "utf8string")
LUMO_CONFIGURATION_GETTER(getPropertyAsStringArray, Configuration::StringArray,
                          Configuration::StringArray, "std::vector<utf8string>")
LUMO_CONFIGURATION_GETTER(getPropertyAsTimestamp, time::Timestamp, const time::Timestamp&,
                          "Timestamp")
#undef LUMO_CONFIGURATION_GETTER

bool Configuration::storeAt(unsigned int group, const String& key, const boost::any& value) {
    if (group >= _intern->_groupsPropertyLists.size() || key.empty()) {
        return false;
    }
    // Creates the property or overwrites it, and the new value may have another type than the old
    // one.
    _intern->_groupsPropertyLists[group][key] = value;
    return true;
}

bool Configuration::storeNamed(const String& group, const String& key, const boost::any& value,
                               bool createGroup) {
    // Checked before the group is created, so that a call with an empty key does not leave a new
    // empty group behind.
    if (key.empty()) {
        return false;
    }
    // Only -1, an unknown name, creates a group. An ambiguous name, -2, falls through to storeAt
    // and fails there instead of adding one more duplicate.
    if (createGroup && !group.empty() && getGroupIndex(group) == -1) {
        return storeAt(addGroup(group), key, value);
    }
    return storeAt(static_cast<unsigned int>(lookupGroup(group)), key, value);
}

// Each use defines the setter by index and by group name. The cast to Stored fixes the type held
// in the boost::any, and a getter must later ask for exactly that type.
#define LUMO_CONFIGURATION_SETTER(Type, Stored)                                             \
    bool Configuration::setProperty(unsigned int group, const String& key, Type value) {    \
        return storeAt(group, key, boost::any(static_cast<Stored>(value)));                 \
    }                                                                                       \
    bool Configuration::setProperty(const String& group, const String& key, Type value,     \
                                    bool createGroup) {                                     \
        return storeNamed(group, key, boost::any(static_cast<Stored>(value)), createGroup); \
    }
// The const char* form stores a String, so getPropertyAsString can read it back. Without that
// overload a string literal would pick the bool one, as C++ prefers the built-in pointer
// conversion to a class's constructor.
LUMO_CONFIGURATION_SETTER(int, int)
LUMO_CONFIGURATION_SETTER(unsigned int, unsigned int)
LUMO_CONFIGURATION_SETTER(long, long)
LUMO_CONFIGURATION_SETTER(float, float)
LUMO_CONFIGURATION_SETTER(const Configuration::FloatArray&, Configuration::FloatArray)
LUMO_CONFIGURATION_SETTER(double, double)
LUMO_CONFIGURATION_SETTER(bool, bool)
LUMO_CONFIGURATION_SETTER(const String&, String)
LUMO_CONFIGURATION_SETTER(const Configuration::StringArray&, Configuration::StringArray)
LUMO_CONFIGURATION_SETTER(const time::Timestamp&, time::Timestamp)
LUMO_CONFIGURATION_SETTER(const char*, String)
#undef LUMO_CONFIGURATION_SETTER

bool Configuration::removeProperty(unsigned int group, const String& key) {
    if (group >= _intern->_groupsPropertyLists.size()) {
        return false;
    }
    // erase returns how many entries went, so an absent key gives false. The group stays even when
    // its last property is removed.
    return _intern->_groupsPropertyLists[group].erase(key) == 1;
}

bool Configuration::removeProperty(const String& group, const String& key) {
    return removeProperty(static_cast<unsigned int>(getGroupIndex(group)), key);
}

}  // namespace plugin_common
}  // namespace lumo
