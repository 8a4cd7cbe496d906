#pragma once

#include <string>

namespace lumo::memorymanager {

// A new file in `directory` that has no name, readable and writable by the owner only (0600),
// or -1 with errno set. Nobody else can open it, and it vanishes with its last descriptor.
// Uses O_TMPFILE and falls back to openNamedThenUnlinked where the file system lacks it.
int openUnnamedFile(const std::string& directory);

// A file created under a fresh unique name (exclusively, so no planted link is followed) and
// unlinked at once; -1 with errno set on failure.
int openNamedThenUnlinked(const std::string& directory);

}  // namespace lumo::memorymanager
