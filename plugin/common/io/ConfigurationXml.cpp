/*
 * Turns a configuration's groups of typed values into an XML tree and back, and moves that tree to
 * and from text and files. Writing emits one "group" element per group with one "key" child per
 * value; reading walks the same shape and hands each key it recognises to store. Both ways of
 * reading copy the present content aside, clear, then parse, and put the copy back if parsing
 * throws a std::exception. The tree walk itself is virtual, so a derived configuration can add its
 * own elements to every format handled here.
 */
#include <locale.h>

#include <cctype>
#include <charconv>
#include <cstdlib>

#include "common/libs/stdlib/debug/Log.h"
#include "plugin/common/io/Configuration.h"

namespace lumo::plugin_common {

namespace {

using String = Configuration::String;
using NodeIterator = Configuration::NodeIterator;

// Called here only with string literals, directly or through the type and element arguments; text
// with a shorter life, such as an exception's what(), is wrapped with MrmCopy instead.
String literal(const char* text) {
    return String(text, text::MrmStatic);
}

std::string plain(const String& text) {
    return std::string(text.data(), text.length());
}

// Only the text is lowered, so the word must already be in lower case: "GROUP" matches "group",
// but a word "Group" would match nothing. Equal lengths are settled first, which keeps the index
// inside both strings.
bool equalsIgnoringCase(const String& text, const char* word) {
    const std::string value = plain(text);
    const std::string other = word;
    if (value.size() != other.size()) {
        return false;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(value[i])) != other[i]) {
            return false;
        }
    }
    return true;
}

// atoi's reading: blanks, a sign, digits up to the first other character; the low 32 bits.
std::int32_t parseInteger(const String& text) {
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // One parser serves both integer types: "4294967295" keeps its low 32 bits and becomes -1
    // here, and the caller's cast to unsigned turns it back into 4294967295. Text without digits
    // gives 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

float parseFloat(const String& text) {
    // The "C" locale fixes the decimal point as a dot whatever locale the process runs in,
    // matching what formatFloat writes. It is made on the first call and kept for later ones.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return static_cast<float>(strtod_l(text.c_str(), nullptr, c));
}

// The value attribute of a node, or the invalid iterator.
xml::XmlDocumentRapid::AttributeIterator valueOf(const NodeIterator& node) {
    return node.findAttribute(literal("value"));
}

// A null value leaves the attribute out altogether. deserializeInternal relies on that absence to
// tell an array key, whose values are child elements, from a scalar.
void appendKey(NodeIterator group, const String& name, const char* type, const String* value) {
    NodeIterator key = group.appendChild(literal("key"));
    key.appendAttribute(literal("name"), name);
    key.appendAttribute(literal("type"), literal(type));
    if (value != nullptr) {
        key.appendAttribute(literal("value"), *value);
    }
}

template <class T, class Format>
void appendScalars(NodeIterator group, const std::map<String, T>& map, const char* type,
                   Format format) {
    // The map iterates in key order, so equal content gives the same sequence of elements.
    for (const auto& [name, value] : map) {
        const String text = format(value);
        appendKey(group, name, type, &text);
    }
}

template <class T, class Format>
void appendArrays(NodeIterator group, const std::map<String, std::vector<T>>& map, const char* type,
                  const char* element, Format format) {
    for (const auto& [name, values] : map) {
        appendKey(group, name, type, nullptr);
        // appendKey returns nothing, so the key just added is found by walking to the group's last
        // child. This depends on appendChild adding at the end; otherwise the values would land
        // under another key.
        NodeIterator key = group.beginChildren();
        for (NodeIterator next = key; next.valid(); ++next) {
            key = next;
        }
        for (const T& value : values) {
            key.appendChild(literal(element)).appendAttribute(literal("value"), format(value));
        }
    }
}

}  // namespace

String Configuration::formatFloat(float value) {
    char buffer[64];
    // Six significant digits in the style of %g: 0.1f is written as 0.1, and 1234567 as
    // 1.23457e+06, so a value read back can differ from the one stored. A finite float needs at
    // most 12 characters, well within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), static_cast<double>(value),
                                      std::chars_format::general, 6);
    return String(std::string(buffer, result.ptr));
}

