#pragma once

#include <exception>
#include <string>

namespace lumo {

// Root of the classic foundation's exception family. Exceptions that cross a
// thread boundary are stored with clone() and rethrown with throwThis(), which
// keeps their concrete type when the class derives from CloneableException.
class Exception : public std::exception {
public:
    Exception();
    explicit Exception(const std::string& description);
    Exception(const Exception& other);
    Exception& operator=(const Exception& other);
    ~Exception() override;

    void setDescription(const char* description);
    const char* what() const noexcept override;
    virtual Exception* clone() const;
    virtual void throwThis();

private:
    std::string _description;
};

// Base of every concrete exception T: clone() and throwThis() produce a T.
template <typename T>
class CloneableException : public Exception {
public:
    CloneableException() = default;
    explicit CloneableException(const std::string& description) : Exception(description) {}

    Exception* clone() const override { return new T(static_cast<const T&>(*this)); }
    void throwThis() override { throw T(static_cast<const T&>(*this)); }
};

}  // namespace lumo
