#pragma once

#include <stdexcept>

namespace orvane::imagefile {

/// A file (an image, settings, a record) that cannot be read or written; the
/// message names the file and says what failed.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace orvane::imagefile
