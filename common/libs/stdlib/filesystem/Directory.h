#pragma once

#include <string>
#include <vector>

// Folder helpers on C strings and std::string, below the FastString layer of
// FileOperations.h. Failures are results or std::runtime_error, never FSException.
namespace lumo {
namespace filesystem {

class Directory {
public:
    Directory() = delete;

    // False for a null or empty path; mode 0777 before the umask; throws
    // std::runtime_error "can't create directory" on failure.
    static bool createDirectory(const char* path);
    // rmdir, so only an empty folder goes; throws "can't erase directory" on failure.
    static bool eraseDirectory(const char* path);
    // TEMP, else TMP, else "/tmp", read anew on every call; valid until the next call.
    static const char* getDefaultTempDirectory();
    // Process state without a lock: set it before other threads ask for it.
    static void setTempDirectory(const char* path);
    // The folder set, or the default one, fixed by the first call.
    static const char* getTempDirectory();
    // A folder is there (one trailing "/" ignored).
    static bool exists(const char* path);
    // Bytes available to the user; false and 0 when the volume cannot be queried.
    static bool getFreeSpace(const char* path, double* bytes);
    static std::string baseName(const std::string& path);
    // The text before the last "/"; "." when there is none.
    static std::string dirName(const std::string& path);
};

// A copy without one trailing "/".
std::string normalizePath(const std::string& path);
// Appends the pieces between "/" characters, empty pieces included.
void splitPath(const std::string& path, std::vector<std::string>& parts);
std::string joinPath(const std::string& a, const std::string& b);
std::string joinPath(const std::string& a, const std::string& b, const std::string& c);
// Creates every missing folder of the path from the top down; throws like createDirectory.
void createPath(const std::string& path);
// The mount point of the volume holding the path; empty when unknown.
std::string driveName(const std::string& path);
// The text after the last "." of the base name, without the dot.
std::string getExtension(const std::string& path);
// Creates a new empty file of a unique name (the prefix and six generated characters) in the
// temporary folder and returns its name; empty when no file could be created. The file exists
// when the name is handed out, so no other process can take the name in between.
std::string getTempFilename(const std::string& prefix);
// The whole file; throws std::runtime_error "file could not open." or "file could not read"
// (also for files of 2 GB and more, which are never read into memory here).
void readFile(const std::string& path, std::string& out);

}  // namespace filesystem
}  // namespace lumo
