#include "common/libs/stdlib-classic/LanguageSDK/DOMElement.h"

namespace GUI_Common {

DOMElement::DOMElement(DOMNode* parent, std::string name)
    : DOMNode(parent, ELEMENT), mName(std::move(name)) {}

// Attributes go before the node part, as they refer to this element.
DOMElement::~DOMElement() {
    mAttributes.reset();
}

void DOMElement::internalLog(unsigned depth) const {
    if (mAttributes) {
        for (const auto& attribute : *mAttributes) {
            attribute->internalLog(depth);
        }
    }
}

void DOMElement::addAttribute(std::unique_ptr<DOMAttribute> attribute) {
    if (!mAttributes) {
        mAttributes = std::make_unique<DOMAttributeList>();
    }
    mAttributes->push_back(std::move(attribute));
}

DOMAttribute* DOMElement::attributeNamed(const std::string& name) const {
    if (mAttributes) {
        for (const auto& attribute : *mAttributes) {
            if (attribute->nodeName() == name) {
                return attribute.get();
            }
        }
    }
    return nullptr;
}

std::string DOMElement::valueOfAttributeNamed(const std::string& name) const {
    const DOMAttribute* attribute = attributeNamed(name);
    return attribute != nullptr ? attribute->nodeValue() : std::string();
}

bool DOMElement::hasAttributeNamed(const std::string& name) const {
    return attributeNamed(name) != nullptr;
}

void DOMElement::setAttributeNamed(const std::string& name, const std::string& value) {
    addAttribute(std::make_unique<DOMAttribute>(this, name, value));
}

}  // namespace GUI_Common
