#pragma once

#include <memory>

#include "common/libs/stdlib-classic/filesystem/FSException.h"
#include "common/libs/stdlib-classic/text/FastString.h"
#include "common/libs/stdlib-classic/time/Timestamp.h"

namespace lumo {
namespace filesystem {

typedef text::FastString<char> Path;

struct FileInfo {
    enum Type { Directory = 0, RegularFile = 1, Other = 2 };

    int type = Other;
    unsigned long long size = 0;
    bool isSymlink = false;
    time::Timestamp lastWriteTime;
    bool readOnly = false;
    bool hidden = false;
};

// Queries. Symbolic links are followed except by isSymlink; a missing path
// answers false. Other failures throw FSException.
bool exists(const Path& path);
bool isDirectory(const Path& path);
bool isRegularFile(const Path& path);
bool isSymlink(const Path& path);
unsigned long long size(const Path& path);
time::Timestamp lastWriteTime(const Path& path);
time::Timestamp creationTime(const Path& path);
// A folder without entries, or a file of size 0.
bool isDirectoryEmpty(const Path& path);
bool isReadOnly(const Path& path);
bool isHidden(const Path& path);
bool canAccessR(const Path& path);
bool canAccessRW(const Path& path);
// Fills what it can; logs a warning when a property cannot be read.
FileInfo getFileInfo(const Path& path);

// Changes; failures throw FSException.
void move(const Path& src, const Path& dst);
bool copyFile(const Path& src, const Path& dst);
// Removes a file, or a folder with everything in it; a missing path is no error.
void remove(const Path& path);
// Creates the folder and every missing folder above it.
void createDirectory(const Path& path);
void createDirectories(const Path& path);

// Walks one folder in the order the system lists it. Copies share the walk:
// advancing one copy advances every copy.
class DirectoryIterator {
public:
    DirectoryIterator();
    explicit DirectoryIterator(const Path& path);
    DirectoryIterator(const DirectoryIterator& other);
    DirectoryIterator& operator=(const DirectoryIterator& other);
    ~DirectoryIterator();

    // The current entry's full path; empty at the end.
    Path path() const;
    bool operator==(const DirectoryIterator& other) const;
    bool operator!=(const DirectoryIterator& other) const { return !(*this == other); }
    DirectoryIterator& operator++();

    struct State;

private:
    std::shared_ptr<State> _position;
};

}  // namespace filesystem
}  // namespace lumo
