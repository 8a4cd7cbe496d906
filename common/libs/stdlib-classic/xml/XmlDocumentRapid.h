#pragma once

#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/util/SharedPtr.h"
#include "common/libs/stdlib-classic/xml/XmlException.h"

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

// An XML document, always held through a shared pointer; every cursor keeps
// its document alive. Comment nodes are never visible through the cursors.
class XmlDocumentRapid {
public:
    typedef text::FastString<char> String;
    typedef util::SharedPtr<XmlDocumentRapid> Ptr;

    class AttributeIterator;

    class NodeIterator {
    public:
        NodeIterator();
        NodeIterator(rapidxml::xml_node<char>* node, const Ptr& document);

        bool valid() const;
        bool operator==(const NodeIterator& other) const;
        bool operator!=(const NodeIterator& other) const { return !(*this == other); }

        // All below throw XmlException "Node is not valid" on an invalid iterator.
        String name() const;
        String value() const;
        void setValue(const String& text);
        String toString() const;
        NodeIterator beginChildren() const;
        NodeIterator endChildren() const;
        // Step over comments; past the last sibling the iterator becomes invalid.
        NodeIterator& operator++();
        NodeIterator& operator--();
        NodeIterator operator++(int);
        NodeIterator operator--(int);
        NodeIterator parent();
        NodeIterator appendChild(const String& name);
        NodeIterator erase(NodeIterator child);
        AttributeIterator beginAttributes() const;
        AttributeIterator endAttributes() const;
        AttributeIterator findAttribute(const String& name) const;
        // Throws "Required xml attribute '<name>' not found".
        AttributeIterator findAttributeChecked(const String& name) const;
        // Appends even when the name exists; returns the first attribute of the name.
        AttributeIterator appendAttribute(const String& name, const String& value);
        AttributeIterator appendAttribute(const String& name, int value);
        AttributeIterator appendAttribute(const String& name, double value);
        AttributeIterator erase(AttributeIterator attrib);

    private:
        void check() const;
        void stepTo(rapidxml::xml_node<char>* node);

        rapidxml::xml_node<char>* _node;
        Ptr _document;
    };

    class AttributeIterator {
    public:
        AttributeIterator();
        AttributeIterator(Ptr document, rapidxml::xml_node<char>* node,
                          rapidxml::xml_attribute<char>* attribute);

        bool valid() const { return _attribute != nullptr; }
        bool operator==(const AttributeIterator& other) const {
            return _attribute == other._attribute;
        }
        bool operator!=(const AttributeIterator& other) const { return !(*this == other); }

        // All below throw XmlException "Attribute is not valid" on an invalid iterator.
        String name() const;
        String value() const;
        void setValue(const String& text);
        // Only the text "0" reads as zero; other unreadable texts throw.
        int valueInt() const;
        long valueLong() const;
        double valueDouble() const;
        NodeIterator node() const;
        AttributeIterator& operator++();
        AttributeIterator& operator--();
        AttributeIterator operator++(int);
        AttributeIterator operator--(int);

    private:
        friend class NodeIterator;
        void check() const;

        Ptr _document;
        rapidxml::xml_node<char>* _node;
        rapidxml::xml_attribute<char>* _attribute;
    };

    ~XmlDocumentRapid();
    XmlDocumentRapid(const XmlDocumentRapid&) = delete;
    XmlDocumentRapid& operator=(const XmlDocumentRapid&) = delete;

    static Ptr create(const String& rootName);
    // Empty on any failure, which is logged. A file missing beside a left-over
    // temporary twin (path + ".tmp") is taken over from it; a twin left beside
    // the file is removed when the load holds the lock.
    static Ptr load(const String& path, bool lock);
    static Ptr loadFromData(const String& text);

    // With viaTemporary the document is written to path + ".tmp", flushed to
    // the disk and renamed over path, so the old file stays whole until the
    // new one is. Throws XmlException after three failed attempts.
    void save(const String& path, bool lock, bool viaTemporary);
    String toString() const;
    NodeIterator rootNode();

    // Copies the text, terminated, into the document's memory.
    char* allocateString(const String& text);
    // New nodes in the document's memory, not yet in the tree.
    rapidxml::xml_node<char>* newElement(const String& name);
    rapidxml::xml_attribute<char>* newAttribute(const String& name, const String& value);

private:
    XmlDocumentRapid(rapidxml::xml_document<char>* document, char* buffer);
    static Ptr wrap(rapidxml::xml_document<char>* document, char* buffer);
    static Ptr parse(char* buffer);

    rapidxml::xml_document<char>* _document;
    char* _buffer;
    util::WeakSharedPtr<XmlDocumentRapid> _self;
};

}  // namespace xml
}  // namespace lumo
