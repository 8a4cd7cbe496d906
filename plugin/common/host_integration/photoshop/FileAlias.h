#pragma once

#include <cstdint>
#include <string>

#include "platform/hostapi/ActionSuites.h"

namespace lumo::photoshop {

// The file alias of this platform is a host handle of the file's POSIX path (UTF-8, no
// terminator), made through the host's handle suite. These are the codes of making and
// resolving one.
constexpr int32_t kFileNotFound = -43;
constexpr int32_t kFolderNotFound = -120;
constexpr int32_t kBadFileName = -37;
constexpr int32_t kPathTooLong = -50;

// The alias makers resolve the folder part (everything up to and including the last "/") and
// name the file in it; the file need not exist. Answers 0, or kFileNotFound when the file
// does not exist (the alias is made in both cases); kFolderNotFound when the folder part does
// not resolve to a folder and kBadFileName for a name that is not UTF-8 or longer than 255
// UTF-16 units, and no alias is made then. With a null `alias`: 0, nothing is made.
int32_t AliasFromPath(const PSHandleSuite1* handles, const char* path, AliasHandle* alias);
int32_t AliasFromFolderAndName(const PSHandleSuite1* handles, const char* folder, const char* name,
                               AliasHandle* alias);

// The path of the existing file `alias` names into `buffer` of `size` bytes with its NUL; the
// buffer is emptied first. 0, kFileNotFound, or kPathTooLong when it does not fit.
int32_t fullPath(const PSHandleSuite1* handles, AliasHandle alias, char* buffer, uint32_t size);
// The same into 1,024 bytes; empty on failure.
std::string fullPathString(const PSHandleSuite1* handles, AliasHandle alias);

// The UTF-16 units of a UTF-8 text, -1 when it is not UTF-8.
int64_t utf16Length(const std::string& text);

}  // namespace lumo::photoshop
