#pragma once

#include "common/libs/stdlib-classic/exception/Exception.h"
#include "common/libs/stdlib-classic/text/FastString.h"

namespace lumo {
namespace filesystem {

// Failure of a file-system operation; the text names the path.
class FSException : public CloneableException<FSException> {
public:
    explicit FSException(const text::FastString<char>& description)
        : CloneableException(description.str()) {}
};

}  // namespace filesystem
}  // namespace lumo