void Configuration::serializeInternal(NodeIterator node) const {
    const auto decimal = [](auto value) { return String(std::to_string(value)); };
    const auto same = [](const String& value) { return value; };
    for (const Group& entry : groups) {
        NodeIterator group = node.appendChild(literal("group"));
        group.appendAttribute(literal("name"), entry.name);
        // Each call picks one map by its value type. The type texts must stay equal to those
        // compared in deserializeInternal, which ignores a key whose type it does not know.
        appendScalars(group, std::get<Map<int>>(entry.maps), "int", decimal);
        appendScalars(group, std::get<Map<unsigned>>(entry.maps), "unsigned int", decimal);
        appendScalars(group, std::get<Map<float>>(entry.maps), "float", formatFloat);
        appendArrays(group, std::get<Map<FloatArray>>(entry.maps), "float_array", "float",
                     formatFloat);
        appendScalars(group, std::get<Map<bool>>(entry.maps), "bool",
                      [](bool value) { return literal(value ? "1" : "0"); });
        appendScalars(group, std::get<Map<String>>(entry.maps), "string", same);
        appendArrays(group, std::get<Map<StringArray>>(entry.maps), "string_array", "string", same);
    }
}

// Adds to the content already there and clears nothing; the callers in this class clear
// beforehand.
void Configuration::deserializeInternal(NodeIterator node) {
    for (NodeIterator groupNode = node.beginChildren(); groupNode.valid(); ++groupNode) {
        // Other elements are passed over, which lets a derived class keep its own elements beside
        // the groups.
        if (!equalsIgnoringCase(groupNode.name(), "group")) {
            continue;
        }
        const auto nameAttribute = groupNode.findAttribute(literal("name"));
        if (!nameAttribute.valid() || nameAttribute.value().empty()) {
            continue;
        }
        const unsigned index = static_cast<unsigned>(addGroup(nameAttribute.value()));
        for (NodeIterator key = groupNode.beginChildren(); key.valid(); ++key) {
            const auto name = key.findAttribute(literal("name"));
            const auto type = key.findAttribute(literal("type"));
            // The element's own name is not checked: a child counts as a key when it has both a
            // name and a type.
            if (!name.valid() || !type.valid()) {
                continue;
            }
            const String keyName = name.value();
            const String typeName = type.value();
            const auto value = valueOf(key);
            // The value attribute decides the branch. A scalar type without it stores nothing, and
            // so does an array type that has it.
            if (value.valid()) {
                const String text = value.value();
                if (typeName == "int") {
                    store<int>(index, keyName, parseInteger(text));
                } else if (typeName == "unsigned int") {
                    store<unsigned>(index, keyName, static_cast<unsigned>(parseInteger(text)));
                } else if (typeName == "float") {
                    store<float>(index, keyName, parseFloat(text));
                } else if (typeName == "bool") {
                    // Accepts "true" in any case as well as the "1" that serializeInternal writes;
                    // other text reads as false.
                    store<bool>(index, keyName, equalsIgnoringCase(text, "true") || text == "1");
                } else if (typeName == "string") {
                    store<String>(index, keyName, text);
                }
            } else if (typeName == "float_array" || typeName == "string_array") {
                const bool floats = typeName == "float_array";
                FloatArray floatValues;
                StringArray stringValues;
                for (NodeIterator element = key.beginChildren(); element.valid(); ++element) {
                    const auto item = valueOf(element);
                    // Unfit elements are skipped, so the array gets shorter instead of the read
                    // failing. With no fitting element an empty array is still stored, so an empty
                    // array survives writing and reading.
                    if (!item.valid() || element.name() != (floats ? "float" : "string")) {
                        continue;
                    }
                    if (floats) {
                        floatValues.push_back(parseFloat(item.value()));
                    } else {
                        stringValues.push_back(item.value());
                    }
                }
                if (floats) {
                    store<FloatArray>(index, keyName, floatValues);
                } else {
                    store<StringArray>(index, keyName, stringValues);
                }
            }
        }
    }
}

