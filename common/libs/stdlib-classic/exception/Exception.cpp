/*
 * Keeps one text per exception, returned by what(), and copies or throws it as the base type
 * through clone() and throwThis().
 */
#include "common/libs/stdlib-classic/exception/Exception.h"

#include <typeinfo>

#include "common/libs/stdlib-classic/assert/Assert.h"

namespace lumo {

Exception::Exception() : _description("lumo::Exception") {}

Exception::Exception(const std::string& description) : _description(description) {}

Exception::Exception(const Exception& other)
    : std::exception(other), _description(other._description) {}

Exception& Exception::operator=(const Exception& other) {
    if (this != &other) {
        _description = other._description;
    }
    return *this;
}

Exception::~Exception() = default;

void Exception::setDescription(const char* description) {
    // Null becomes an empty text, because std::string must not be assigned a null pointer.
    _description = description ? description : "";
}

const char* Exception::what() const noexcept {
    return _description.c_str();
}

Exception* Exception::clone() const {
    // The next line would slice a subclass to a plain Exception, hence the check on the dynamic
    // type.
    LUMO_ASSERT(typeid(*this) == typeid(Exception));
    return new Exception(_description);
}

void Exception::throwThis() {
    LUMO_ASSERT(typeid(*this) == typeid(Exception));
    throw Exception(_description);
}

}  // namespace lumo
