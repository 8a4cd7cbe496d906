#pragma once

#include "common/libs/stdlib-classic/exception/Exception.h"

namespace lumo {
namespace xml {

class XmlException : public CloneableException<XmlException> {
public:
    explicit XmlException(const std::string& description) : CloneableException(description) {}
};

}  // namespace xml
}  // namespace lumo
