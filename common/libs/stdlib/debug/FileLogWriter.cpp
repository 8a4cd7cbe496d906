#include "common/libs/stdlib/debug/FileLogWriter.h"

#include "common/libs/stdlib/debug/Logger.h"
#include "common/libs/stdlib/thread/Thread.h"
#include "common/libs/stdlib/time/Time.h"

namespace lumo {
namespace debug {

FileLogWriter::FileLogWriter(const char* path) : _file(std::fopen(path, "w")) {
    LUMO_ASSERT(_file);
}

FileLogWriter::~FileLogWriter() {
    unregisterLogWriter(this);
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

void FileLogWriter::write(const char* file, int line, LogLevel level, const char* text) {
    if (_file == nullptr) {
        return;
    }
    writeLine(_file, level, lumo::thread::getThreadId(), lumo::time::Time::now().timeOfDay(), file,
              line, text);
}

void FileLogWriter::writeLine(std::FILE* out, LogLevel level, int threadId,
                              const lumo::time::TimeOfDay& time, const char* file, int line,
                              const char* text) {
    std::fprintf(out, "%s\t%5d\t%02d:%02d:%02d.%06d\t%s:%d %s \n", nameForLevel(level), threadId,
                 time.hours(), time.minutes(), time.seconds(), time.microseconds(), file, line,
                 text);
    std::fflush(out);
}

}  // namespace debug
}  // namespace lumo
