/*
 * Reads and writes whole files for callers that can do without them: a failed read looks like an
 * empty file, and a failed open ends the write quietly. A null name is reported as a failed check.
 */
#include "common/libs/stdlib/debug/TextFiles.h"

#include <stdexcept>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/filesystem/Directory.h"
#include "common/libs/stdlib/filesystem/File.h"

using lumo::filesystem::File;

std::string readTextFile(const char* fileName) {
    if (!fileName) {
        LUMO_FAIL("fileName");
        return std::string();
    }
    std::string text;
    try {
        lumo::filesystem::readFile(fileName, text);
    } catch (const std::runtime_error&) {
        return std::string();
    }
    // Without a zero byte, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

void writeTextFile(const std::string& text, const char* fileName) {
    if (!fileName) {
        LUMO_FAIL("fileName");
        return;
    }
    const int fd = File::OpenWrite(fileName);
    if (fd < 0) {
        return;
    }
    File::Write(fd, text.data(), text.size());
    File::Close(fd);
}
