#pragma once

#include "common/libs/stdlib/filesystem/DirectoryReader.h"

// Deletes the numbered text dumps that the trace log writes ("NNNN_name.txt") among the files
// it is shown; any other file, and every folder, stays.
class RemoveFiles : public lumo::filesystem::DirEntryGetter {
public:
    // Whether `name` is one of the dump names.
    static bool isDumpName(const char* name);

    bool onFile(const lumo::filesystem::DirEntry& entry) override;
    bool onDirectory(const lumo::filesystem::DirEntry&) override { return true; }
};
