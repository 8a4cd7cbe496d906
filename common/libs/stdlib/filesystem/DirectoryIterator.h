#pragma once

#include <memory>

#include "common/libs/stdlib/filesystem/FSException.h"
#include "common/libs/stdlib/filesystem/Path.h"

namespace boost {
namespace filesystem {
class directory_iterator;
}
}  // namespace boost

namespace lumo {
namespace filesystem {

// The entries of one directory, in the order the file system returns them,
// without "." and "..". Copies share the open listing and its current entry.
class DirectoryIterator {
public:
    // The end iterator.
    DirectoryIterator();
    // Stands on the first entry; throws FSException for a missing path, a file
    // or an unreadable directory.
    explicit DirectoryIterator(const Path& path);
    DirectoryIterator(const DirectoryIterator& other);
    DirectoryIterator& operator=(const DirectoryIterator& other);
    ~DirectoryIterator();

    // The full path of the current entry; empty at the end.
    Path path() const;

    bool operator==(const DirectoryIterator& other) const;
    bool operator!=(const DirectoryIterator& other) const { return !(*this == other); }

    DirectoryIterator& operator++();

private:
    std::unique_ptr<boost::filesystem::directory_iterator> _position;
};

}  // namespace filesystem
}  // namespace lumo
