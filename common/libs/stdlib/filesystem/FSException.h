#pragma once

#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/Exception.h"

namespace lumo {
namespace filesystem {

// A failed file-system query or change; the message names the paths and the reason.
class FSException : public lumo::CloneableException<FSException> {
public:
    explicit FSException(const lumo::text::FastString<char>& message)
        : CloneableException(std::string(message.data(), message.length())) {}
};

}  // namespace filesystem
}  // namespace lumo
