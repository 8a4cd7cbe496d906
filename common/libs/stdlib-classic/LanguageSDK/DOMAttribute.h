#pragma once

#include "common/libs/stdlib-classic/LanguageSDK/DOMNode.h"

namespace GUI_Common {

// A name and value pair of an element; never in a children list.
class DOMAttribute : public DOMNode {
public:
    DOMAttribute(DOMNode* element, std::string name, std::string value);

    std::string nodeName() const override { return mName; }
    std::string nodeValue() const override { return mValue; }

private:
    std::string mName;
    std::string mValue;
};

using DOMAttributeList = std::vector<std::unique_ptr<DOMAttribute>>;

}  // namespace GUI_Common
