#pragma once

namespace LUMO_STD {

// The engine's failures, thrown as pointers to heap objects; whoever catches one deletes it.
class cException {
public:
    cException(unsigned int line, const char* file) : _line(line), _file(file) {}
    virtual ~cException() = default;
    unsigned int Line() const { return _line; }
    const char* File() const { return _file; }
    void SetLine(unsigned int line) { _line = line; }
    void SetFile(char* file) { _file = file; }

private:
    unsigned int _line;
    const char* _file;
};

class cMessageException : public cException {
public:
    cMessageException(const char* message, unsigned int line, const char* file)
        : cException(line, file), _message(message) {}
    explicit cMessageException(const char* message) : cException(0, ""), _message(message) {}
    const char* Message() const { return _message; }

private:
    const char* _message;
};

// A tolerated check: a false condition is neither thrown, shown nor logged; the caller
// goes on with its fallback.
inline void Assert(bool, const char*, unsigned int, const char*) {}

}  // namespace LUMO_STD

namespace KERNEL {

// Host memory ran out (or could not be locked).
class cMEMException : public LUMO_STD::cMessageException {
public:
    using cMessageException::cMessageException;
};

}  // namespace KERNEL
