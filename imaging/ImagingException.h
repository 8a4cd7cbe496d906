#pragma once

#include <cstdint>
#include <string>

#include "common/libs/stdlib/util/Exception.h"

namespace lumo {
namespace imaging {

// The exception of failed imaging work: a kind, a message and where it arose.
class ImagingException : public lumo::CloneableException<ImagingException> {
public:
    enum Kind : uint32_t { Unknown = 0, IO = 1, GpuError = 2, RenderingError = 3, OutOfMemory = 4 };

    ImagingException(uint32_t kind, const std::string& message, const std::string& source)
        : CloneableException(message), _kind(kind), _source(source) {}

    uint32_t kind() const { return _kind; }
    const std::string& source() const { return _source; }

private:
    uint32_t _kind;
    std::string _source;
};

}  // namespace imaging
}  // namespace lumo
