#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/Exception.h"

namespace lumo::plugin_common {

// A host result code that ends writing the result into the host: the host refused a tile, or
// the user cancelled. The caller hands the code to the host.
class PhotoshopAdvanceException : public CloneableException<PhotoshopAdvanceException> {
public:
    explicit PhotoshopAdvanceException(int32_t code) : _code(code) {}

    int32_t code() const { return _code; }

private:
    int32_t _code;
};

}  // namespace lumo::plugin_common
