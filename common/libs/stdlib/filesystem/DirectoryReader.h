#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {
namespace filesystem {

// One entry handed to a DirEntryGetter; both pointers are valid only during the callback.
struct DirEntry {
    // The directory path, "/" and the name; null when the reader gives no full paths.
    const char* fullPath;
    const char* name;
    int32_t modTime;
    int64_t modTime64;
    // The low half of the byte size.
    uint32_t size;
    // The effective user may not write the entry (isWritable).
    bool readOnly;
    bool reserved1;
    bool reserved2;
    // Links are followed when entries are examined, so this is always false.
    bool isLink;
};

class DirEntryGetter {
public:
    virtual ~DirEntryGetter() = default;
    // The results are not used by the reader.
    virtual bool onFile(const DirEntry& entry) = 0;
    virtual bool onDirectory(const DirEntry& entry) = 0;
};

// Appends the names of the entries to the vectors that are set.
class ListGetter : public DirEntryGetter {
public:
    ListGetter(std::vector<std::string>* directories, std::vector<std::string>* files)
        : _directories(directories), _files(files) {}

    bool onFile(const DirEntry& entry) override;
    bool onDirectory(const DirEntry& entry) override;

private:
    std::vector<std::string>* _directories;
    std::vector<std::string>* _files;
};

enum DirReadResult {
    Ok = 0,
    ErrCantOpenDirectory = 1,
    ErrFileNameTooLong = 2,
    ErrReadDirectory = 3
};

// The name of a result; "ErrUnknown" for any other value.
const char* dirReadResultName(int result);

// Reads one level of a directory in the file system's order and reports regular files (and
// application bundles, which count as files) through onFile, folders through onDirectory;
// other kinds of entries are skipped. Entries that cannot be examined, or whose full path does
// not fit the reader's 1,024-byte buffer, are reported on standard output and skipped.
class DirectoryReader {
public:
    DirectoryReader(bool fullPaths, DirEntryGetter* getter)
        : _fullPaths(fullPaths), _getter(getter) {}

    // Files whose name does not match `pattern` (File::matchExtension) are skipped; a null
    // pattern keeps all. Returns Ok or ErrCantOpenDirectory.
    DirReadResult read(const char* path, const char* pattern);

private:
    int _fullPaths;
    DirEntryGetter* _getter;
};

void listDirectory(const char* path, std::vector<std::string>* directories,
                   std::vector<std::string>* files);

// Write permission for others; else for the group when it is the effective group; else for the
// owner when it is the effective user.
bool isWritable(const struct stat& info);

}  // namespace filesystem
}  // namespace lumo
