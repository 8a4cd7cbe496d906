#pragma once

#include "common/libs/stdlib-classic/filesystem/FSOperations.h"

namespace lumo {
namespace filesystem {

// The platform's side of the file-system operations; none of them throws.
bool copyFileMac(const Path& src, const Path& dst);
// The birth time in universal seconds; false when the path is unreadable or
// the file system keeps no birth time.
bool creationTimeMac(const Path& path, time::Timestamp* out);
// Readable and not writable.
bool isReadOnlyMac(const Path& path);
// This platform has no invisible attribute beyond the leading dot.
bool isHiddenMac(const Path& path);
bool canAccessRWMac(const Path& path);
bool canAccessRMac(const Path& path);

}  // namespace filesystem
}  // namespace lumo
