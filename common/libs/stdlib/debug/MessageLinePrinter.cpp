/*
 * Builds a prefix with local time, source position and level, then prints it with the text as one
 * line.
 */
#include "common/libs/stdlib/debug/MessageLinePrinter.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace lumo {
namespace debug {

namespace {

const char* levelName(int level) {
    static const char* const s_names[4] = {"INFO", "WARNING", "ERROR", "FATAL"};
    return level >= 0 && level < 4 ? s_names[level] : "UNKNOWN";
}

}  // namespace

bool printLogMessageLine(int level, const char* path, int line, const char* text) {
    const std::time_t now = std::time(nullptr);
    std::tm local;
    std::memset(&local, 0, sizeof(local));
    localtime_r(&now, &local);
    // Keeps the part after the last slash: "a/b/c.cpp" becomes "c.cpp".
    const char* slash = std::strrchr(path, '/');
    const char* name = slash != nullptr ? slash + 1 : path;
    char prefix[100];
    // A long file name is cut at 99 characters; the text is printed separately and stays whole.
    std::snprintf(prefix, sizeof(prefix), "[%02d-%02d %02d:%02d:%02d %s:%d] %s: ", local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, name, line,
                  levelName(level));
    std::printf("%s%s\n", prefix, text);
    // Pushes the line out now, even when standard output is buffered.
    std::fflush(stdout);
    return level != MlFatal;
}

}  // namespace debug
}  // namespace lumo
