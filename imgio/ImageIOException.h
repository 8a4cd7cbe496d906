#pragma once

#include "common/libs/stdlib/util/Exception.h"

namespace lumo {
namespace imgio {

/// A loader or writer of image files that cannot go on; the message says why.
class ImageIOException : public lumo::CloneableException<ImageIOException> {
public:
    using lumo::CloneableException<ImageIOException>::CloneableException;
};

}  // namespace imgio
}  // namespace lumo
