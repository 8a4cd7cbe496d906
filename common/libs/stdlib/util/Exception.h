#pragma once

#include <exception>
#include <string>

namespace lumo {

// Root of the framework's exceptions. Any member can be copied through a base pointer
// (`clone`) and thrown again with its most derived type (`throwThis`), which is how an error
// raised on one thread is rethrown on the thread that waits for the result. Concrete classes
// derive from CloneableException<T>, never from Exception directly.
class Exception : public std::exception {
public:
    Exception() : _description("lumo::Exception") {}
    explicit Exception(const std::string& description) : _description(description) {}
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    const char* what() const noexcept override { return _description.c_str(); }

    // Copies for any dynamic type other than Exception itself lose the derived part, and report
    // that the class skipped CloneableException.
    virtual Exception* clone() const;
    [[noreturn]] virtual void throwThis();

    void setDescription(const char* description) { _description = description; }

private:
    std::string _description;
};

template <class T>
class CloneableException : public Exception {
public:
    using Exception::Exception;

    Exception* clone() const override { return new T(static_cast<const T&>(*this)); }
    [[noreturn]] void throwThis() override { throw T(static_cast<const T&>(*this)); }
};

// Inside a catch block: a heap copy of the exception being handled, for rethrowing on another
// thread. A framework exception keeps its class, another std::exception becomes an Exception
// with its text, anything else a default Exception. The caller owns the result.
Exception* cloneCurrentException();

}  // namespace lumo
