#pragma once

#include <cstdint>

#include "common/libs/stdlib/filesystem/FSException.h"
#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/time/Timestamp.h"

// Queries and changes of the file system. Failures throw FSException with the
// path in double quotes and the reason; `exists` never throws.
namespace lumo {
namespace filesystem {

bool exists(const Path& path);
bool isDirectory(const Path& path);
// A directory without entries, or a file of size 0.
bool isDirectoryEmpty(const Path& path);
uint64_t size(const Path& path);
// Modification time, UTC.
lumo::time::Timestamp lastWriteTime(const Path& path);
// Creation time as local wall-clock time.
lumo::time::Timestamp creationTime(const Path& path);
bool isReadOnly(const Path& path);
bool isHidden(const Path& path);
bool canAccessRW(const Path& path);
bool canAccessR(const Path& path);
void copyFile(const Path& source, const Path& destination);
void move(const Path& source, const Path& destination);
// A file, or a directory with everything below it; a missing path is no error.
void remove(const Path& path);
// Both create every missing parent; an existing directory is no error.
void createDirectory(const Path& path);
void createDirectories(const Path& path);

}  // namespace filesystem
}  // namespace lumo
