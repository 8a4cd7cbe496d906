#pragma once

#include <memory>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "common/libs/stdlib/xml/XmlException.h"

namespace rapidxml {
template <class Ch>
class xml_document;
template <class Ch>
class xml_node;
template <class Ch>
class xml_attribute;
}  // namespace rapidxml

namespace lumo {
namespace xml {

// An XML tree parsed in place from one buffer, with node and attribute iterators
// that keep the document alive and never stand on a comment. Files are saved
// through a twin named PATH.tmp that replaces the file only once it is written
// whole, and a load that finds only the twin takes it.
class XmlDocumentRapid {
public:
    typedef lumo::util::SharedPtr<XmlDocumentRapid> Ptr;
    typedef lumo::text::FastString<char> String;

    class AttributeIterator;

    class NodeIterator {
    public:
        NodeIterator() = default;
        NodeIterator(const NodeIterator& other) = default;
        NodeIterator& operator=(const NodeIterator& other) = default;

        bool valid() const { return _node != nullptr && _document; }
        bool operator==(const NodeIterator& other) const { return _node == other._node; }
        bool operator!=(const NodeIterator& other) const { return _node != other._node; }

        // Every operation below throws XmlException "Node is not valid" on an invalid iterator.
        String name() const;
        String value() const;
        void setValue(const String& text);

        NodeIterator beginChildren() const;
        NodeIterator endChildren() const { return NodeIterator(); }
        // To the next or previous sibling that is not a comment; invalid past the ends.
        NodeIterator& operator++();
        NodeIterator operator++(int);
        NodeIterator& operator--();
        NodeIterator operator--(int);
        // Valid for the root element too: its parent is the document node.
        NodeIterator parent() const;
        NodeIterator appendChild(const String& name);
        NodeIterator erase(const NodeIterator& child);

        AttributeIterator beginAttributes() const;
        AttributeIterator endAttributes() const { return AttributeIterator(); }
        // The first attribute of that name (case matters), or the invalid iterator.
        AttributeIterator findAttribute(const String& name) const;
        // Throws XmlException when there is none.
        AttributeIterator findAttributeChecked(const String& name) const;
        // Returns the first attribute of that name, an older one when it was present.
        AttributeIterator appendAttribute(const String& name, const String& value);
        AttributeIterator appendAttribute(const String& name, int value);
        // Written with a point, whatever the locale.
        AttributeIterator appendAttribute(const String& name, double value);
        // The attribute after the erased one.
        AttributeIterator erase(const AttributeIterator& attrib);

        String toString() const;

    private:
        friend class XmlDocumentRapid;
        friend class AttributeIterator;

        NodeIterator(rapidxml::xml_node<char>* node, const Ptr& document);
        void check_() const;
        void step(bool forward);

        rapidxml::xml_node<char>* _node = nullptr;
        Ptr _document;
    };

    class AttributeIterator {
    public:
        AttributeIterator() = default;
        AttributeIterator(const AttributeIterator& other) = default;
        AttributeIterator& operator=(const AttributeIterator& other) = default;

        bool valid() const { return _attribute != nullptr; }
        bool operator==(const AttributeIterator& other) const {
            return _attribute == other._attribute;
        }
        bool operator!=(const AttributeIterator& other) const { return !(*this == other); }

        // Every operation below throws XmlException "Attribute is not valid" when invalid.
        String name() const;
        String value() const;
        void setValue(const String& text);
        // Throw XmlException when the text is not a number.
        int valueInt() const;
        long valueLong() const;
        double valueDouble() const;
        // The next attribute of the node; the result carries no document reference.
        AttributeIterator operator++();
        NodeIterator node() const;

    private:
        friend class NodeIterator;

        AttributeIterator(const Ptr& document, rapidxml::xml_node<char>* node,
                          rapidxml::xml_attribute<char>* attribute);
        void check_() const;

        Ptr _document;
        rapidxml::xml_node<char>* _node = nullptr;
        rapidxml::xml_attribute<char>* _attribute = nullptr;
    };

    // A document whose only child is an element of that name.
    static Ptr create(const String& rootName);
    // PATH, or PATH.tmp when PATH is absent; null when neither can be read and parsed.
    static Ptr load(const String& path, bool lock);
    static Ptr loadFromData(const String& text);

    ~XmlDocumentRapid();
    XmlDocumentRapid(const XmlDocumentRapid&) = delete;
    XmlDocumentRapid& operator=(const XmlDocumentRapid&) = delete;

    // Throws XmlException when three attempts failed; the file then keeps its old content
    // when `viaTempFile` is set.
    void save(const String& path, bool lock, bool viaTempFile);
    String toString() const;
    // The first node of the document, its root element.
    NodeIterator rootNode() const;

    // Copies the text into the document's pool, terminated.
    const char* poolString(const String& text);
    rapidxml::xml_document<char>& document() { return *_document; }

private:
    XmlDocumentRapid(rapidxml::xml_document<char>* document, char* buffer);
    static Ptr adopt(rapidxml::xml_document<char>* document, char* buffer);
    static Ptr internal_load(const String& path, const String& twin);
    static Ptr parse(char* buffer);
    void internal_save(const String& path, const String& twin);

    std::unique_ptr<rapidxml::xml_document<char>> _document;
    std::unique_ptr<char[]> _buffer;
    lumo::util::WeakSharedPtr<XmlDocumentRapid> _selfRef;
};

}  // namespace xml
}  // namespace lumo
