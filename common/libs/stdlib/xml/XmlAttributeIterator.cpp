/*
 * Reads, converts and changes one attribute through a pointer into the rapidxml tree. Access
 * passes check_, which looks at the attribute pointer alone; setValue also needs the document
 * reference, because the new text has to live in that document's pool. The numeric readers go
 * through value() and so work on a copy.
 */
#include <cerrno>
#include <cstdlib>
#include <rapidxml/rapidxml.hpp>
#include <string>

#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo {
namespace xml {

typedef XmlDocumentRapid::String String;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

AttributeIterator::AttributeIterator(const Ptr& document, rapidxml::xml_node<char>* node,
                                     rapidxml::xml_attribute<char>* attribute)
    : _document(document), _node(node), _attribute(attribute) {}

void AttributeIterator::check_() const {
    if (!valid()) {
        throw XmlException(std::string("Attribute is not valid"));
    }
}

String AttributeIterator::name() const {
    check_();
    return String(_attribute->name(), _attribute->name_size(), lumo::text::MrmCopy);
}

String AttributeIterator::value() const {
    check_();
    return String(_attribute->value(), _attribute->value_size(), lumo::text::MrmCopy);
}

void AttributeIterator::setValue(const String& text) {
    check_();
    if (!_document) {
        throw XmlException(std::string("Attribute is not valid"));
    }
    // rapidxml stores the pointer and not the text, so the value must come from the pool, which
    // lasts as long as the tree.
    _attribute->value(_document->poolString(text), text.length());
}

int AttributeIterator::valueInt() const {
    const String text = value();
    const int result = lumo::text::strtoi(text);
    if (result == 0 && text != "0") {
        throw XmlException(std::string("Cannot convert to int"));
    }
    return result;
}

long AttributeIterator::valueLong() const {
    const String text = value();
    const long result = std::strtol(text.c_str(), nullptr, 10);
    // strtol also yields 0 for text without digits, so a 0 is believed only when the text is "0".
    if (result == 0 && text != "0") {
        throw XmlException(std::string("Cannot convert to long"));
    }
    return result;
}

double AttributeIterator::valueDouble() const {
    const String text = value();
    // The same locale as appendAttribute writes doubles with, so numbers read back whatever the
    // user's locale is.
    const double result = lumo::text::strtod(text, lumo::text::LsCLocale);
    if (result == 0.0 && text != "0" && text != "0.0") {
        throw XmlException(std::string("Cannot convert to double"));
    }
    return result;
}

AttributeIterator AttributeIterator::operator++() {
    check_();
    _attribute = _attribute->next_attribute();
    // This iterator keeps its document reference, but the returned one has none, so setValue on
    // the result throws.
    return AttributeIterator(Ptr(), _node, _attribute);
}

XmlDocumentRapid::NodeIterator AttributeIterator::node() const {
    check_();
    return NodeIterator(_node, _document);
}

}  // namespace xml
}  // namespace lumo
