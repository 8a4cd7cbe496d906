#pragma once

#include <memory>
#include <vector>

#include "common/libs/stdlib-classic/exception/Exception.h"
#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/time/Timestamp.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"
#include "common/libs/stdlib-classic/xml/XmlDocumentRapid.h"

namespace boost {
class any;
}

namespace lumo {
namespace plugin_common {

// Raised by the content reader; the loaders catch it.
class ConfigurationException : public CloneableException<ConfigurationException> {
public:
    explicit ConfigurationException(const std::string& description)
        : CloneableException(description) {}
};

// Codes of the stored types; ST_NONE also stands for a "long" and for a
// missing property.
enum StorageType {
    ST_BOOL = 0,
    ST_DOUBLE = 1,
    ST_FLOAT = 2,
    ST_FLOAT_ARRAY = 3,
    ST_INT = 4,
    ST_STRING = 5,
    ST_STRING_ARRAY = 6,
    ST_TIMESTAMP = 7,
    ST_UNSIGNED_INT = 8,
    ST_NONE = 9,
};

// The type name written in the attribute "type" for a stored value.
text::FastString<char> getTypeOfAny(const boost::any& value);

// Typed settings in named groups, read from and written to configuration XML.
// Reads never fail and never convert: a missing group or key, an ambiguous
// group name or a value of another type gives the default. Setters answer
// false instead of failing; a load is all or nothing.
class Configuration {
public:
    typedef text::FastString<char> String;
    typedef std::vector<String> StringArray;
    typedef std::vector<float> FloatArray;
    typedef util::SharedPtr<xml::XmlDocumentRapid> DocumentPtr;
    typedef xml::XmlDocumentRapid::NodeIterator Node;

    Configuration();
    explicit Configuration(const String& fileName);
    explicit Configuration(const util::SharedPtr<Configuration>& other);
    virtual ~Configuration();
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    virtual void clearAll();
    virtual void copyContent(const Configuration& other);

    const String& fileName() const { return _fileName; }
    const String& name() const { return _name; }
    const String& version() const { return _version; }
    void setVersion(const String& version) { _version = version; }

    // -1 (all bits set) for an empty name; a name may be added twice.
    unsigned int addGroup(const String& name);
    std::vector<String> getGroupNames() const;
    // -1 when missing or empty, -2 when two or more groups bear the name.
    int getGroupIndex(const String& name) const;
    String getGroupName(unsigned int index) const;
    bool removeGroup(unsigned int index);
    bool removeGroup(const String& name);

    std::vector<String> getPropertyNames(unsigned int group) const;
    std::vector<String> getPropertyNames(const String& group) const;
    bool hasProperty(unsigned int group, const String& key) const;
    bool hasProperty(const String& group, const String& key) const;
    StorageType GetStorageType(const String& group, const String& key) const;

#define LUMO_CONFIGURATION_GETTER(Name, Type, DefaultType)                            \
    Type Name(unsigned int group, const String& key, DefaultType defaultValue) const; \
    Type Name(const String& group, const String& key, DefaultType defaultValue) const;
    LUMO_CONFIGURATION_GETTER(getPropertyAsInt, int, int)
    LUMO_CONFIGURATION_GETTER(getPropertyAsUnsignedInt, unsigned int, unsigned int)
    LUMO_CONFIGURATION_GETTER(getPropertyAsFloat, float, float)
    LUMO_CONFIGURATION_GETTER(getPropertyAsFloatArray, FloatArray, FloatArray)
    LUMO_CONFIGURATION_GETTER(getPropertyAsDouble, double, double)
    LUMO_CONFIGURATION_GETTER(getPropertyAsBool, bool, bool)
    LUMO_CONFIGURATION_GETTER(getPropertyAsString, String, String)
    LUMO_CONFIGURATION_GETTER(getPropertyAsStringArray, StringArray, StringArray)
    LUMO_CONFIGURATION_GETTER(getPropertyAsTimestamp, time::Timestamp, const time::Timestamp&)
#undef LUMO_CONFIGURATION_GETTER

    // By name, createGroup appends a missing group of that name first.
#define LUMO_CONFIGURATION_SETTER(Type)                                  \
    bool setProperty(unsigned int group, const String& key, Type value); \
    bool setProperty(const String& group, const String& key, Type value, bool createGroup);
    LUMO_CONFIGURATION_SETTER(int)
    LUMO_CONFIGURATION_SETTER(unsigned int)
    LUMO_CONFIGURATION_SETTER(long)
    LUMO_CONFIGURATION_SETTER(float)
    LUMO_CONFIGURATION_SETTER(const FloatArray&)
    LUMO_CONFIGURATION_SETTER(double)
    LUMO_CONFIGURATION_SETTER(bool)
    LUMO_CONFIGURATION_SETTER(const String&)
    LUMO_CONFIGURATION_SETTER(const StringArray&)
    LUMO_CONFIGURATION_SETTER(const time::Timestamp&)
    // A text literal is a string, not a bool.
    LUMO_CONFIGURATION_SETTER(const char*)
#undef LUMO_CONFIGURATION_SETTER

    bool removeProperty(unsigned int group, const String& key);
    bool removeProperty(const String& group, const String& key);

    virtual bool loadFromFile(const String& fileName);
    bool loadFromXMLDoc(DocumentPtr document);
    // An empty name writes to the own file; a successful write to another
    // file makes it the own file.
    virtual bool writeToFile(const String& fileName, bool viaTemporary);
    virtual bool writeToFile(bool viaTemporary) const;
    virtual DocumentPtr createXMLDoc() const;
    virtual String serialize();
    bool deserialize(const String& text);
    // The embedded form under an element of another document.
    void serialize(Node element) const;
    bool deserialize(Node element);

protected:
    virtual void serializeInternal(Node element) const;
    virtual void deserializeInternal(Node element);

private:
    struct Intern;

    bool storeAt(unsigned int group, const String& key, const boost::any& value);
    bool storeNamed(const String& group, const String& key, const boost::any& value,
                    bool createGroup);
    const boost::any* find(unsigned int group, const String& key) const;
    int lookupGroup(const String& name) const;
    // Runs a reader over the content; on failure puts the old content back.
    template <typename Read>
    bool restoringOnFailure(Read read);

    String _fileName;
    String _name;
    String _version;
    std::unique_ptr<Intern> _intern;
};

}  // namespace plugin_common
}  // namespace lumo
