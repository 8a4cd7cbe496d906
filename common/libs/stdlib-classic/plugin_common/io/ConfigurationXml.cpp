/*
 * Turns the groups and typed properties of a Configuration into XML and back. For writing,
 * createXMLDoc builds the whole document through serializeInternal and writeProperty, and the file
 * and text forms build on it. For reading, the file and text forms hand a parsed document to
 * loadFromXMLDoc, which, like the embedded form, runs deserializeInternal inside
 * restoringOnFailure. The names from getTypeOfAny tie both directions together: they are written
 * beside each value and select the conversion on reading.
 */
#include <stdlib.h>

#include <boost/any.hpp>
#include <exception>
#include <string>

#include "common/libs/stdlib-classic/debug/Log.h"
#include "common/libs/stdlib-classic/plugin_common/io/Configuration.h"
#include "common/libs/stdlib-classic/plugin_common/io/ConfigurationIntern.h"
#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/text/Utf.h"

namespace lumo {
namespace plugin_common {

namespace {

typedef Configuration::String String;
typedef Configuration::Node Node;

const char kMissingGroupName[] =
    "While parsing configuration XML document, found that group a has no 'name' attribute!";
const char kMissingNameOrValue[] =
    "While parsing configuration XML document, found that a property has no 'name' or 'value' "
    "attribute!";

// The callers here pass string literals, whose static storage outlives a String that merely refers
// to them, even one returned as in writeScalar.
String literal(const char* text) {
    return String(text, text::MRM_REFERENCE);
}

// 64-bit decimal, for the types whose values do not fit 32 bits.
long long readInteger64(const String& text) {
    return atoll(text.terminated());
}

// The type name from the document selects the conversion. "string", an unknown name and the empty
// name of a property without "type" all reach the last line and keep the text as a String.
boost::any readScalar(const String& type, const String& text) {
    if (type == literal("bool")) {
        return text::strtob(text.str());
    }
    if (type == literal("double")) {
        return text::strtod(text, text::LOCALE_C);
    }
    if (type == literal("float")) {
        return static_cast<float>(text::strtod(text, text::LOCALE_C));
    }
    if (type == literal("int")) {
        return text::strtoi(text);
    }
    if (type == literal("unsigned int")) {
        return static_cast<unsigned int>(text::strtoi(text));
    }
    if (type == literal("long")) {
        return static_cast<long>(readInteger64(text));
    }
    if (type == literal("timestamp")) {
        return time::Timestamp::fromTime_t(static_cast<long>(readInteger64(text)));
    }
    return text;
}

// The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches the
// exact type, so an int never lands in the unsigned or long branch. An empty any matches nothing
// and gives an empty text.
String writeScalar(const boost::any& value) {
    if (const bool* b = boost::any_cast<bool>(&value)) {
        return literal(*b ? "1" : "0");
    }
    if (const double* d = boost::any_cast<double>(&value)) {
        // The C locale keeps the decimal point independent of the user's settings; readScalar
        // parses with the same locale.
        return text::dtostr(*d, text::LOCALE_C);
    }
    if (const float* f = boost::any_cast<float>(&value)) {
        return text::dtostr(static_cast<double>(*f), text::LOCALE_C);
    }
    if (const int* i = boost::any_cast<int>(&value)) {
        return text::itostr(*i, 10);
    }
    if (const unsigned int* u = boost::any_cast<unsigned int>(&value)) {
        return text::itostr(*u, 10);
    }
    if (const long* l = boost::any_cast<long>(&value)) {
        return text::itostr(*l, 10);
    }
    if (const time::Timestamp* t = boost::any_cast<time::Timestamp>(&value)) {
        return text::itostr(static_cast<long long>(t->toTime_t()), 10);
    }
    if (const String* s = boost::any_cast<String>(&value)) {
        return *s;
    }
    return String();
}

// The attribute "value" of each child of the property's element.
template <typename Element, typename Convert>
std::vector<Element> readArray(Node property, Convert convert) {
    std::vector<Element> values;
    // The tag of a child is not checked, and a property without children gives an empty array.
    for (Node item = property.beginChildren(); item != item.endChildren(); ++item) {
        xml::XmlDocumentRapid::AttributeIterator value = item.findAttribute(literal("value"));
        if (!value.valid()) {
            LUMO_LOG(debug::LOG_WARNING, kMissingNameOrValue);
            throw ConfigurationException(kMissingNameOrValue);
        }
        values.push_back(convert(value.value()));
    }
    return values;
}

// Stores one child of a group. A missing "name" or "value" throws and so ends the whole load,
// while a failed conversion drops just this property. When a key occurs twice in a group, the
// later value replaces the earlier one.
void readProperty(Node property, std::map<String, boost::any>* properties) {
    xml::XmlDocumentRapid::AttributeIterator nameAttribute =
        property.findAttribute(literal("name"));
    xml::XmlDocumentRapid::AttributeIterator typeAttribute =
        property.findAttribute(literal("type"));
    const String type = typeAttribute.valid() ? typeAttribute.value() : String();
    if (!nameAttribute.valid()) {
        LUMO_LOG(debug::LOG_WARNING, kMissingNameOrValue);
        throw ConfigurationException(kMissingNameOrValue);
    }
    const String key = nameAttribute.value();
    boost::any value;
    String valueText;
    try {
        if (type == literal("string_array")) {
            value = readArray<String>(property, [](const String& text) { return text; });
        } else if (type == literal("float_array")) {
            value = readArray<float>(property, [](const String& text) {
                return static_cast<float>(text::strtod(text, text::LOCALE_C));
            });
        } else {
            xml::XmlDocumentRapid::AttributeIterator valueAttribute =
                property.findAttribute(literal("value"));
            if (!valueAttribute.valid()) {
                LUMO_LOG(debug::LOG_WARNING, kMissingNameOrValue);
                throw ConfigurationException(kMissingNameOrValue);
            }
            valueText = valueAttribute.value();
            // A string containing this phrase at any position counts as the leftover of a failed
            // conversion. Returning here stores nothing for the key.
            if (type == literal("string") &&
                valueText.find(literal("Couldn't convert")) != String::npos) {
                LUMO_ASSERT(false);
                LUMO_LOG(debug::LOG_WARNING,
                         "Tried to load a property that previously couldn't be converted to a "
                         "string.");
                return;
            }
            value = readScalar(type, valueText);
        }
    } catch (const ConfigurationException&) {
        // Without this handler the next one would swallow the exception, and the load would go on
        // without the property instead of being rolled back.
        throw;
    } catch (const std::exception&) {
        LUMO_ASSERT(false);
        LUMO_LOG(debug::LOG_WARNING,
                 "Error while trying to convert the string '%*' to the type '%*'! Returning empty "
                 "boost::any.") %
            valueText % type;
        return;
    }
    // With a null map the property has still been checked above, so a missing attribute fails the
    // load even in a group that is not kept.
    if (properties && !key.empty()) {
        (*properties)[key] = value;
    }
}

// An int 42 stored as "size" becomes a "key" element with name "size", type "int" and value "42".
// Arrays have no "value" of their own: a float array of two numbers gets two "float" children,
// each with its own "value".
void writeProperty(Node group, const String& key, const boost::any& value) {
    Node element = group.appendChild(literal("key"));
    element.appendAttribute(literal("name"), key);
    const String type = getTypeOfAny(value);
    element.appendAttribute(literal("type"), type);
    if (const Configuration::StringArray* strings =
            boost::any_cast<Configuration::StringArray>(&value)) {
        for (const String& s : *strings) {
            element.appendChild(literal("string")).appendAttribute(literal("value"), s);
        }
    } else if (const Configuration::FloatArray* floats =
                   boost::any_cast<Configuration::FloatArray>(&value)) {
        for (float f : *floats) {
            element.appendChild(literal("float"))
                .appendAttribute(literal("value"),
                                 text::dtostr(static_cast<double>(f), text::LOCALE_C));
        }
    } else {
        String written;
        try {
            written = writeScalar(value);
        } catch (const std::exception&) {
            LUMO_ASSERT(false);
            LUMO_LOG(debug::LOG_WARNING, "Couldn't convert '%*' to string.") % type;
        }
        // Written even when the conversion failed and the text is empty, because readProperty
        // rejects the whole document if a scalar has no "value".
        element.appendAttribute(literal("value"), written);
    }
}

}  // namespace

// These names must match the ones compared in readProperty and readScalar. A type not listed here,
// and an empty any, is called "string"; a new stored type therefore needs a branch here, in
// writeScalar and in readScalar.
String getTypeOfAny(const boost::any& value) {
    const std::type_info& type = value.type();
    if (type == typeid(bool)) {
        return literal("bool");
    }
    if (type == typeid(double)) {
        return literal("double");
    }
    if (type == typeid(float)) {
        return literal("float");
    }
    if (type == typeid(Configuration::FloatArray)) {
        return literal("float_array");
    }
    if (type == typeid(int)) {
        return literal("int");
    }
    if (type == typeid(long)) {
        return literal("long");
    }
    if (type == typeid(Configuration::StringArray)) {
        return literal("string_array");
    }
    if (type == typeid(time::Timestamp)) {
        return literal("timestamp");
    }
    if (type == typeid(unsigned int)) {
        return literal("unsigned int");
    }
    return literal("string");
}

void Configuration::serializeInternal(Node element) const {
    if (!_version.empty()) {
        element.appendAttribute(literal("version"), _version);
    }
    for (std::size_t i = 0; i < _intern->_groups.size(); ++i) {
        Node group = element.appendChild(literal("group"));
        group.appendAttribute(literal("name"), _intern->_groups[i]);
        for (const auto& property : _intern->_groupsPropertyLists[i]) {
            writeProperty(group, property.first, property.second);
        }
    }
}

// Replaces the version but adds groups to those already present, so restoringOnFailure clears the
// content first. Children with a tag other than "group", compared without regard to case, are
// skipped.
void Configuration::deserializeInternal(Node element) {
    xml::XmlDocumentRapid::AttributeIterator version = element.findAttribute(literal("version"));
    _version = version.valid() ? version.value() : String();
    for (Node group = element.beginChildren(); group != group.endChildren(); ++group) {
        if (text::stricmp(group.name(), literal("group")) != 0) {
            continue;
        }
        xml::XmlDocumentRapid::AttributeIterator name = group.findAttribute(literal("name"));
        if (!name.valid()) {
            LUMO_LOG(debug::LOG_WARNING, kMissingGroupName);
            throw ConfigurationException(kMissingGroupName);
        }
        // For an empty name addGroup gives all bits set, which is beyond the list, so the pointer
        // becomes null and the properties are checked but not stored. Otherwise the pointer stays
        // valid through the inner loop because no group is added there.
        const unsigned int index = addGroup(name.value());
        Intern::Properties* properties = index < _intern->_groupsPropertyLists.size()
                                             ? &_intern->_groupsPropertyLists[index]
                                             : nullptr;
        for (Node property = group.beginChildren(); property != property.endChildren();
             ++property) {
            readProperty(property, properties);
        }
    }
}

// The copy is taken before the try block, so a failure while copying leaves the content untouched.
// Suppose the second group of a document has no name: the first group is already stored when the
// reader throws, the second clearAll drops it, and the saved groups return.
template <typename Read>
bool Configuration::restoringOnFailure(Read read) {
    Configuration saved;
    saved.copyContent(*this);
    try {
        clearAll();
        read();
        return true;
    } catch (const std::exception& e) {
        clearAll();
        copyContent(saved);
        LUMO_LOG(debug::LOG_WARNING,
                 "Error while parsing configuration XML document! Error was '%*'.") %
            e.what();
        return false;
    }
}

bool Configuration::loadFromXMLDoc(DocumentPtr document) {
    if (!document) {
        return false;
    }
    return restoringOnFailure([&] {
        Node root = document->rootNode();
        // The tag of the root element carries the name, as createXMLDoc writes it. The embedded
        // form uses a "name" attribute instead.
        _name = root.name();
        deserializeInternal(root);
    });
}

bool Configuration::deserialize(Node element) {
    return restoringOnFailure([&] {
        _name = element.findAttributeChecked(literal("name")).value();
        deserializeInternal(element);
    });
}

bool Configuration::deserialize(const String& text) {
    return loadFromXMLDoc(xml::XmlDocumentRapid::loadFromData(text));
}

void Configuration::serialize(Node element) const {
    element.appendAttribute(literal("name"), _name);
    serializeInternal(element);
}

bool Configuration::loadFromFile(const String& fileName) {
    try {
        DocumentPtr document = xml::XmlDocumentRapid::load(fileName, true);
        if (document && loadFromXMLDoc(document)) {
            // Set only after a successful load, so that a failed one does not redirect later
            // writes to this file.
            _fileName = fileName;
            return true;
        }
        LUMO_LOG(debug::LOG_WARNING, "Could not load configuration XML file '%*'!") % fileName;
    } catch (const std::exception& e) {
        LUMO_LOG(debug::LOG_WARNING,
                 "Could not load configuration XML file '%1'! Exception was %2") %
            fileName % e.what();
    }
    return false;
}

Configuration::DocumentPtr Configuration::createXMLDoc() const {
    DocumentPtr document = xml::XmlDocumentRapid::create(_name);
    if (document) {
        serializeInternal(document->rootNode());
    }
    return document;
}

String Configuration::serialize() {
    DocumentPtr document = createXMLDoc();
    return document ? document->toString() : String();
}

bool Configuration::writeToFile(bool viaTemporary) const {
    // The document is complete before the file is touched, so a failure to create it leaves the
    // file as it was.
    DocumentPtr document = createXMLDoc();
    if (!document) {
        return false;
    }
    try {
        document->save(_fileName, true, viaTemporary);
    } catch (const xml::XmlException& e) {
        LUMO_LOG(debug::LOG_WARNING,
                 "Could not save configuration XML file '%1'! Exception was %2") %
            _fileName % e.what();
        return false;
    }
    return true;
}

// The other overload writes to _fileName, so the name is switched first and put back if the write
// returns false. With "a.cfg" as own file and "b.cfg" passed in, later writes go to "b.cfg" after
// success and still to "a.cfg" after such a failure.
bool Configuration::writeToFile(const String& fileName, bool viaTemporary) {
    if (fileName.empty()) {
        return writeToFile(viaTemporary);
    }
    const String previous = _fileName;
    _fileName = fileName;
    if (!writeToFile(viaTemporary)) {
        _fileName = previous;
        return false;
    }
    return true;
}

}  // namespace plugin_common
}  // namespace lumo
