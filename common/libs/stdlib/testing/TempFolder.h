#pragma once

#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <fstream>
#include <string>

#include "common/libs/stdlib/text/FastString.h"

// A fresh folder below the test folder of the build ($ORVANE_TEST_TMPDIR, which CTest sets to
// the tests' own build folder; else "tmp" in the working folder), removed with its contents.
class TempFolder {
public:
    TempFolder() {
        const char* root = getenv("ORVANE_TEST_TMPDIR");
        const boost::filesystem::path base = root && *root
                                                 ? boost::filesystem::path(root)
                                                 : boost::filesystem::current_path() / "tmp";
        boost::system::error_code ignored;
        boost::filesystem::create_directories(base, ignored);
        std::string pattern = (base / "lumo-XXXXXX").string();
        _path = mkdtemp(&pattern[0]) ? pattern : std::string();
    }
    ~TempFolder() {
        boost::system::error_code ignored;
        boost::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }
    lumo::text::FastString<char> at(const std::string& name) const {
        return lumo::text::FastString<char>(file(name));
    }

    void write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }

    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};