// The document's root element carries rootName as its element name, where loadFromXMLDoc picks it
// up again. The result can be null, so callers test it.
Configuration::DocumentPtr Configuration::createXMLDoc() const {
    DocumentPtr document = xml::XmlDocumentRapid::create(rootName);
    if (document) {
        serializeInternal(document->rootNode());
    }
    return document;
}

String Configuration::serialize() const {
    const DocumentPtr document = createXMLDoc();
    return document ? document->toString() : String();
}

void Configuration::serialize(NodeIterator node) const {
    // The node's element name belongs to the caller, so rootName goes into an attribute instead;
    // deserialize for a node reads it from there.
    node.appendAttribute(literal("name"), rootName);
    serializeInternal(node);
}

void Configuration::restoreAfterParseError(const Configuration& saved, const char* what) {
    copyContent(saved);
    LUMO_LOGF(WARNING, "Error while parsing configuration XML document! Error was '%*'.") %
        String(what, text::MrmCopy);
}

bool Configuration::loadFromXMLDoc(const DocumentPtr& document) {
    if (!document) {
        return false;
    }
    // The copy has to be taken before clearAll, since it is all that restoreAfterParseError can go
    // back to.
    Configuration saved;
    saved.copyContent(*this);
    clearAll();
    try {
        const NodeIterator root = document->rootNode();
        rootName = root.name();
        deserializeInternal(root);
    } catch (const std::exception& error) {
        restoreAfterParseError(saved, error.what());
        return false;
    }
    return true;
}

bool Configuration::deserialize(const String& text) {
    // Runs outside the try in loadFromXMLDoc: an exception from reading the text reaches the
    // caller, with the present content still untouched.
    const DocumentPtr document = xml::XmlDocumentRapid::loadFromData(text);
    return document && loadFromXMLDoc(document);
}

bool Configuration::deserialize(NodeIterator node) {
    Configuration saved;
    saved.copyContent(*this);
    clearAll();
    try {
        rootName = node.findAttributeChecked(literal("name")).value();
        deserializeInternal(node);
    } catch (const std::exception& error) {
        restoreAfterParseError(saved, error.what());
        return false;
    }
    return true;
}

bool Configuration::loadFromFile(const String& file) {
    try {
        const DocumentPtr document = xml::XmlDocumentRapid::load(file, false);
        // A file without a root element (empty, or bytes that are no XML) is no
        // configuration: one warning for it, below.
        if (document && document->rootNode().valid() && loadFromXMLDoc(document)) {
            // Bound only after the content is in, so a failed load leaves the earlier path in
            // place.
            path = file;
            return true;
        }
        LUMO_LOGF(WARNING, "Could not load configuration XML file '%*'!") % file;
    } catch (const std::exception& error) {
        LUMO_LOGF(WARNING, "Could not load configuration XML file '%1'! Exception was %2") % file %
            String(error.what(), text::MrmCopy);
    }
    return false;
}

bool Configuration::writeToFile(const String& file, bool safe) {
    if (file.empty()) {
        return writeToFile(safe);
    }
    const String old = path;
    // The other overload writes to the bound path, so the new name is bound first. If path is
    // "a.xml" and writing "b.xml" returns false, path is "a.xml" again; on success later saves go
    // to "b.xml".
    path = file;
    const bool written = writeToFile(safe);
    if (!written) {
        path = old;
    }
    return written;
}

bool Configuration::writeToFile(bool) const {
    if (path.empty()) {
        LUMO_LOGF(WARNING, "Could not save configuration XML file '%1'! Exception was %2") % path %
            literal("no file is bound");
        return false;
    }
    const DocumentPtr document = createXMLDoc();
    if (!document) {
        return false;
    }
    try {
        // Always through the temporary twin: the file holds the old or the new settings
        // whole at every moment.
        document->save(path, true, true);
    } catch (const xml::XmlException& error) {
        LUMO_LOGF(WARNING, "Could not save configuration XML file '%1'! Exception was %2") % path %
            String(error.what(), text::MrmCopy);
        return false;
    }
    return true;
}

}  // namespace lumo::plugin_common
