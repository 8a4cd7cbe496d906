/*
 * Judges each file by name alone and unlinks it by its full path, answering true only when the
 * unlink succeeded.
 */
#include "common/libs/stdlib/debug/RemoveFiles.h"

#include <unistd.h>

#include <cctype>
#include <cstring>

bool RemoveFiles::isDumpName(const char* name) {
    size_t digits = 0;
    while (isdigit(static_cast<unsigned char>(name[digits]))) {
        ++digits;
    }
    // "0001_.txt" is the shortest match; "001_a.txt" has too few digits.
    const size_t length = strlen(name);
    return digits >= 4 && name[digits] == '_' && length >= digits + 1 + 4 &&
           strcmp(name + length - 4, ".txt") == 0;
}

bool RemoveFiles::onFile(const lumo::filesystem::DirEntry& entry) {
    if (!entry.fullPath || !isDumpName(entry.name)) {
        return false;
    }
    return unlink(entry.fullPath) == 0;
}
