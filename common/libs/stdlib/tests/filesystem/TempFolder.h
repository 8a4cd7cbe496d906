/*
 * Gives a test a private folder on the real file system and removes it when the object goes out of
 * scope. Names are relative to that folder: file() and at() turn them into full paths, and write()
 * and read() handle whole files.
 */
#pragma once

#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <string>

#include "common/libs/stdlib/text/FastString.h"

// A fresh folder below the system's temporary folder, removed with its contents.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the six X in place, so it needs a writable buffer.
        std::string pattern = boost::filesystem::temp_directory_path().string() + "/lumo-XXXXXX";
        _path = mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~TempFolder() {
        // With an error code remove_all does not throw for file system errors, which a destructor
        // must not let out.
        boost::system::error_code ignored;
        boost::filesystem::remove_all(_path, ignored);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    lumo::text::FastString<char> at(const std::string& name) const {
        return lumo::text::FastString<char>(file(name));
    }

    void write(const std::string& name, const std::string& content) const {
        // The temporary stream is closed at the end of the statement, so the content can be read
        // as soon as write() returns.
        std::ofstream(file(name), std::ios::binary) << content;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};
