/*
 * Walks and edits the rapidxml tree through a raw node pointer paired with a reference to the
 * document that owns the node. Operations pass check_ first, which demands both halves. Moving
 * among siblings goes through skipComments, and running off either end turns the iterator into the
 * default one, which is what loops compare with. Names and values are copied into the document's
 * pool before a node or attribute receives them, because rapidxml keeps only pointers.
 */
#include <iterator>
#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

#include "common/libs/stdlib/text/convert.h"
#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

namespace lumo {
namespace xml {

namespace {

typedef rapidxml::xml_node<char> Node;
typedef XmlDocumentRapid::String String;
typedef XmlDocumentRapid::NodeIterator NodeIterator;
typedef XmlDocumentRapid::AttributeIterator AttributeIterator;

// The direction has to be kept while skipping: with children a, comment, b, going back from b must
// pass the comment and reach a, not return to b.
Node* skipComments(Node* node, bool forward) {
    while (node != nullptr && node->type() == rapidxml::node_comment) {
        node = forward ? node->next_sibling() : node->previous_sibling();
    }
    return node;
}

}  // namespace

NodeIterator::NodeIterator(Node* node, const Ptr& document) : _node(node), _document(document) {
    if (_node != nullptr && _document) {
        // Callers skip comments before they build an iterator; this catches one that did not.
        LUMO_ASSERT(_node->type() != rapidxml::node_comment);
    }
}

void NodeIterator::check_() const {
    if (!valid()) {
        throw XmlException(std::string("Node is not valid"));
    }
}

String NodeIterator::name() const {
    check_();
    return String(_node->name(), _node->name_size(), lumo::text::MrmCopy);
}

String NodeIterator::value() const {
    check_();
    return String(_node->value(), _node->value_size(), lumo::text::MrmCopy);
}

// The printer writes an element's data child in place of the element's own value, so the
// child gets the new text too; otherwise a changed value of a loaded element would not be saved.
void NodeIterator::setValue(const String& text) {
    check_();
    const char* copy = _document->poolString(text);
    _node->value(copy, text.length());
    // An element made by appendChild has no data child, so its own value is what gets printed as
    // long as it has no children.
    Node* data = _node->first_node();
    if (data != nullptr && data->type() == rapidxml::node_data) {
        data->value(copy, text.length());
    }
}

NodeIterator NodeIterator::beginChildren() const {
    check_();
    // The parser also stores text as a data node, so the first child may be text and not an
    // element.
    Node* child = skipComments(_node->first_node(), true);
    return child ? NodeIterator(child, _document) : NodeIterator();
}

void NodeIterator::step(bool forward) {
    check_();
    _node = skipComments(forward ? _node->next_sibling() : _node->previous_sibling(), forward);
    if (_node == nullptr) {
        // Dropping the reference makes the iterator invalid and stops it from keeping the document
        // alive. It cannot step back from here: the next step throws.
        _document = Ptr();
    }
}

NodeIterator& NodeIterator::operator++() {
    step(true);
    return *this;
}

NodeIterator NodeIterator::operator++(int) {
    NodeIterator old(*this);
    step(true);
    return old;
}

NodeIterator& NodeIterator::operator--() {
    step(false);
    return *this;
}

NodeIterator NodeIterator::operator--(int) {
    NodeIterator old(*this);
    step(false);
    return old;
}

NodeIterator NodeIterator::parent() const {
    check_();
    Node* parent = _node->parent();
    return parent ? NodeIterator(parent, _document) : NodeIterator();
}

NodeIterator NodeIterator::appendChild(const String& name) {
    check_();
    Node* child = _document->document().allocate_node(
        rapidxml::node_element, _document->poolString(name), nullptr, name.length());
    _node->append_node(child);
    return NodeIterator(child, _document);
}

NodeIterator NodeIterator::erase(const NodeIterator& child) {
    check_();
    child.check_();
    // Only a direct child can be unlinked from this node; a grandchild or a node from another tree
    // is refused before anything changes.
    if (child._node->parent() != _node) {
        throw XmlException(std::string("Node is not valid"));
    }
    _node->remove_node(child._node);
    // This is the end position and not the next sibling, so a loop that erases has to step past
    // the child first. The erased node's memory stays in the document's pool.
    return NodeIterator();
}

AttributeIterator NodeIterator::beginAttributes() const {
    check_();
    rapidxml::xml_attribute<char>* first = _node->first_attribute();
    return first ? AttributeIterator(_document, _node, first) : AttributeIterator();
}

AttributeIterator NodeIterator::findAttribute(const String& name) const {
    check_();
    for (rapidxml::xml_attribute<char>* at = _node->first_attribute(); at != nullptr;
         at = at->next_attribute()) {
        // Names carry a length, and comparing it first keeps std::equal within the attribute's
        // name; "id" does not match "idx".
        if (at->name_size() == name.length() && std::equal(name.begin(), name.end(), at->name())) {
            return AttributeIterator(_document, _node, at);
        }
    }
    return AttributeIterator();
}

AttributeIterator NodeIterator::findAttributeChecked(const String& name) const {
    AttributeIterator found = findAttribute(name);
    if (!found.valid()) {
        throw XmlException("Required xml attribute '" + name + "' not found");
    }
    return found;
}

AttributeIterator NodeIterator::appendAttribute(const String& name, const String& value) {
    check_();
    rapidxml::xml_attribute<char>* attribute = _document->document().allocate_attribute(
        _document->poolString(name), _document->poolString(value), name.length(), value.length());
    _node->append_attribute(attribute);
    // Nothing is replaced: with id 1 present, appending id 2 leaves both on the element and the
    // result reads 1. To change an existing attribute, find it and call setValue.
    AttributeIterator attr = findAttribute(name);
    LUMO_ASSERT(attr.valid());
    return attr;
}

AttributeIterator NodeIterator::appendAttribute(const String& name, int value) {
    return appendAttribute(name, lumo::text::itostr(value, 10));
}

AttributeIterator NodeIterator::appendAttribute(const String& name, double value) {
    return appendAttribute(name, lumo::text::dtostr(value, lumo::text::LsCLocale));
}

AttributeIterator NodeIterator::erase(const AttributeIterator& attrib) {
    check_();
    // Equality compares the attribute pointer alone, so an iterator that ran past the last
    // attribute is caught here as well.
    if (attrib == AttributeIterator()) {
        LUMO_FAIL("attrib != AttributeIterator()");
        return AttributeIterator();
    }
    // The attribute must hang on this very element, since remove_attribute relinks this node's
    // list.
    if (attrib._node != _node) {
        throw XmlException(std::string("Attribute is not valid"));
    }
    // Read before the removal, because a detached attribute no longer leads to its neighbour.
    rapidxml::xml_attribute<char>* next = attrib._attribute->next_attribute();
    _node->remove_attribute(attrib._attribute);
    // Unlike the result of the iterator's own ++, this one carries the document reference, so
    // setValue works on it.
    return next ? AttributeIterator(_document, _node, next) : AttributeIterator();
}

String NodeIterator::toString() const {
    check_();
    std::string text;
    // Prints this node with everything below it, not the whole document.
    rapidxml::print(std::back_inserter(text), *_node, 0);
    return String(text);
}

}  // namespace xml
}  // namespace lumo
