#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

#include "common/libs/stdlib-classic/text/Convert.h"
#include "common/libs/stdlib-classic/xml/XmlDocumentRapid.h"

namespace lumo {
namespace xml {

namespace {

typedef XmlDocumentRapid::String String;
typedef rapidxml::xml_node<char> Node;

Node* skipCommentsForward(Node* node) {
    while (node && node->type() == rapidxml::node_comment) {
        node = node->next_sibling();
    }
    return node;
}

Node* skipCommentsBackward(Node* node) {
    while (node && node->type() == rapidxml::node_comment) {
        node = node->previous_sibling();
    }
    return node;
}

String copyOf(const char* text, std::size_t size) {
    return size ? String(text, size) : String();
}

}  // namespace

typedef XmlDocumentRapid::NodeIterator NodeIterator;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

NodeIterator::NodeIterator() : _node(nullptr) {}

NodeIterator::NodeIterator(Node* node, const XmlDocumentRapid::Ptr& document)
    : _node(node), _document(document) {
    LUMO_ASSERT(!_document || !_node || _node->type() != rapidxml::node_comment);
}

bool NodeIterator::valid() const {
    return _node && _document;
}

bool NodeIterator::operator==(const NodeIterator& other) const {
    return _node == other._node && _document == other._document;
}

void NodeIterator::check() const {
    if (!valid()) {
        throw XmlException("Node is not valid");
    }
}

String NodeIterator::name() const {
    check();
    return copyOf(_node->name(), _node->name_size());
}

String NodeIterator::value() const {
    check();
    return copyOf(_node->value(), _node->value_size());
}

void NodeIterator::setValue(const String& text) {
    check();
    _node->value(_document->allocateString(text), text.length());
}

String NodeIterator::toString() const {
    check();
    std::string printed;
    rapidxml::print(std::back_inserter(printed), *_node, 0);
    return String(printed);
}

NodeIterator NodeIterator::beginChildren() const {
    check();
    Node* child = skipCommentsForward(_node->first_node());
    return child ? NodeIterator(child, _document) : NodeIterator();
}

NodeIterator NodeIterator::endChildren() const {
    return NodeIterator();
}

void NodeIterator::stepTo(Node* node) {
    if (node) {
        _node = node;
    } else {
        _node = nullptr;
        _document.reset();
    }
}

NodeIterator& NodeIterator::operator++() {
    check();
    stepTo(skipCommentsForward(_node->next_sibling()));
    return *this;
}

NodeIterator& NodeIterator::operator--() {
    check();
    stepTo(skipCommentsBackward(_node->previous_sibling()));
    return *this;
}

NodeIterator NodeIterator::operator++(int) {
    NodeIterator before(*this);
    ++*this;
    return before;
}

NodeIterator NodeIterator::operator--(int) {
    NodeIterator before(*this);
    --*this;
    return before;
}

NodeIterator NodeIterator::parent() {
    check();
    Node* parentNode = _node->parent();
    return parentNode ? NodeIterator(parentNode, _document) : NodeIterator();
}

NodeIterator NodeIterator::appendChild(const String& name) {
    check();
    Node* child = _document->newElement(name);
    _node->append_node(child);
    return NodeIterator(child, _document);
}

NodeIterator NodeIterator::erase(NodeIterator child) {
    check();
    if (child._node && child._node->parent() == _node) {
        _node->remove_node(child._node);
    }
    return NodeIterator();
}

AttributeIterator NodeIterator::beginAttributes() const {
    check();
    return AttributeIterator(_document, _node, _node->first_attribute());
}

AttributeIterator NodeIterator::endAttributes() const {
    return AttributeIterator();
}

AttributeIterator NodeIterator::findAttribute(const String& name) const {
    check();
    for (rapidxml::xml_attribute<char>* a = _node->first_attribute(); a; a = a->next_attribute()) {
        if (a->name_size() == name.length() &&
            std::memcmp(a->name(), name.data(), name.length()) == 0) {
            return AttributeIterator(_document, _node, a);
        }
    }
    return AttributeIterator();
}

AttributeIterator NodeIterator::findAttributeChecked(const String& name) const {
    AttributeIterator found = findAttribute(name);
    if (!found.valid()) {
        throw XmlException("Required xml attribute '" + name.str() + "' not found");
    }
    return found;
}

AttributeIterator NodeIterator::appendAttribute(const String& name, const String& value) {
    check();
    _node->append_attribute(_document->newAttribute(name, value));
    AttributeIterator attr = findAttribute(name);
    LUMO_ASSERT(attr.valid());
    return attr;
}

AttributeIterator NodeIterator::appendAttribute(const String& name, int value) {
    return appendAttribute(name, text::itostr(value, 10));
}

AttributeIterator NodeIterator::appendAttribute(const String& name, double value) {
    return appendAttribute(name, text::dtostr(value, text::LOCALE_C));
}

AttributeIterator NodeIterator::erase(AttributeIterator attrib) {
    check();
    LUMO_ASSERT(attrib != AttributeIterator());
    if (!attrib.valid()) {
        return AttributeIterator();
    }
    AttributeIterator following = attrib;
    ++following;
    if (attrib._attribute->parent() == _node) {
        _node->remove_attribute(attrib._attribute);
    }
    return following;
}

}  // namespace xml
}  // namespace lumo
