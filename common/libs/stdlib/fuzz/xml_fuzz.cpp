/*
 * Loads fuzzer bytes as XML, walks the tree if it has a valid root, and then loads the tree's own
 * text output. The byte sum is not used afterwards; it gives walk a reason to visit each node and
 * attribute, and the recursion goes as deep as the elements nest.
 */
#include <cstddef>
#include <cstdint>

#include "common/libs/stdlib/xml/XmlDocumentRapid.h"

using lumo::xml::XmlDocumentRapid;

namespace {

// Reads every name, value and attribute, so that a tree pointing outside its buffer is touched.
void walk(const XmlDocumentRapid::NodeIterator& node, size_t& bytes) {
    bytes += node.name().length() + node.value().length();
    for (auto attribute = node.beginAttributes(); attribute.valid(); ++attribute) {
        bytes += attribute.name().length() + attribute.value().length();
    }
    for (auto child = node.beginChildren(); child.valid(); ++child) {
        walk(child, bytes);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const XmlDocumentRapid::String text(reinterpret_cast<const char*>(data), size,
                                        lumo::text::MrmCopy);
    const XmlDocumentRapid::Ptr document = XmlDocumentRapid::loadFromData(text);
    if (document && document->rootNode().valid()) {
        size_t bytes = 0;
        walk(document->rootNode(), bytes);
        // The returned document is dropped; the call just runs the parser over text that toString
        // produced.
        XmlDocumentRapid::loadFromData(document->toString());
    }
    return 0;
}
