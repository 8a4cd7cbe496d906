#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvane_testing {

// A fresh folder of one test, removed with its contents. It lies below the test folder of the
// build ($ORVANE_TEST_TMPDIR, which CTest sets to the test program's own build folder; else
// "tmp" in the working folder), so that two checkouts or two builds testing at once never
// share a file.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix = "test") {
        const char* root = getenv("ORVANE_TEST_TMPDIR");
        const std::filesystem::path base =
            root && *root ? std::filesystem::path(root) : std::filesystem::current_path() / "tmp";
        std::error_code ignored;
        std::filesystem::create_directories(base, ignored);
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a test folder below " + base.string());
        }
        _path = pattern;
    }
    ~TestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return _path; }
    std::string file(const std::string& name) const { return _path + "/" + name; }

    void write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool has(const std::string& name) const {
        std::error_code ignored;
        return std::filesystem::exists(file(name), ignored);
    }

private:
    std::string _path;
};

}  // namespace orvane_testing
