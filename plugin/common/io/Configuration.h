#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo::plugin_common {

// The settings store: named groups, in the order they were added, each with seven maps
// from key name to a typed value. A read names its type and passes a default; a key stored
// under another type reads as absent. Read and written as configuration XML; every save
// goes through a temporary file that replaces the old one by a rename.
class Configuration {
public:
    using String = text::FastString<char>;
    using FloatArray = std::vector<float>;
    using StringArray = std::vector<String>;
    using NodeIterator = xml::XmlDocumentRapid::NodeIterator;
    using DocumentPtr = util::SharedPtr<xml::XmlDocumentRapid>;

    // Codes in the alphabetical order of the type names, "none" last.
    enum StorageType {
        ST_BOOL = 0,
        ST_FLOAT = 1,
        ST_FLOAT_ARRAY = 2,
        ST_INT = 3,
        ST_STRING = 4,
        ST_STRING_ARRAY = 5,
        ST_UNSIGNED_INT = 6,
        ST_NONE = 7,
    };

    Configuration();
    // A copy of `other`'s content; a null pointer fails a check and leaves this empty.
    explicit Configuration(const util::SharedPtr<Configuration>& other);
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;
    virtual ~Configuration();

    // Removes every group; the path and the root name stay.
    virtual void clearAll();
    virtual bool loadFromFile(const String& path);
    // An empty path writes to the configuration's own path. `safe` is kept for callers:
    // every write goes through the temporary file.
    virtual bool writeToFile(const String& path, bool safe);
    virtual bool writeToFile(bool safe) const;
    // A document of one root element, named by the root name, holding the groups.
    virtual DocumentPtr createXMLDoc() const;
    virtual String serialize() const;
    // Replaces path, root name and groups by copies of `other`'s.
    virtual void copyContent(const Configuration& other);
    virtual void serializeInternal(NodeIterator node) const;
    virtual void deserializeInternal(NodeIterator node);

    bool loadFromXMLDoc(const DocumentPtr& document);
    bool deserialize(const String& text);
    // Into, and from, a node of another document, the root name in its "name" attribute.
    void serialize(NodeIterator node) const;
    bool deserialize(NodeIterator node);

    const String& getPath() const { return path; }
    const String& getRootName() const { return rootName; }
    // The name of the document's root element, which preset files give the product.
    void setRootName(const String& name) { rootName = name; }

    // The group's index, appending an empty group when there is none; -1 for an empty name.
    int addGroup(const String& name);
    int getGroupIndex(const String& name) const;
    String getGroupName(unsigned index) const;
    std::vector<String> getGroupNames() const;
    unsigned getGroupCount() const { return static_cast<unsigned>(groups.size()); }
    bool removeGroup(unsigned index);
    bool removeGroup(const String& name);

    // Map by map in storage order; a name in two maps is listed twice.
    std::vector<String> getPropertyNames(unsigned index) const;
    std::vector<String> getPropertyNames(const String& group) const;
    bool hasProperty(unsigned index, const String& key) const;
    bool hasProperty(const String& group, const String& key) const;
    // For a name in several maps the first in storage order wins.
    StorageType GetStorageType(const String& group, const String& key) const;
    StorageType GetStorageType(unsigned index, const String& key) const;

    int getPropertyAsInt(unsigned index, const String& key, int fallback) const;
    int getPropertyAsInt(const String& group, const String& key, int fallback) const;
    unsigned getPropertyAsUnsignedInt(unsigned index, const String& key, unsigned fallback) const;
    unsigned getPropertyAsUnsignedInt(const String& group, const String& key,
                                      unsigned fallback) const;
    float getPropertyAsFloat(unsigned index, const String& key, float fallback) const;
    float getPropertyAsFloat(const String& group, const String& key, float fallback) const;
    FloatArray getPropertyAsFloatArray(unsigned index, const String& key,
                                       const FloatArray& fallback) const;
    FloatArray getPropertyAsFloatArray(const String& group, const String& key,
                                       const FloatArray& fallback) const;
    bool getPropertyAsBool(unsigned index, const String& key, bool fallback) const;
    bool getPropertyAsBool(const String& group, const String& key, bool fallback) const;
    String getPropertyAsString(unsigned index, const String& key, const String& fallback) const;
    String getPropertyAsString(const String& group, const String& key,
                               const String& fallback) const;
    StringArray getPropertyAsStringArray(unsigned index, const String& key,
                                         const StringArray& fallback) const;
    StringArray getPropertyAsStringArray(const String& group, const String& key,
                                         const StringArray& fallback) const;

    // False for an index out of range or an empty key name. A key stored under another
    // type is erased from every map first.
    bool setProperty(unsigned index, const String& key, int value);
    bool setProperty(unsigned index, const String& key, unsigned value);
    bool setProperty(unsigned index, const String& key, float value);
    bool setProperty(unsigned index, const String& key, const FloatArray& value);
    bool setProperty(unsigned index, const String& key, bool value);
    bool setProperty(unsigned index, const String& key, const String& value);
    bool setProperty(unsigned index, const String& key, const StringArray& value);
    // An absent group is appended when `createGroup` is set, else the call fails.
    bool setProperty(const String& group, const String& key, int value, bool createGroup);
    bool setProperty(const String& group, const String& key, unsigned value, bool createGroup);
    bool setProperty(const String& group, const String& key, float value, bool createGroup);
    bool setProperty(const String& group, const String& key, const FloatArray& value,
                     bool createGroup);
    bool setProperty(const String& group, const String& key, bool value, bool createGroup);
    bool setProperty(const String& group, const String& key, const String& value, bool createGroup);
    bool setProperty(const String& group, const String& key, const StringArray& value,
                     bool createGroup);
    // A literal text is a string, not a bool.
    bool setProperty(unsigned index, const String& key, const char* value);
    bool setProperty(const String& group, const String& key, const char* value, bool createGroup);

    bool removeProperty(unsigned index, const String& key);
    bool removeProperty(const String& group, const String& key);

    // Float texts as stored: printf's "%g" in the "C" locale.
    static String formatFloat(float value);

private:
    template <class T>
    using Map = std::map<String, T>;
    // The seven maps in storage order.
    struct Group {
        String name;
        std::tuple<Map<int>, Map<unsigned>, Map<float>, Map<FloatArray>, Map<bool>, Map<String>,
                   Map<StringArray>>
            maps;
    };

    const Group* group(unsigned index) const;
    template <class T>
    T read(unsigned index, const String& key, const T& fallback) const;
    template <class T>
    bool write(unsigned index, const String& key, const T& value);
    template <class T>
    bool write(const String& group, const String& key, const T& value, bool createGroup);
    // Stores into T's map only, as loading does.
    template <class T>
    void store(unsigned index, const String& key, const T& value) {
        std::get<Map<T>>(groups[index].maps)[key] = value;
    }
    // Restores `saved` and logs the warning of a document that could not be read.
    void restoreAfterParseError(const Configuration& saved, const char* what);

    String path;
    String rootName;
    std::vector<Group> groups;
};

}  // namespace lumo::plugin_common
