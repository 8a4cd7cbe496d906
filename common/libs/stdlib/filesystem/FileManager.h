#pragma once

#include "common/libs/stdlib/filesystem/Path.h"
#include "common/libs/stdlib/time/Timestamp.h"

// The operations that the file manager of the desktop provides elsewhere. They
// never throw and give false for a path that is not valid UTF-8.
namespace lumo {
namespace filesystem {

// False unless the source is readable; the copy keeps the source's permissions.
bool copyFileMac(const Path& source, const Path& destination);
// The birth time plus the local UTC offset of that moment.
bool creationTimeMac(const Path& path, lumo::time::Timestamp& out);
// Readable and not writable.
bool isReadOnlyMac(const Path& path);
// Listed in the ".hidden" file of its folder, as the desktop's file managers read it.
bool isHiddenMac(const Path& path);
bool canAccessRWMac(const Path& path);
bool canAccessRMac(const Path& path);

}  // namespace filesystem
}  // namespace lumo
