#pragma once

#include <string>

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Exception.h"

namespace lumo {
namespace xml {

// Misuse of an XML document or an iterator, a missing required attribute, or a
// document that could not be saved.
class XmlException : public lumo::CloneableException<XmlException> {
public:
    explicit XmlException(const std::string& message) : CloneableException(message) {}
    explicit XmlException(const lumo::text::FastString<char>& message)
        : CloneableException(std::string(message.data(), message.length())) {}
};

}  // namespace xml
}  // namespace lumo
