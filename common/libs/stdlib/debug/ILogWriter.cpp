#include "common/libs/stdlib/debug/ILogWriter.h"

namespace lumo {
namespace debug {

const char* ILogWriter::nameForLevel(LogLevel level) {
    switch (level) {
        case TRACE:
            return "TRACE";
        case DEBUG:
            return "DEBUG";
        case INFO:
            return "INFO";
        case WARNING:
            return "WARNING";
        case ERROR:
            return "ERROR";
        case CRITICAL:
            return "CRITICAL";
    }
    return "UNKNOWN";
}

}  // namespace debug
}  // namespace lumo
