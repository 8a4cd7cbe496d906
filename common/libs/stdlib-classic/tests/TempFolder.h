/*
 * Gives a test its own scratch directory that disappears with the object that made it.
 */
#pragma once

#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <string>

// A fresh folder below the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = boost::filesystem::temp_directory_path().string() + "/clbase-XXXXXX";
        // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards;
        // if it fails, the path stays empty.
        _path = mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~TempFolder() {
        // With an error code remove_all reports failure without throwing from the destructor.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};
