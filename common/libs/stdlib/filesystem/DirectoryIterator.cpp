#include "common/libs/stdlib/filesystem/DirectoryIterator.h"

#include <boost/filesystem/operations.hpp>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/NativePath.h"

namespace lumo {
namespace filesystem {

namespace fs = boost::filesystem;

namespace {

[[noreturn]] void fail(const boost::system::error_code& error) {
    throw FSException(Path(error.message()));
}

}  // namespace

DirectoryIterator::DirectoryIterator() = default;

DirectoryIterator::DirectoryIterator(const Path& path) {
    boost::system::error_code error;
    fs::directory_iterator position(nativePath(path), error);
    if (error) {
        fail(error);
    }
    if (position != fs::directory_iterator()) {
        _position.reset(new fs::directory_iterator(position));
    }
}

DirectoryIterator::DirectoryIterator(const DirectoryIterator& other)
    : _position(other._position ? new fs::directory_iterator(*other._position) : nullptr) {}

DirectoryIterator& DirectoryIterator::operator=(const DirectoryIterator& other) {
    if (this != &other) {
        _position.reset(other._position ? new fs::directory_iterator(*other._position) : nullptr);
    }
    return *this;
}

DirectoryIterator::~DirectoryIterator() = default;

Path DirectoryIterator::path() const {
    return _position ? Path((*_position)->path().string()) : Path();
}

bool DirectoryIterator::operator==(const DirectoryIterator& other) const {
    if (!_position || !other._position) {
        return !_position && !other._position;
    }
    return *_position == *other._position;
}

DirectoryIterator& DirectoryIterator::operator++() {
    if (!_position) {
        LUMO_FAIL("_position");
        return *this;
    }
    boost::system::error_code error;
    _position->increment(error);
    if (error) {
        _position.reset();
        fail(error);
    }
    if (*_position == fs::directory_iterator()) {
        _position.reset();
    }
    return *this;
}

}  // namespace filesystem
}  // namespace lumo
