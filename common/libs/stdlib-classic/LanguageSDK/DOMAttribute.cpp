#include "common/libs/stdlib-classic/LanguageSDK/DOMAttribute.h"

namespace GUI_Common {

DOMAttribute::DOMAttribute(DOMNode* element, std::string name, std::string value)
    : DOMNode(element, ATTRIBUTE), mName(std::move(name)), mValue(std::move(value)) {}

}  // namespace GUI_Common
