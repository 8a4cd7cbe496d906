#pragma once

#include <string>

#include "common/libs/stdlib/util/Exception.h"

namespace lumo {
namespace filesystem {

// A random-access file that could not be opened.
class RAFException : public lumo::CloneableException<RAFException> {
public:
    explicit RAFException(const std::string& message) : CloneableException(message) {}
};

}  // namespace filesystem
}  // namespace lumo
