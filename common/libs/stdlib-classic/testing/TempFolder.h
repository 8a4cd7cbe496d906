#pragma once

#include <stdlib.h>

#include <boost/filesystem/operations.hpp>
#include <string>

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
        std::string pattern = (base / "clbase-XXXXXX").string();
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

private:
    std::string _path;
};
