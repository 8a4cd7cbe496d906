#include <rapidxml/rapidxml.hpp>
#include <string>

#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/xml/XmlDocumentRapid.h"

namespace lumo {
namespace xml {

typedef XmlDocumentRapid::String String;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

AttributeIterator::AttributeIterator() : _node(nullptr), _attribute(nullptr) {}

AttributeIterator::AttributeIterator(XmlDocumentRapid::Ptr document, rapidxml::xml_node<char>* node,
                                     rapidxml::xml_attribute<char>* attribute)
    : _document(document), _node(node), _attribute(attribute) {}

void AttributeIterator::check() const {
    if (!valid()) {
        throw XmlException("Attribute is not valid");
    }
}

String AttributeIterator::name() const {
    check();
    return _attribute->name_size() ? String(_attribute->name(), _attribute->name_size()) : String();
}

String AttributeIterator::value() const {
    check();
    return _attribute->value_size() ? String(_attribute->value(), _attribute->value_size())
                                    : String();
}

void AttributeIterator::setValue(const String& text) {
    check();
    _attribute->value(_document->allocateString(text), text.length());
}

namespace {

// atoi of the text; only the text "0" may read as zero.
int readInteger(const String& text, const char* failure) {
    const int n = text::strtoi(text);
    if (n == 0 && text != String("0", text::MRM_REFERENCE)) {
        throw XmlException(failure);
    }
    return n;
}

}  // namespace

int AttributeIterator::valueInt() const {
    return readInteger(value(), "Cannot convert to int");
}

long AttributeIterator::valueLong() const {
    return readInteger(value(), "Cannot convert to long");
}

double AttributeIterator::valueDouble() const {
    const String text = value();
    const double x = text::strtod(text, text::LOCALE_C);
    if (text == String("0", text::MRM_REFERENCE) || text == String("0.0", text::MRM_REFERENCE) ||
        x != 0.0) {
        // A not-a-number result compares unequal too, but counts as unreadable.
        if (x == x) {
            return x;
        }
    }
    throw XmlException("Cannot convert to double");
}

XmlDocumentRapid::NodeIterator AttributeIterator::node() const {
    return XmlDocumentRapid::NodeIterator(_node, _document);
}

AttributeIterator& AttributeIterator::operator++() {
    check();
    _attribute = _attribute->next_attribute();
    return *this;
}

AttributeIterator& AttributeIterator::operator--() {
    check();
    _attribute = _attribute->previous_attribute();
    return *this;
}

AttributeIterator AttributeIterator::operator++(int) {
    AttributeIterator before(*this);
    ++*this;
    return before;
}

AttributeIterator AttributeIterator::operator--(int) {
    AttributeIterator before(*this);
    --*this;
    return before;
}

}  // namespace xml
}  // namespace lumo
