#pragma once
// The exception that a failed image base library call becomes, and the handler sequence that
// turns a guarded piece of work back into a library result code.

#include <cstdint>
#include <string>

#include "common/libs/stdlib/util/Exception.h"
#include "common/libs/stdlib/util/Function.h"

namespace lumo::lbwrap {

class LBException : public CloneableException<LBException> {
public:
    explicit LBException(int32_t code);

    // The code in decimal.
    const char* what() const noexcept override { return _text.c_str(); }

    int32_t code;

private:
    std::string _text;
};

// Throws LBException(code) unless the code is 0.
inline void check(int32_t code) {
    if (code != 0) {
        throw LBException(code);
    }
}

// Runs `work` and answers 0, or the code of what it threw after logging it at ERROR: an
// LBException its code, an allocation failure 5, any other exception 3. Never throws.
int32_t runGuarded(const util::Function0<void>& work);

}  // namespace lumo::lbwrap
