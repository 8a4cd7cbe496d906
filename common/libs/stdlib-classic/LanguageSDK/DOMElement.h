#pragma once

#include "common/libs/stdlib-classic/LanguageSDK/DOMAttribute.h"

namespace GUI_Common {

// A named element with its attributes in document order.
class DOMElement : public DOMNode {
public:
    DOMElement(DOMNode* parent, std::string name);
    ~DOMElement() override;

    std::string nodeName() const override { return mName; }
    void internalLog(unsigned depth) const override;

    // The attributes; null until the first one is added.
    const DOMAttributeList* getAttributes() const { return mAttributes.get(); }
    void addAttribute(std::unique_ptr<DOMAttribute> attribute);

    // Lookups compare names byte for byte and answer the first match.
    DOMAttribute* attributeNamed(const std::string& name) const;
    std::string valueOfAttributeNamed(const std::string& name) const;
    bool hasAttributeNamed(const std::string& name) const;
    // Always appends; an earlier attribute of the same name keeps answering the lookups.
    void setAttributeNamed(const std::string& name, const std::string& value);

private:
    std::string mName;
    std::unique_ptr<DOMAttributeList> mAttributes;
};

}  // namespace GUI_Common
