#pragma once

#include <string>
#include <vector>

namespace lumo {
namespace filesystem {

// Folder helpers over C strings; failures throw std::runtime_error.
class Directory {
public:
    Directory() = delete;

    // False for a null or empty path; throws "can't create directory" otherwise on failure.
    static bool createDirectory(const char* path);
    // Removes an empty folder; throws "can't erase directory" on failure.
    static bool eraseDirectory(const char* path);
    // TEMP, else TMP, else "/tmp"; the text stays valid until the next call.
    static const char* getDefaultTempDirectory();
    static void setTempDirectory(const char* folder);
    static const char* getTempDirectory();
    // Whether a folder is there (not whether anything is).
    static bool exists(const char* path);
    static bool getFreeSpace(const char* path, double* bytes);
    static std::string baseName(const std::string& path);
    static std::string dirName(const std::string& path);
};

// Drops one trailing "/".
std::string normalizePath(const std::string& path);
// Appends every piece between "/" characters, empty pieces included.
void splitPath(const std::string& path, std::vector<std::string>& pieces);
std::string joinPath(const std::string& first, const std::string& second);
std::string joinPath(const std::string& first, const std::string& second, const std::string& third);
// Creates every missing folder of the path.
void createPath(const std::string& path);
// The mount point of the volume that holds the path; empty when unknown.
std::string driveName(const std::string& path);
// The extension of the base name without its dot.
std::string getExtension(const char* path);
// Creates a new empty file with a unique name in the temporary folder and
// returns its name; empty when no file could be created.
std::string getTempFilename(const char* prefix);

}  // namespace filesystem
}  // namespace lumo
